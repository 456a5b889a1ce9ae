/*
 * Turns a typed drive and directory into the product's path, either to write veldo.ini there or to
 * hand back to the caller. Both forms go through AskDriveAndDirectory and ProductDirPath, with
 * drive C standing in for an empty drive answer. CreateSetupFile also fills the session's setup
 * record before writing it and leaves the path in installed_dir.
 */
#include "install/setup_screen.h"

#include "common/window/screen.h"
#include "common/window/status.h"
#include "common/window/window.h"
#include "install/drive_dir_form.h"
#include "install/install_paths.h"
#include "install/installer_screen.h"
#include "install/installer_session.h"
#include "install/first_setup_file.h"

namespace installer {
namespace {

// Both labels are padded to 31 characters so that their colons line up. On 80 columns c is 39:
// labels start at column 4 and fields at 37, two blanks after the colon.
constexpr const char* kProductDriveLabel = "    VELDO-FORGE Files On Drive:";
constexpr const char* kProductDirLabel = "VELDO-FORGE Files In Directory:";

}  // namespace

bool WriteSetupFileShown(InstallerSession& s, const std::string& dir) {
  if (WriteSetupFile(dir, s.setup)) return true;
  Beep(s.kit);
  PrintPlain(s, kSetupFileFailed);
  return false;
}

void CreateSetupFile(InstallerSession& s) {
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  const int c = (cols - 1) / 2;
  DriveDirQuestion q;
  q.bounds = {3, 0, rows - 2, cols - 1};
  q.title = "[ VELDO.INI Installation ]";
  q.row = 5, q.label_col = c - 35, q.field_col = c - 2;
  q.drive_label = kProductDriveLabel;
  q.dir_label = kProductDirLabel;
  q.yes_no_label = "  Are you using a color system?";
  q.yes_no_help = 15;
  DriveDirAnswers a;
  if (!AskDriveAndDirectory(s, q, &a)) return;
  std::string path = ProductDirPath(a.drive.empty() ? 'C' : a.drive[0], CleanTypedDir(a.dir));
  PrepareSetupRecord(a.yes_no, &s.setup);
  // Must come before the write, since failure and success alike print on the plain screen.
  BeginDosOutput(s);
  if (WriteSetupFileShown(s, path)) PrintPlain(s, "\nInitialization File Created.\n");
  s.installed_dir = path;
  EndDosOutput(s, true);
}

bool LocateProductDir(InstallerSession& s, std::string* dest) {
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  const int r = (rows - 1) / 2, c = (cols - 1) / 2;
  DriveDirQuestion q;
  q.bounds = {r - 5, 5, r - 1, cols - 6};
  q.title = "[ Locate VELDO-FORGE FILES ]";
  q.row = 1, q.label_col = c - 35, q.field_col = c - 2;
  q.drive_label = kProductDriveLabel;
  q.dir_label = kProductDirLabel;
  DriveDirAnswers a;
  if (!AskDriveAndDirectory(s, q, &a)) return false;
  *dest = ProductDirPath(a.drive.empty() ? 'C' : a.drive[0], CleanTypedDir(a.dir));
  return true;
}

}  // namespace installer
