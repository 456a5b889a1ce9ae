#include "generator/selection/reopen_make_file.h"

#include <string>
#include <vector>

#include "generator/core/help_bar.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/selection/file_to_edit.h"
#include "generator/selection/file_view.h"
#include "generator/selection_data/file_lists.h"
#include "generator/selection_data/make_file_names.h"
#include "generator/selection_data/project_names.h"
#include "generator/selection_data/selection_state.h"

namespace veldo {

void ResetProject(bool quiet) {
  ResetProjectState(Selection().omit, Names(), PickedFiles());
  ShowPickedCount();
  if (!quiet) ShowBarMessage(kResetDone);
}

void ResetProject() { ResetProject(false); }

void ReopenMakeFile() {
  std::string typed;
  const int answer = AskFileToEdit(&typed);
  if (answer == kFileToEditCancelled) return;
  PickedFileList& picked = PickedFiles();
  size_t reopened = 0;
  if (answer == kFileToEditCurrent) {
    if (picked.Empty()) {
      ShowBarMessage("No files to process.");
      return;
    }
    if (picked.Count() >= kCurrentReopenRefused) {
      ShowBarMessage("Too many files for this operation.");
      return;
    }
    reopened = std::min(picked.Count(), kMaxCurrentReopen);
  } else {
    std::optional<std::string> name = ReopenFileName(typed);
    if (!name) {
      ShowBarMessage(kNotAMakeFile);
      return;
    }
    SetMakeFileName(Names(), *name);
    ClearPickedFiles(picked);
    ShowPickedCount();
    MakeFileNames read = ReadMakeFileNames(Names().make_file_path);
    if (read.result != ReopenResult::kDone) {
      ResetProject(true);
      ShowBarMessage(read.result == ReopenResult::kCannotOpen ? kCannotOpenMakeFile : kTooManyActionBlocks);
      return;
    }
    Selection().omit = OmitFlags{read.omit_opath, read.omit_epath};
    if (read.names.empty()) {
      ShowBarMessage("No Files To Process.");
      return;
    }
    // No directory view is open: a repeated bare name is caught, a repeated path with
    // a directory is not.
    for (const std::string& n : read.names) {
      if (AddPickedFile(picked, n, ViewedDirectory{}) == AddResult::kNoMemory) {
        ShowBarMessage(kMemoryLimitMessage);
        break;
      }
    }
    DrawSetupBar();
    reopened = read.names.size();
  }
  // The picked files themselves, so that a name the list holds once is shown once.
  MarkList(3, 30, 23, 50, FirstPickedPaths(picked, reopened), 0, "[ Mark Files ]", kHelpReopenMarks);
}

}  // namespace veldo
