// The screens where files are marked into the picked-file list and out of it: the file
// view of the current directory, the mark list they all use, "View Picked Files", and
// choosing the make-file name from the picked files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generator/core/vfe_session.h"

namespace veldo {

// Help categories while these lists are shown.
constexpr int kHelpFileView = 212;
constexpr int kHelpPickedView = 213;
constexpr int kHelpNameChooser = 214;
constexpr int kHelpReopenMarks = 215;

// Lists the current directory's code files (every file with all_files) for marking.
void ShowFileView(VfeSession& session);

// The mark list: the texts (file names or paths) in a window of the given bounds,
// each shown as "+ text" or "- text". mode 1 takes each mark from IsPicked, mode 0
// starts every entry as "+". "+" and "-" (and a left click, which toggles) change the
// picked-file list at once; "*" marks every entry not marked yet, in list order, as
// "+" on each would, and leaves the bar where it is; Esc or a right click ends.
void MarkList(VfeSession& session, win::Rect bounds, const std::vector<std::string>& texts, int mode, std::string_view title,
              int help = 0);

// The main menu's "View Picked Files": the first 309 picked paths, all marked.
void ViewPickedFiles(VfeSession& session);

// "Default Names": one of the first 199 picked paths becomes the make-file name and
// the output names follow it.
void ChooseMakeFileName(VfeSession& session);

}  // namespace veldo
