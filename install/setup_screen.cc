#include "install/setup_screen.h"

#include "common/window/form.h"
#include "common/window/screen.h"
#include "common/window/status.h"
#include "common/window/window.h"
#include "install/install_paths.h"
#include "install/installer_screen.h"
#include "install/installer_session.h"
#include "install/first_setup_file.h"

namespace installer {

std::string AnyPicture(int width) { return std::string(static_cast<size_t>(width), '*'); }

bool WriteSetupFileShown(InstallerSession& s, const std::string& dir) {
  if (WriteSetupFile(dir, s.setup)) return true;
  Beep();
  PrintPlain(s, kSetupFileFailed);
  return false;
}

void CreateSetupFile(InstallerSession& s) {
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  const int c = (cols - 1) / 2;
  std::string drive = "C", dir = "\\VELDO", colour = "Y";
  {
    win::Window w(s.kit);
    win::OpenRequired(w, {3, 0, rows - 2, cols - 1, win::kDoubleBorder, s.Colour(kColBorder),
                          s.Colour(kColText)});
    w.Title("[ VELDO.INI Installation ]", win::TitlePosition::kRight, s.Colour(kColTitle));
    w.Print(5, c - 35, "    VELDO-FORGE Files On Drive:");
    w.Print(6, c - 35, "VELDO-FORGE Files In Directory:");
    w.Print(7, c - 35, "  Are you using a color system?");
    w.Print(5, c - 1, ":");
    win::Form form(s.kit, s.Colour(kColField), s.Colour(kColActiveField));
    form.AddField({5, c - 2, &drive, kDrivePicture, 1, 12, true});
    form.AddField({6, c - 2, &dir, AnyPicture(29), 2, 13, false});
    form.AddField({7, c - 2, &colour, "Y", 3, 15, true});
    if (form.Run() != win::kOk) return;
  }
  std::string path = ProductDirPath(drive.empty() ? 'C' : drive[0], CleanTypedDir(dir));
  PrepareSetupRecord(colour, &s.setup);
  BeginDosOutput(s);
  if (WriteSetupFileShown(s, path)) PrintPlain(s, "\nInitialization File Created.\n");
  s.installed_dir = path;
  EndDosOutput(s, true);
}

bool LocateProductDir(InstallerSession& s, std::string* dest) {
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  const int r = (rows - 1) / 2, c = (cols - 1) / 2;
  std::string drive = "C", dir = "\\VELDO";
  {
    win::Window w(s.kit);
    win::OpenRequired(w, {r - 5, 5, r - 1, cols - 6, win::kDoubleBorder, s.Colour(kColBorder),
                          s.Colour(kColText)});
    w.Title("[ Locate VELDO-FORGE FILES ]", win::TitlePosition::kRight, s.Colour(kColTitle));
    const int col = c;
    w.Print(1, col - 35, "    VELDO-FORGE Files On Drive:");
    w.Print(2, col - 35, "VELDO-FORGE Files In Directory:");
    w.Print(1, col - 1, ":");
    win::Form form(s.kit, s.Colour(kColField), s.Colour(kColActiveField));
    form.AddField({1, col - 2, &drive, kDrivePicture, 1, 12, true});
    form.AddField({2, col - 2, &dir, AnyPicture(29), 2, 13, false});
    if (form.Run() != win::kOk) return false;
  }
  *dest = ProductDirPath(drive.empty() ? 'C' : drive[0], CleanTypedDir(dir));
  return true;
}

}  // namespace installer
