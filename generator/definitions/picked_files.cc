/*
 * Keeps the picked files as an ordered vector beside a hash index that counts the records per
 * path, without regard to case. The free functions turn a path or a marked view entry into the
 * path to store or look up, and the list methods then change vector and index together. The count
 * callback runs after a successful add or remove and after every clear.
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
  if (!entry.empty() && (entry[0] == '+' || entry[0] == '-')) {
    std::string s(entry);
    // The mark becomes a blank so that one Trim drops it with the blank after it: "+ MAIN.C" gives
    // "MAIN.C". An entry without a mark is returned untrimmed.
    s[0] = ' ';
    return dos::Trim(s);
  }
  return std::string(entry);
}

}  // namespace

// Must fold as FoldedEqual compares: "main.c" and "MAIN.C" are equal, so they need the same hash
// or a lookup would miss.
size_t PickedFileList::FoldedHash::operator()(std::string_view s) const {
  // FNV-1a over the folded bytes.
  uint64_t h = 14695981039346656037ull;
  for (char c : s) {
    h ^= static_cast<unsigned char>(dos::FoldLetter(c));
    h *= 1099511628211ull;
  }
  return static_cast<size_t>(h);
}

bool PickedFileList::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
  return dos::EqualsNoCase(a, b);
}

bool PickedFileList::Holds(std::string_view path) const { return held_.find(path) != held_.end(); }

void PickedFileList::Append(PickedFile file) {
  auto it = held_.find(std::string_view(file.path));
  const bool new_path = it == held_.end();
  // The index entry starts at 0 and is counted only once the vector holds the record; if push_back
  // throws, a new entry is taken out again.
  if (new_path) it = held_.emplace(file.path, 0).first;
  try {
    files_.push_back(std::move(file));
  } catch (...) {
    if (new_path) held_.erase(it);
    throw;
  }
  ++it->second;
}

bool PickedFileList::RemoveFirst(std::string_view path) {
  const auto held = held_.find(path);
  if (held == held_.end()) return false;
  for (auto it = files_.begin(); it != files_.end(); ++it) {
    if (dos::EqualsNoCase(it->path, path)) {
      files_.erase(it);
      break;
    }
  }
  // With two records of one path the first removal leaves a count of 1, so Holds stays true until
  // the second.
  if (--held->second == 0) held_.erase(held);
  return true;
}

void PickedFileList::Clear() {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<PickedFile>().swap(files_);
  held_ = {};
}

bool ViewedDirectory::Active() const { return index >= 0 && !dos::EqualsNoCase(dir, "CURRENT"); }

std::string PickedFileName(std::string_view path) {
  dos::PathParts parts = dos::SplitPath(path);
  return parts.name + parts.ext;
}

bool IsPicked(const PickedFileList& list, std::string_view path, const ViewedDirectory& view) {
  std::string dir = view.Active() ? view.dir.substr(0, kPickedDirCompare) : std::string();
  return list.Holds(dos::JoinPath(dir, PickedFileName(path)));
}

AddResult AddPickedFile(PickedFileList& list, std::string_view path, const ViewedDirectory& view) {
  std::string trimmed = dos::Trim(path);
  if (trimmed.empty()) return AddResult::kEmptyPath;
  if (IsPicked(list, trimmed, view)) return AddResult::kAlreadyPicked;
  try {
    PickedFile record;
    // The name is taken before the next line moves the string away.
    record.name = PickedFileName(trimmed);
    record.path = std::move(trimmed);
    list.Append(std::move(record));
  } catch (const std::bad_alloc&) {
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
  // Trimmed because AddPickedFile stores its paths trimmed.
  if (!list.RemoveFirst(dos::Trim(path))) return false;
  Changed(list);
  return true;
}

void ClearPickedFiles(PickedFileList& list) {
  list.Clear();
  Changed(list);
}

}  // namespace veldo
