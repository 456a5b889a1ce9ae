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

void ResetProject(VfeSession& session, bool quiet) {
  ResetProjectState(session.selection.omit, session.names, session.picked_files);
  ShowPickedCount(session);
  if (!quiet) ShowBarMessage(session, kResetDone);
}

void ResetProject(VfeSession& session) { ResetProject(session, false); }

void ReopenMakeFile(VfeSession& session) {
  std::string typed;
  const int answer = AskFileToEdit(session, &typed);
  if (answer == kFileToEditCancelled) return;
  PickedFileList& picked = session.picked_files;
  size_t reopened = 0;
  if (answer == kFileToEditCurrent) {
    if (picked.Empty()) {
      ShowBarMessage(session, "No files to process.");
      return;
    }
    if (picked.Count() >= kCurrentReopenRefused) {
      ShowBarMessage(session, "Too many files for this operation.");
      return;
    }
    reopened = std::min(picked.Count(), kMaxCurrentReopen);
  } else {
    std::optional<std::string> name = ReopenFileName(typed);
    if (!name) {
      ShowBarMessage(session, kNotAMakeFile);
      return;
    }
    SetMakeFileName(session.names, *name);
    ClearPickedFiles(picked);
    ShowPickedCount(session);
    MakeFileNames read = ReadMakeFileNames(session.names.make_file_path);
    if (read.result != ReopenResult::kDone) {
      ResetProject(session, true);
      ShowBarMessage(session, read.result == ReopenResult::kCannotOpen ? kCannotOpenMakeFile
                                                                       : kTooManyActionBlocks);
      return;
    }
    session.selection.omit = OmitFlags{read.omit_opath, read.omit_epath};
    if (read.names.empty()) {
      ShowBarMessage(session, "No Files To Process.");
      return;
    }
    // No directory view is open: a repeated bare name is caught, a repeated path with
    // a directory is not.
    for (const std::string& n : read.names) {
      if (AddPickedFile(picked, n, ViewedDirectory{}) == AddResult::kNoMemory) {
        ShowBarMessage(session, kMemoryLimitMessage);
        break;
      }
    }
    DrawSetupBar(session);
    reopened = read.names.size();
  }
  // The picked files themselves, so that a name the list holds once is shown once.
  MarkList(session, 3, 30, 23, 50, FirstPickedPaths(picked, reopened), 0, "[ Mark Files ]",
           kHelpReopenMarks);
}

}  // namespace veldo
