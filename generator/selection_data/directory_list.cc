#include "generator/selection_data/directory_list.h"

#include <sys/stat.h>

#include "common/dos/directory_search.h"
#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/read_caps.h"
#include "common/dos/paths.h"
#include "common/dos/tree_walk.h"
#include "generator/selection_data/name_order.h"
#include "generator/selection_data/text_lines.h"

namespace veldo {

namespace {

std::string CutEntry(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  return std::string(text.substr(0, kDirectoryWidth));
}

// One walk of a drive: the list it fills, the directories it has been in, and the
// directories reached through symbolic links, which it enters only after every real
// directory, so that a directory is listed under its own name rather than a link's.
struct DriveWalk {
  DirectoryList& list;
  const std::function<void(int)>& on_enter;
  dos::TreeWalkGuard guard;
  std::vector<std::string> linked;  // DOS paths, in the order they were met
};

bool IsSymbolicLink(const std::string& host_path) {
  struct stat st {};
  return lstat(host_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void WalkCurrent(DriveWalk& walk);

// Enters the directory at a DOS path, lists it and walks it; the walk comes back to
// `back`. A directory the walk has been in before (a link back up the tree) or that
// lies on a virtual file system is passed over, as one that cannot be entered.
void Descend(DriveWalk& walk, const std::string& path, const std::string& host, const std::string& back) {
  if (!walk.guard.Enter(host)) return;
  if (!dos::ChangeDirectory(path)) return;  // cannot be entered: passed over
  InsertSortedNoCase(walk.list.entries, CutEntry(path), 1);
  if (walk.list.entries.size() >= kMaxDirectories) {
    walk.list.dirs_full = true;
    return;
  }
  WalkCurrent(walk);
  // Back by the full path rather than "..": the walk never loses its place.
  dos::ChangeDirectory(back);
}

// Depth-first walk of the current directory; the caller has entered it.
void WalkCurrent(DriveWalk& walk) {
  ++walk.list.dirs_scanned;
  if (walk.on_enter) walk.on_enter(walk.list.dirs_scanned);
  const std::string here = dos::CurrentDirectoryFull();
  const auto found = dos::FindFiles("*.*", dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory);
  for (const dos::DirEntry& e : found) {
    if (walk.list.dirs_full) return;
    if (!(e.attrib & dos::kAttrDirectory) || e.name.empty() || e.name[0] == '.') continue;
    // A bare root ("C:\") already ends in its backslash.
    std::string path = here.size() == 3 ? here + e.name : here + "\\" + e.name;
    const auto host = dos::ToHostPath(path);
    if (!host) continue;
    if (IsSymbolicLink(*host)) {
      walk.linked.push_back(std::move(path));
      continue;
    }
    Descend(walk, path, *host, here);
  }
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && dos::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::string DirectoryCachePath(std::string_view veldo_dir, char drive) {
  return dos::JoinPath(veldo_dir, std::string(1, drive));
}

std::optional<DirectoryList> ReadDirectoryCache(std::string_view path) {
  dos::File file = dos::File::Open(path, dos::OpenMode::Read, dos::FileKind::Binary);
  if (!file) return std::nullopt;
  file.LimitReads(dos::read_cap::kSelectionCache);
  DirectoryList list;
  list.entries.emplace_back(kRereadEntry);
  std::string line;
  while (list.entries.size() < kMaxDirectories && ReadWholeLine(file, &line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    std::string entry = CutEntry(line);
    if (!entry.empty()) list.entries.push_back(std::move(entry));
  }
  return list;
}

bool WriteDirectoryCache(std::string_view path, const DirectoryList& list) {
  dos::File file = dos::File::Open(path, dos::OpenMode::Write, dos::FileKind::Binary);
  if (!file) return false;
  for (size_t i = 1; i < list.entries.size(); ++i) file.Write(list.entries[i] + "\r\n");
  return file.Close();
}

DirectoryList ScanDrive(const std::function<void(int dirs_scanned)>& on_enter) {
  DirectoryList list;
  list.entries.emplace_back(kRereadEntry);
  list.entries.emplace_back("\\");
  const std::string root = std::string{dos::CurrentDrive(), ':', '\\'};
  if (!dos::ChangeDirectory(root)) return list;
  DriveWalk walk{list, on_enter, {}, {}};
  if (const auto host_root = dos::ToHostPath(root)) walk.guard.Enter(*host_root);
  WalkCurrent(walk);
  // The linked directories last; walking one may find more.
  for (size_t i = 0; i < walk.linked.size() && !list.dirs_full; ++i) {
    const std::string path = walk.linked[i];
    if (const auto host = dos::ToHostPath(path)) Descend(walk, path, *host, root);
  }
  dos::ChangeDirectory(root);
  return list;
}

void ApplyRelativePaths(DirectoryList& list, std::string_view start_dir) {
  if (start_dir.empty()) return;
  std::string base(start_dir);
  if (base.back() != '\\') base += '\\';
  for (size_t i = 1; i < list.entries.size(); ++i) {
    std::string& entry = list.entries[i];
    if (dos::EqualsNoCase(entry, start_dir) || dos::EqualsNoCase(entry, base)) {
      entry = std::string(kCurrentEntry);
    } else if (StartsWithNoCase(entry, base) && entry.size() > base.size()) {
      entry = dos::Trim(std::string_view(entry).substr(base.size()));
    }
  }
}

bool IsRelativeEntry(std::string_view entry) {
  return !(entry.size() == 1 || (entry.size() >= 2 && entry[1] == ':'));
}

std::string DirectoryPathOf(std::string_view entry, std::string_view start_dir) {
  if (!IsRelativeEntry(entry)) return std::string(entry);
  if (entry == kCurrentEntry) return std::string(kCurrentEntry);
  return dos::JoinPath(start_dir, entry);
}

}  // namespace veldo
