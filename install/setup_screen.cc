#include "install/setup_screen.h"

#include "common/window/form.h"
#include "common/window/screen.h"
#include "common/window/status.h"
#include "common/window/window.h"
#include "install/install_paths.h"
#include "install/installer_screen.h"
#include "install/installer_state.h"
#include "install/first_setup_file.h"

namespace installer {

std::string AnyPicture(int width) { return std::string(static_cast<size_t>(width), '*'); }

bool WriteSetupFileShown(const std::string& dir) {
  if (WriteSetupFile(dir, Installer().setup)) return true;
  Beep();
  PrintPlain(kSetupFileFailed);
  return false;
}

void CreateSetupFile() {
  const int rows = win::ScreenRows(), cols = win::ScreenCols();
  const int c = (cols - 1) / 2;
  std::string drive = "C", dir = "\\VELDO", colour = "Y";
  {
    win::Window w;
    win::OpenRequired(w, {3, 0, rows - 2, cols - 1, win::kDoubleBorder, Colour(kColBorder),
                          Colour(kColText)});
    w.Title("[ VELDO.INI Installation ]", win::TitlePosition::kRight, Colour(kColTitle));
    w.Print(5, c - 35, "    VELDO-FORGE Files On Drive:");
    w.Print(6, c - 35, "VELDO-FORGE Files In Directory:");
    w.Print(7, c - 35, "  Are you using a color system?");
    w.Print(5, c - 1, ":");
    win::Form form(Colour(kColField), Colour(kColActiveField));
    form.AddField({5, c - 2, &drive, kDrivePicture, 1, 12, true});
    form.AddField({6, c - 2, &dir, AnyPicture(29), 2, 13, false});
    form.AddField({7, c - 2, &colour, "Y", 3, 15, true});
    if (form.Run() != win::kOk) return;
  }
  std::string path = ProductDirPath(drive.empty() ? 'C' : drive[0], CleanTypedDir(dir));
  PrepareSetupRecord(colour, &Installer().setup);
  BeginDosOutput();
  if (WriteSetupFileShown(path)) PrintPlain("\nInitialization File Created.\n");
  Installer().installed_dir = path;
  EndDosOutput(true);
}

bool LocateProductDir(std::string* dest) {
  const int rows = win::ScreenRows(), cols = win::ScreenCols();
  const int r = (rows - 1) / 2, c = (cols - 1) / 2;
  std::string drive = "C", dir = "\\VELDO";
  {
    win::Window w;
    win::OpenRequired(w, {r - 5, 5, r - 1, cols - 6, win::kDoubleBorder, Colour(kColBorder),
                          Colour(kColText)});
    w.Title("[ Locate VELDO-FORGE FILES ]", win::TitlePosition::kRight, Colour(kColTitle));
    const int col = c;
    w.Print(1, col - 35, "    VELDO-FORGE Files On Drive:");
    w.Print(2, col - 35, "VELDO-FORGE Files In Directory:");
    w.Print(1, col - 1, ":");
    win::Form form(Colour(kColField), Colour(kColActiveField));
    form.AddField({1, col - 2, &drive, kDrivePicture, 1, 12, true});
    form.AddField({2, col - 2, &dir, AnyPicture(29), 2, 13, false});
    if (form.Run() != win::kOk) return false;
  }
  *dest = ProductDirPath(drive.empty() ? 'C' : drive[0], CleanTypedDir(dir));
  return true;
}

}  // namespace installer
