#include "generator/selection_data/directory_list.h"

#include <sys/stat.h>

#include <algorithm>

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

// Whether the sorted entries from 1 onward hold `entry` (compared without regard to case).
bool Listed(const std::vector<std::string>& entries, const std::string& entry) {
  const auto at = std::lower_bound(entries.begin() + 1, entries.end(), entry,
                                   [](const std::string& a, const std::string& b) { return LessNoCase(a, b); });
  return at != entries.end() && dos::EqualsNoCase(*at, entry);
}

// Adds a directory's entry unless it is there already (the start directory's branch
// is listed before the walk from the root reaches it); false once the list is full.
bool AddEntry(DirectoryList& list, const std::string& path) {
  std::string entry = CutEntry(path);
  if (!Listed(list.entries, entry)) InsertSortedNoCase(list.entries, std::move(entry), 1);
  if (list.entries.size() >= kMaxDirectories) list.dirs_full = true;
  return !list.dirs_full;
}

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
  if (!AddEntry(walk.list, path)) return;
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

namespace {

// The directories from the root down to `start_dir` on the drive of `root` ("C:\A",
// "C:\A\B" for C:\A\B), the start directory last; none for another drive or the root.
std::vector<std::string> BranchOf(std::string_view start_dir, const std::string& root) {
  std::vector<std::string> branch;
  std::string dir(start_dir);
  while (dir.size() > root.size() && dir.back() == '\\') dir.pop_back();
  if (dir.size() <= root.size() || !dos::EqualsNoCase(std::string_view(dir).substr(0, root.size()), root)) {
    return branch;
  }
  for (size_t cut = dir.find('\\', root.size()); cut != std::string::npos; cut = dir.find('\\', cut + 1)) {
    branch.push_back(dir.substr(0, cut));
  }
  branch.push_back(dir);
  return branch;
}

// One walk of the current drive; with a start directory, its branch first: its
// parents listed, then its own subtree walked, then the rest of the drive.
DirectoryList WalkDrive(const std::function<void(int)>& on_enter, std::string_view start_dir) {
  DirectoryList list;
  list.entries.emplace_back(kRereadEntry);
  list.entries.emplace_back("\\");
  const std::string root = std::string{dos::CurrentDrive(), ':', '\\'};
  if (!dos::ChangeDirectory(root)) return list;
  DriveWalk walk{list, on_enter, {}, {}};
  if (const auto host_root = dos::ToHostPath(root)) walk.guard.Enter(*host_root);
  const std::vector<std::string> branch = BranchOf(start_dir, root);
  if (!branch.empty()) {
    const std::optional<std::string> host = dos::ToHostPath(branch.back());
    bool room = host.has_value() && dos::IsDirectory(branch.back());
    for (size_t i = 0; room && i + 1 < branch.size(); ++i) room = AddEntry(list, branch[i]);
    if (room) Descend(walk, branch.back(), *host, root);
    if (list.dirs_full) {
      dos::ChangeDirectory(root);
      return list;
    }
  }
  WalkCurrent(walk);
  // The linked directories last; walking one may find more.
  for (size_t i = 0; i < walk.linked.size() && !list.dirs_full; ++i) {
    const std::string path = walk.linked[i];
    if (const auto host = dos::ToHostPath(path)) Descend(walk, path, *host, root);
  }
  dos::ChangeDirectory(root);
  return list;
}

}  // namespace

DirectoryList ScanDrive(const std::function<void(int dirs_scanned)>& on_enter, std::string_view start_dir) {
  DirectoryList list = WalkDrive(on_enter, "");
  // A list that fits holds every directory in its order; only a full one is walked
  // again with the start directory's branch first, so that the project is listed.
  if (!list.dirs_full || start_dir.empty()) return list;
  return WalkDrive(on_enter, start_dir);
}

int StartDirectoryIndex(const DirectoryList& list, std::string_view start_dir) {
  for (size_t i = 1; i < list.entries.size(); ++i) {
    const std::string& e = list.entries[i];
    if (e == kCurrentEntry || dos::EqualsNoCase(e, start_dir)) return static_cast<int>(i);
  }
  return -1;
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
