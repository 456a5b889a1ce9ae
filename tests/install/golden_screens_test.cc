// Whole screens of the installer against golden files (tests/data/golden/install_*.txt):
// every character and attribute of the 80x25 screen. See tests/support/screen_grid.h
// for the format and for refreshing them.
#include <gtest/gtest.h>

#include <string>

#include "common/dos/drives.h"
#include "common/window/headless_backend.h"
#include "common/window/keys.h"
#include "common/window/screen.h"
#include "install/install_menu.h"
#include "install/install_paths.h"
#include "install/installer_screen.h"
#include "install/installer_session.h"
#include "support/outcome_assert.h"
#include "support/screen_grid.h"
#include "support/test_drive.h"
#include "tests/install/headless_session.h"

namespace installer {
namespace {

using veldo::testing::ScreenGrid;
using win::CharKey;

class InstallerGoldenScreens : public ::testing::Test {
 protected:
  // A: the distribution disk with self-unpacking archives (the menu asks only whether
  // the files are there), C: the user's empty disk and the working directory, as when
  // the installer is started from a floppy.
  void SetUp() override {
    for (const char* name : {"install", "SETUP.EXE", "vfak.exe", "vfutil.zip", "CONFIGS.EXE",
                             "setup.hlp", "README.VF"})
      drive_.Put(std::string("a/") + name, "x");
  }

  // What the installer's start does before its menu when run as A:\install in colour.
  // Self-unpacking archives need no unzip command, so no question comes before the menu.
  void StartInstaller() {
    s_.source_dir = WithoutClosingBackslash("A:\\");
    ASSERT_FALSE(CheckArchives(s_));
    s_.colours = kInstallerColourSet;
    RememberStartDirectory(s_);
    s_.sound_on = true;
    s_.disk1_present = true;
  }

  testing::HeadlessSession installer_;
  win::HeadlessBackend& screen_ = installer_.screen;
  InstallerSession& s_ = installer_.session;
  veldo::testing::TestDrive drive_{{.drives = "C:=c;A:=a", .cwd = "c"}};
};

TEST_F(InstallerGoldenScreens, MainMenu) {
  StartInstaller();
  if (HasFatalFailure()) return;
  std::string grid;
  screen_.QueueCall([&] { grid = ScreenGrid(screen_); });
  screen_.QueueKey(win::kEsc);
  RunInstallMenu(s_);
  EXPECT_GOLDEN_SCREEN(grid, "install_main_menu");
}

// The installer's screens that ask: a form (the drive and directory of the sample
// configurations) and a pick list (the brands, over the full installation's window).
TEST_F(InstallerGoldenScreens, ScreensThatAsk) {
  StartInstaller();
  if (HasFatalFailure()) return;
  std::string form, brands;
  screen_.QueueKey(CharKey('i'));
  screen_.QueueCall([&] { form = ScreenGrid(screen_); });
  screen_.QueueKeys({win::kEsc, CharKey('f')});
  screen_.QueueCall([&] { brands = ScreenGrid(screen_); });
  RunInstallMenu(s_);
  EXPECT_GOLDEN_SCREEN(form, "install_configuration_form");
  EXPECT_GOLDEN_SCREEN(brands, "install_brand_list");
}

}  // namespace
}  // namespace installer
