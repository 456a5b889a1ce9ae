// Picking drives, directories and files of the project: MAKE / "Pick".
#pragma once

#include <string>
#include <vector>

#include "common/window/rect.h"
#include "generator/core/vfe_session.h"
#include "generator/selection_data/directory_list.h"

namespace veldo {

// Help categories of the drive menu and the directory list.
constexpr int kHelpDriveMenu = 210;
constexpr int kHelpDirectoryList = 211;

// What the caller shows once picking is over. The unique-names form is a screen of the
// menus above file selection, so picking hands it to its caller instead of opening it.
enum class AfterPick {
  kDone,
  kChooseUniqueNames,  // files are picked and their names are not taken from the code
};

// With all_dirs off, the file view of code_dir; otherwise the drive menu, the chosen
// drive's directories and their file views; afterwards the project is named: with
// name_from_code here by the make-file name chooser, else the caller opens the
// unique-names form when told so.
AfterPick PickFiles(VfeSession& session);

// The drive menu's action for the drive at `position` (1-based) named `drive` ("C:").
void ChooseDrive(VfeSession& session, int position, const std::string& drive);

// Where the directory list window stands for a list on a screen of the given size.
win::Rect DirectoryListFrame(const DirectoryList& list, int screen_rows, int screen_cols);

}  // namespace veldo
