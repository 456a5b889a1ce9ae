/*
 * Brings a set of files back for marking, either those already picked or those named in an old
 * make file, and clears the project on request. ReopenMakeFile settles how many paths at the head
 * of the picked list to show, and both ways end in the same mark list, where every entry starts as
 * "+".
 */
#include "generator/selection/reopen_make_file.h"

#include <string>
#include <vector>

#include "generator/core/help_bar.h"
#include "generator/definitions/picked_files.h"
#include "generator/project/reopen_project.h"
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
  // Comes after the clearing, so that the count shown is that of the emptied list.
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
  // The current list is used as it stands and no file is read; a count at the refusal limit or
  // above ends here, a lower one is cut to kMaxCurrentReopen.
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
    const Reopened read =
        ReopenPickedFiles(typed, session.names, picked, session.selection.omit);
    // Shown before the outcome is tested, so the count is also right after a read that failed
    // partway.
    if (read.end != ReopenEnd::kNotAMakeFile) ShowPickedCount(session);
    if (!read.outcome) {
      ShowBarMessage(session, read.outcome.message());
      return;
    }
    // Running out of memory is only reported: the names read up to then still go to the mark list.
    if (read.out_of_memory) ShowBarMessage(session, kMemoryLimitMessage);
    DrawSetupBar(session);
    reopened = read.names_read;
  }
  // The picked files themselves, so that a name the list holds once is shown once.
  MarkList(session, {3, 30, 23, 50}, FirstPickedPaths(picked, reopened), 0, "[ Mark Files ]",
           kHelpReopenMarks);
}

}  // namespace veldo
