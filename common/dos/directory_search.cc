#include "common/dos/directory_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/dos/drive_boundary.h"
#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/host_names.h"
#include "common/dos/paths.h"

namespace dos {

namespace {

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Base and extension of a name for matching: split at the last point; "." and "..",
// and names whose only point leads them, have no extension.
void SplitForMatch(std::string_view name, std::string_view* base, std::string_view* ext) {
  size_t point = name.rfind('.');
  if (point == std::string_view::npos || point == 0 || name == "..") {
    *base = name;
    *ext = {};
    return;
  }
  *base = name.substr(0, point);
  *ext = name.substr(point + 1);
}

// One part of a name against one part of a pattern: '*' takes any run of characters,
// '?' one character or, at the end of the name, none.
bool MatchPart(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(text[t]))) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

uint8_t AttributesOf(std::string_view name, const struct stat& st) {
  uint8_t attrib = 0;
  if (S_ISDIR(st.st_mode)) {
    attrib |= kAttrDirectory;
  } else if (!S_ISREG(st.st_mode)) {
    attrib |= kAttrSystem;  // devices, pipes and sockets
  }
  if ((st.st_mode & S_IWUSR) == 0) attrib |= kAttrReadOnly;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attrib |= kAttrHidden;
  return attrib;
}

DirEntry MakeEntry(std::string name, const struct stat& st, uint8_t attrib) {
  DirEntry e;
  e.name = std::move(name);
  e.attrib = attrib;
  if (!(attrib & kAttrDirectory))
    e.size = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size),
                                                      std::numeric_limits<uint32_t>::max()));
  FileTime t = PackFileTime(st.st_mtime);
  e.date = t.date;
  e.time = t.time;
  return e;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // A pattern's point always separates base from extension ("*." = no extension, "*"
  // alone as well); "." and ".." are names.
  std::string_view pbase = pattern, pext, nbase, next;
  size_t point = pattern.rfind('.');
  if (point != std::string_view::npos && pattern != "." && pattern != "..") {
    pbase = pattern.substr(0, point);
    pext = pattern.substr(point + 1);
  }
  SplitForMatch(name, &nbase, &next);
  return MatchPart(pbase, nbase) && MatchPart(pext, next);
}

std::vector<DirEntry> FindFiles(std::string_view dos_pattern, uint8_t attrib) {
  std::vector<DirEntry> result;
  size_t split = dos_pattern.find_last_of("\\/:");
  std::string dir = split == std::string_view::npos ? "" : std::string(dos_pattern.substr(0, split + 1));
  std::string pattern(dos_pattern.substr(split == std::string_view::npos ? 0 : split + 1));
  if (pattern.empty()) return result;

  auto resolved = ResolvePath(dir.empty() ? std::string_view(".") : std::string_view(dir));
  if (!resolved || !resolved->exists) return result;
  DIR* d = opendir(resolved->host.c_str());
  if (d == nullptr) return result;

  const uint8_t wanted = attrib & (kAttrHidden | kAttrSystem | kAttrDirectory);
  std::vector<DirEntry> found;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!WildcardMatch(pattern, name)) continue;
    struct stat st;
    if (fstatat(dirfd(d), name.c_str(), &st, 0) != 0) continue;  // dangling link
    // A link that leads out of every drive is left out too: nothing there is read.
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat own;
      if (fstatat(dirfd(d), name.c_str(), &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode) &&
          !ResolvesWithinDrives(HostJoin(resolved->host, name)))
        continue;
    }
    uint8_t a = AttributesOf(name, st);
    if ((a & (kAttrHidden | kAttrSystem | kAttrDirectory)) & ~wanted) continue;
    found.push_back(MakeEntry(std::move(name), st, a));
  }
  closedir(d);
  std::sort(found.begin(), found.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });

  // A subdirectory shows "." and ".." first, as DOS lists them.
  bool at_root = resolved->dos.size() <= 3;
  if ((attrib & kAttrDirectory) && !at_root) {
    for (const char* special : {".", ".."}) {
      if (!WildcardMatch(pattern, special)) continue;
      struct stat st;
      if (stat(HostJoin(resolved->host, special).c_str(), &st) != 0) continue;
      result.push_back(MakeEntry(special, st, AttributesOf(special, st) & ~kAttrReadOnly));
    }
  }
  for (auto& e : found) result.push_back(std::move(e));
  return result;
}

}  // namespace dos
