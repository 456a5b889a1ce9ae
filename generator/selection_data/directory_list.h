// The directories of one drive as the directory list shows them: entry 0 is the
// list's command "[ Reread Directories ]", entry 1 the root "\", then every other
// directory's full path in case-blind order. The list is read from the drive's cache
// file in the shared directory or made by walking the drive.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldo {

inline constexpr size_t kMaxDirectories = 748;  // entries, the command entry included
inline constexpr size_t kDirectoryWidth = 78;   // characters kept of each path
inline constexpr std::string_view kRereadEntry = "[ Reread Directories ]";
inline constexpr std::string_view kCurrentEntry = "CURRENT";

struct DirectoryList {
  std::vector<std::string> entries;  // entries.size() is dir_count
  bool dirs_full = false;            // the walk reached kMaxDirectories
  int dirs_scanned = 0;              // directories whose contents the walk read

  int dir_count() const { return static_cast<int>(entries.size()); }
};

// The cache of a drive: the letter alone, no extension, in the shared directory.
std::string DirectoryCachePath(std::string_view veldo_dir, char drive);

// Entry 0 and then one entry per line of the cache, its line end removed and cut to
// kDirectoryWidth characters (and at a NUL byte), until the end of the file or
// kMaxDirectories entries. Empty lines name no directory and are passed over.
// nullopt when the file cannot be opened.
std::optional<DirectoryList> ReadDirectoryCache(std::string_view path);

// Entries 1 onward, one per line with CR LF. False when the file cannot be written.
bool WriteDirectoryCache(std::string_view path, const DirectoryList& list);

// Walks the current drive depth-first from its root. `on_enter` runs on entering each
// directory, with dirs_scanned counted so far (1 for the root). Subdirectories that
// cannot be entered are passed over. The walk stops at every level once the list is
// full (dirs_full). When it fills and `start_dir` (a full DOS path) lies on the drive,
// the drive is walked once more with the start directory's branch first (its parents,
// itself and everything below it, then the rest), so that the project is listed.
// Afterwards the drive's current directory is its root.
DirectoryList ScanDrive(const std::function<void(int dirs_scanned)>& on_enter = {}, std::string_view start_dir = "");

// The index of the start directory's entry ("CURRENT" with relative paths), or -1.
int StartDirectoryIndex(const DirectoryList& list, std::string_view start_dir);

// Rewrites the entries from 1 onward relative to start_dir ("C:\SRC"): start_dir itself
// becomes "CURRENT", a directory below it the rest of its path after start_dir and
// its backslash (C:\SRC\LIB\X -> LIB\X). Other entries stay. Letters compare without
// regard to case.
void ApplyRelativePaths(DirectoryList& list, std::string_view start_dir);

// The directory to open for an entry (1 onward): an entry with a drive, or the root
// "\", stands for itself; "CURRENT" for the start directory (the path stays the word);
// any other entry is relative to start_dir.
std::string DirectoryPathOf(std::string_view entry, std::string_view start_dir);
// Whether the entry is relative (the caller returns to the start directory first).
bool IsRelativeEntry(std::string_view entry);

}  // namespace veldo
