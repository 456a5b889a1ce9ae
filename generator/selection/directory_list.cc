/*
 * Builds the list of a drive's directories, by walking the drive or from a cache file, and
 * converts entries between full and start-relative form. Entry 0 is kRereadEntry in the lists
 * built here, so WriteDirectoryCache and ApplyRelativePaths begin at 1. The walk works through the
 * current directory, which ScanDrive therefore moves and does not put back. ApplyRelativePaths
 * shortens entries, and DirectoryPathOf turns them into paths again.
 */
#include "generator/selection/directory_list.h"

#include "common/dos/directory_search.h"
#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "generator/selection/name_order.h"
#include "generator/selection/text_lines.h"

namespace veldo {

namespace {

std::string CutEntry(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  return std::string(text.substr(0, kDirectoryWidth));
}

// Depth-first walk of the current directory; the caller has entered it.
void Walk(DirectoryList& list, const std::function<void(int)>& on_enter) {
  ++list.dirs_scanned;
  if (on_enter) on_enter(list.dirs_scanned);
  const std::string here = dos::CurrentDirectoryFull();
  // The pattern is relative, so the search has to run while `here` is still current, before the
  // loop enters a subdirectory.
  const auto found = dos::FindFiles("*.*", dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory);
  for (const dos::DirEntry& e : found) {
    if (list.dirs_full) return;
    if (!(e.attrib & dos::kAttrDirectory) || e.name.empty() || e.name[0] == '.') continue;
    // A bare root ("C:\") already ends in its backslash.
    std::string path = here.size() == 3 ? here + e.name : here + "\\" + e.name;
    if (!dos::ChangeDirectory(path)) continue;  // cannot be entered: passed over
    // Only the stored text is cut; the walk goes on with the full path, so directories below a
    // long one are still reached.
    InsertSortedNoCase(list.entries, CutEntry(path), 1);
    if (list.entries.size() >= kMaxDirectories) {
      // This leaves the subdirectory current. The calling Walk returns to its own `here`, and
      // ScanDrive ends at the root. The limit counts kRereadEntry and "\" as well.
      list.dirs_full = true;
      return;
    }
    Walk(list, on_enter);
    // Back by the full path rather than "..": the walk never loses its place.
    dos::ChangeDirectory(here);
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
  DirectoryList list;
  list.entries.emplace_back(kRereadEntry);
  std::string line;
  // The limit includes kRereadEntry, which the file does not hold. An empty file gives a list of
  // that entry alone, while nullopt means the file could not be opened.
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
  Walk(list, on_enter);
  dos::ChangeDirectory(root);
  return list;
}

void ApplyRelativePaths(DirectoryList& list, std::string_view start_dir) {
  if (start_dir.empty()) return;
  std::string base(start_dir);
  // The closing backslash limits the match to whole directory names: with start_dir "C:\SRC",
  // "C:\SRC\LIB" becomes "LIB", but "C:\SRCOLD" stays as it is.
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
  // IsRelativeEntry is true for this word too, so without the test it would be joined to start_dir
  // like a directory name.
  if (entry == kCurrentEntry) return std::string(kCurrentEntry);
  return dos::JoinPath(start_dir, entry);
}

}  // namespace veldo
