/*
 * Joins and compares host paths as plain text; only the directory test asks the disk.
 */
#include "common/dos/host_names.h"

#include <sys/stat.h>

namespace dos {

std::string HostJoin(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

bool HostPathWithin(std::string_view path, std::string_view root) {
  // The general test would refuse /usr here, since the byte after the one-byte root is 'u', not
  // '/'.
  if (root == "/") return !path.empty() && path[0] == '/';
  if (path.substr(0, root.size()) != root) return false;
  // With root /a/b this takes /a/b/c and refuses /a/bc.
  return path.size() == root.size() || path[root.size()] == '/';
}

bool IsHostDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace dos
