/*
 * Builds what the file screens show from lists already in memory. Directory entries are filtered
 * by attribute and extension and inserted in order one by one, and picked files are cut to a
 * limit. The message functions word the empty and the cut-off case.
 */
#include "generator/selection_data/file_lists.h"

#include "common/dos/paths.h"
#include "generator/selection_data/name_order.h"

namespace veldo {

bool IsCodeFile(std::string_view name, std::string_view ext1, std::string_view ext2,
                std::string_view ext3) {
  std::string base, ext;
  // The first point decides, so main.cpp.bak has the extension cpp here and counts as code when
  // cpp is listed.
  dos::SplitAtFirstPoint(name, &base, &ext, 3);
  if (ext.empty()) return false;
  for (std::string_view code : {ext1, ext2, ext3}) {
    if (!code.empty() && dos::EqualsNoCase(ext, code)) return true;
  }
  return false;
}

FileViewList BuildFileViewList(const std::vector<dos::DirEntry>& found, bool all_files,
                               std::string_view ext1, std::string_view ext2, std::string_view ext3) {
  FileViewList list;
  for (const dos::DirEntry& e : found) {
    if (e.attrib & (dos::kAttrDirectory | dos::kAttrHidden | dos::kAttrSystem | dos::kAttrVolume)) continue;
    if (!all_files && !IsCodeFile(e.name, ext1, ext2, ext3)) continue;
    InsertSortedNoCase(list.names, e.name);
    // Checked after the insert, so the 1000th stored name sets the flag even when no entry
    // follows.
    if (list.names.size() >= kMaxViewedFiles) {
      list.truncated = true;
      break;
    }
  }
  return list;
}

std::string NoFilesMessage(bool all_files, std::string_view dir) {
  return std::string("No ") + (all_files ? "" : "code ") + "files in " + std::string(dir);
}

std::vector<std::string> FirstPickedPaths(const PickedFileList& list, size_t limit) {
  std::vector<std::string> paths;
  for (const PickedFile& f : list) {
    if (paths.size() >= limit) break;
    paths.push_back(f.path);
  }
  return paths;
}

std::string OnlyFirstShownMessage(size_t limit) {
  return "Only the first " + std::to_string(limit) + " files shown.";
}

}  // namespace veldo
