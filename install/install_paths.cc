/*
 * Builds DOS path text by adding or removing single separators; nothing here touches the disk.
 * Typed text goes through CleanTypedDir first, then ProductDirPath puts the drive in front by way
 * of DriveDirPath.
 */
#include "install/install_paths.h"

#include "common/dos/paths.h"

namespace installer {

std::string InstallJoin(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (!out.empty() && out.back() != '\\' && out.back() != '/') out += '\\';
  out += name;
  return out;
}

std::string WithoutClosingBackslash(std::string_view path) {
  std::string out(path);
  if (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

std::string CleanTypedDir(std::string_view typed) {
  return WithoutClosingBackslash(dos::Trim(typed));
}

std::string DriveDirPath(char drive, std::string_view dir) {
  std::string out;
  out += drive;
  out += ':';
  if (dir.empty() || (dir.front() != '\\' && dir.front() != '/')) out += '\\';
  out += dir;
  if (out.back() != '\\') out += '\\';
  return out;
}

std::string ProductDirPath(char drive, std::string_view dir) {
  std::string path = DriveDirPath(drive, dir);
  // Three characters are a bare root; "C:" without its backslash would mean the drive's current
  // directory.
  return path.size() <= 3 ? path : WithoutClosingBackslash(path);
}

}  // namespace installer
