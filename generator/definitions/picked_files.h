// The project's file set: the source files the user picked, in the order they were
// picked. The file views add and remove files one at a time, reopening an old make file
// rebuilds the list, "Reset" empties it; the writers walk it from first to last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veldo {

struct PickedFile {
  std::string path;  // exactly as added, trimmed: C:\SRC\MAIN.C or MAIN.C
  std::string name;  // name and extension without drive or directory: MAIN.C
};

// The records in insertion order, with an index of their paths (compared without
// regard to case, as the duplicate test compares them) kept beside the order, so that
// asking whether a path is in the list costs the same for the first file and the
// fifty-thousandth. Only these members change the records, so the index stays true.
class PickedFileList {
 public:
  // Called after every add, remove and clear that changed the list (the screen sets it
  // to refresh the on-screen count). The members below do not call it; the operations
  // of the file views (AddPickedFile and the others) do.
  std::function<void()> on_count_changed;

  const std::vector<PickedFile>& files() const { return files_; }
  size_t Count() const { return files_.size(); }
  bool Empty() const { return files_.empty(); }
  auto begin() const { return files_.begin(); }
  auto end() const { return files_.end(); }

  // Whether a record's path equals `path` without regard to case.
  bool Holds(std::string_view path) const;
  // Appends a record as it is, without the duplicate test (may throw std::bad_alloc;
  // the list is then as it was).
  void Append(PickedFile file);
  // Removes the first record whose path equals `path` without regard to case, keeping
  // the order of the others; false when there is none.
  bool RemoveFirst(std::string_view path);
  // Removes every record and releases their memory.
  void Clear();

 private:
  // Hashes and compares paths with only the letters a to z folded.
  struct FoldedHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const;
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::vector<PickedFile> files_;
  // Each path held (in the spelling of its first record) and how many records hold it.
  std::unordered_map<std::string, uint32_t, FoldedHash, FoldedEqual> held_;
};

// Which directory the file view shows, as the file views know it. The directory view
// is active when `index` is 0 or more and `dir` is not "CURRENT" (without regard to
// case); "CURRENT" stands for the start directory, where names stay relative.
struct ViewedDirectory {
  int index = -1;
  std::string dir;
  bool Active() const;
};

enum class AddResult {
  kAdded,
  kAlreadyPicked,  // silent: the file was in the list already
  kEmptyPath,      // silent: nothing to add
  kNoMemory,       // report kMemoryLimitMessage
};
inline constexpr std::string_view kMemoryLimitMessage = "Memory limit reached.  File not added.";

// Adds a path (trimmed of bytes below '!') at the end unless IsPicked finds it.
AddResult AddPickedFile(PickedFileList& list, std::string_view path, const ViewedDirectory& view);
// Adds the file a view entry names: a leading "+" or "-" mark is dropped; with the
// directory view active the entry is joined to the viewed directory.
AddResult AddListedFile(PickedFileList& list, std::string_view entry, const ViewedDirectory& view);
// Removes the first record whose path equals (without regard to case) the file the
// entry names; true when one was removed, false (and nothing changes) otherwise.
bool RemoveListedFile(PickedFileList& list, std::string_view entry, const ViewedDirectory& view);
// Whether a record's path equals the path's name and extension joined to the first 34
// characters of the viewed directory (directory view active) or standing alone (not
// active), without regard to case. So with no directory view, a path with a directory
// is found only when a record holds its bare name.
bool IsPicked(const PickedFileList& list, std::string_view path, const ViewedDirectory& view);
// Empties the list.
void ClearPickedFiles(PickedFileList& list);

// The name and extension of a path, without drive or directory.
std::string PickedFileName(std::string_view path);

}  // namespace veldo
