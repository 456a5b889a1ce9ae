/*
 * Checks two decisions the installer takes before it draws: what the command words mean, and which
 * archive form is recorded in the session. Both tests run a table of cases and compare the
 * resulting fields, with no keys scripted.
 */
#include <gtest/gtest.h>

#include "common/window/kit.h"
#include "install/install_menu.h"
#include "install/installer_session.h"
#include "support/test_drive.h"

namespace installer {
namespace {

// An unknown switch such as /x is ignored rather than taken for a file. Of several plain words the
// last one wins, wherever a switch stands.
TEST(ParseInstallerArgs, SwitchesAndTheFileToShow) {
  struct {
    std::vector<std::string> args;
    bool monochrome;
    std::string file;
  } cases[] = {
      {{"/m"}, true, ""},
      {{"-M"}, true, ""},
      {{"/x"}, false, ""},
      {{"NOTES.TXT"}, false, "NOTES.TXT"},
      {{"FIRST.TXT", "/m", "SECOND.TXT"}, true, "SECOND.TXT"},
      {{}, false, ""},
  };
  for (const auto& c : cases) {
    InstallerArgs a = ParseInstallerArgs(c.args);
    EXPECT_EQ(a.monochrome, c.monochrome);
    EXPECT_EQ(a.file_to_show, c.file);
  }
}

TEST(CheckArchives, TheZipArchiveWinsAndAsksForTheUnzipCommand) {
  veldo::testing::TestDrive drive;
  win::Kit kit;  // no screen: the archives are looked at before it starts
  struct {
    std::vector<const char*> files;
    bool ask, is_exe;
    const char* unzip;
  } cases[] = {
      {{"VFAK.EXE", "VFAK.ZIP"}, true, false, "PKUNZIP"},
      {{"vfak.exe"}, false, true, ""},
      {{}, false, false, ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case has its own directory, D0 to D2, so archives put there for one are not found by
    // the next.
    std::string dir = "D" + std::to_string(n++);
    InstallerSession s(kit);
    s.source_dir = "C:\\" + dir;
    drive.MakeDir(dir);
    for (const char* f : c.files) drive.Put(dir + "/" + f, "x");
    EXPECT_EQ(CheckArchives(s), c.ask);
    EXPECT_EQ(s.archive_is_exe, c.is_exe);
    EXPECT_EQ(s.unzip_command, c.unzip);
  }
}

}  // namespace
}  // namespace installer
