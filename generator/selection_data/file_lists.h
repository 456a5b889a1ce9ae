// The lists the file screens show, built from plain data: the code files of a
// directory in case-blind order, and the first paths of the picked-file list for the
// picked-files view, the make-file name chooser and the "CURRENT" reopening.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/dos/directory_search.h"
#include "generator/definitions/picked_files.h"

namespace veldo {

inline constexpr size_t kMaxViewedFiles = 1000;
inline constexpr size_t kMaxShownPicked = 309;      // "View Picked Files"
inline constexpr size_t kMaxNameChoices = 199;      // choosing the make-file name
inline constexpr size_t kMaxCurrentReopen = 95;     // "Edit Old File" with CURRENT
inline constexpr size_t kCurrentReopenRefused = 499;

// Whether a file name's extension (at most three characters after its first point) is
// not empty and equals one of the code extensions without regard to case. Empty code
// extensions match nothing.
bool IsCodeFile(std::string_view name, std::string_view ext1, std::string_view ext2,
                std::string_view ext3);

struct FileViewList {
  std::vector<std::string> names;  // sorted without regard to case
  bool truncated = false;          // kMaxViewedFiles were stored and the rest not looked at
};

// The ordinary files of a directory search kept for the file view: every file with
// `all_files`, else the code files; the first kMaxViewedFiles found, then in order.
FileViewList BuildFileViewList(const std::vector<dos::DirEntry>& found, bool all_files,
                               std::string_view ext1, std::string_view ext2, std::string_view ext3);

// The status-line text when the file view has nothing to show:
// "No code files in DIR" ("No files in DIR" with all_files).
std::string NoFilesMessage(bool all_files, std::string_view dir);

// The paths of the first `limit` picked files, in list order.
std::vector<std::string> FirstPickedPaths(const PickedFileList& list, size_t limit);

// "Only the first 309 files shown." and the like.
std::string OnlyFirstShownMessage(size_t limit);

}  // namespace veldo
