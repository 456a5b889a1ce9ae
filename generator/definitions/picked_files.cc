/*
 * Keeps the picked source files in order and without regard to case when comparing them. View
 * entries are first stripped of their mark and joined to the viewed directory, then added or
 * removed by full path. Each change to the list ends in the count hook, if one is set.
 */
#include "generator/definitions/picked_files.h"

#include <new>

#include "common/dos/paths.h"

namespace veldo {

namespace {

// Only the first 34 characters of the viewed directory take part in IsPicked.
constexpr size_t kPickedDirCompare = 34;

void Changed(PickedFileList& list) {
  if (list.on_count_changed) list.on_count_changed();
}

// A view entry without its "+ " or "- " mark.
std::string WithoutMark(std::string_view entry) {
  // The mark becomes a blank and the trim removes it with the blank after it: "+ MAIN.C" gives
  // "MAIN.C". An entry without a mark is returned untrimmed, and the callers' paths are trimmed
  // later.
  if (!entry.empty() && (entry[0] == '+' || entry[0] == '-')) {
    std::string s(entry);
    s[0] = ' ';
    return dos::Trim(s);
  }
  return std::string(entry);
}

}  // namespace

bool ViewedDirectory::Active() const { return index >= 0 && !dos::EqualsNoCase(dir, "CURRENT"); }

std::string PickedFileName(std::string_view path) {
  dos::PathParts parts = dos::SplitPath(path);
  return parts.name + parts.ext;
}

bool IsPicked(const PickedFileList& list, std::string_view path, const ViewedDirectory& view) {
  std::string dir = view.Active() ? view.dir.substr(0, kPickedDirCompare) : std::string();
  // With C:\SRC viewed, "main.c" is looked up as C:\SRC\main.c and matches a record C:\SRC\MAIN.C.
  std::string wanted = dos::JoinPath(dir, PickedFileName(path));
  for (const PickedFile& f : list.files) {
    if (dos::EqualsNoCase(f.path, wanted)) return true;
  }
  return false;
}

AddResult AddPickedFile(PickedFileList& list, std::string_view path, const ViewedDirectory& view) {
  std::string trimmed = dos::Trim(path);
  if (trimmed.empty()) return AddResult::kEmptyPath;
  if (IsPicked(list, trimmed, view)) return AddResult::kAlreadyPicked;
  try {
    PickedFile record;
    // The name is taken before the next line moves the text out of trimmed.
    record.name = PickedFileName(trimmed);
    record.path = std::move(trimmed);
    list.files.push_back(std::move(record));
  } catch (const std::bad_alloc&) {
    // Returns without calling the hook, since push_back leaves the list as it was when memory runs
    // out.
    return AddResult::kNoMemory;
  }
  Changed(list);
  return AddResult::kAdded;
}

AddResult AddListedFile(PickedFileList& list, std::string_view entry, const ViewedDirectory& view) {
  std::string name = WithoutMark(entry);
  std::string path = view.Active() ? dos::JoinPath(view.dir, name) : name;
  return AddPickedFile(list, path, view);
}

bool RemoveListedFile(PickedFileList& list, std::string_view entry, const ViewedDirectory& view) {
  std::string name = WithoutMark(entry);
  std::string path = view.Active() ? dos::JoinPath(view.dir, PickedFileName(name)) : name;
  path = dos::Trim(path);
  for (auto it = list.files.begin(); it != list.files.end(); ++it) {
    if (dos::EqualsNoCase(it->path, path)) {
      list.files.erase(it);
      // The erase invalidates the iterator, so the loop must not go on after it.
      Changed(list);
      return true;
    }
  }
  return false;
}

void ClearPickedFiles(PickedFileList& list) {
  list.files.clear();
  list.files.shrink_to_fit();
  // The hook runs even when the list was already empty.
  Changed(list);
}

}  // namespace veldo
