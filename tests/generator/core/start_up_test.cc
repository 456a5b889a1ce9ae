/*
 * Checks how the program finds its shared directory, builds the paths of veldo.ini and veldo.hlp
 * from it, and brings up the screen. The search and the path builders get everything as arguments,
 * so their cases need neither drive nor environment. StartUpTest runs the whole start on a
 * headless screen, with VELDOFILES set in the real environment of the process. The directory found
 * may end in a backslash or be a bare drive such as "D:", and the path builders have to complete
 * both forms.
 */
#include "generator/core/start_up.h"

#include "common/program_info.h"
#include "generator/core/app_state.h"
#include "generator/core/product.h"
#include "generator/core/setup_file.h"

#include <gtest/gtest.h>

namespace veldo {
namespace {

// An empty optional in veldofiles means that the variable is not set, which differs from one set
// to an empty text. An empty optional in expected means that no directory can be named.
struct DirCase {
  std::optional<std::string> veldofiles;
  std::string program;
  int dos_major;
  std::optional<std::string> expected;
};

TEST(FindVeldoDirTest, EnvironmentFirstThenTheProgramsDirectory) {
  const DirCase cases[] = {
      {"C:\\VELDO\\", "C:\\TOOLS\\VFE.EXE", 6, "C:\\VELDO\\"},  // used unchanged
      {"", "C:\\TOOLS\\VFE.EXE", 6, ""},                          // set, even when empty
      {std::nullopt, "C:\\TOOLS\\VFE.EXE", 6, "C:\\TOOLS"},
      {std::nullopt, "D:\\VFE.EXE", 3, "D:"},  // a root directory gives the bare drive
      {std::nullopt, "C:\\A\\B\\VFE", 6, "C:\\A\\B"},
      {std::nullopt, "C:\\TOOLS\\VFE.EXE", 2, std::nullopt},  // DOS 2 has no own path
  };
  // Without the variable the program's path is cut at its last backslash: C:\TOOLS\VFE.EXE gives
  // C:\TOOLS, and D:\VFE.EXE leaves D: alone.
  for (const DirCase& c : cases) {
    EXPECT_EQ(FindVeldoDir(c.veldofiles, c.program, c.dos_major), c.expected) << c.program;
  }
}

// The version the screens show (notice bar, information window) is the build's, which
// --version prints.
TEST(ProductVersionTest, ScreensShowTheBuildsVersion) {
  EXPECT_EQ(std::string(kProductVersion), std::string(ProgramVersion()));
  EXPECT_NE(std::string(kNoticeLine).find(std::string(kProductName) + " " + kProductVersion), std::string::npos);
}

}  // namespace
}  // namespace veldo

namespace veldo {
namespace {

TEST(SharedPathsTest, TrailingBackslashGetsNoSecondOne) {
  for (const char* dir : {"C:\\VELDO\\", "C:\\VELDO"}) {
    EXPECT_EQ(GlobalSetupPath(dir), "C:\\VELDO\\veldo.ini");
    EXPECT_EQ(HelpFilePath(dir), "C:\\VELDO\\veldo.hlp");
  }
  // The program in the root directory: the root, not C:'s current one.
  EXPECT_EQ(GlobalSetupPath("C:"), "C:\\veldo.ini");
}

}  // namespace
}  // namespace veldo

#include <cstdlib>

#include "common/window/headless_backend.h"
#include "common/window/screen_save.h"
#include "tests/generator/core/core_fixture.h"

namespace veldo::testing {
namespace {

class StartUpTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    if (HasFatalFailure()) return;
    win::EndScreen(kit);  // StartUp starts its own
    PutGlobal(InstallerDefaults());
    Put("SHARED/veldo.hlp", "@700\nVFE takes no arguments.\n@12\nOverview\n");
    setenv("VELDOFILES", "C:\\SHARED", 1);
  }
  void TearDown() override {
    // The environment belongs to the process, not to the fixture, so a variable left set would be
    // seen by later tests.
    unsetenv("VELDOFILES");
    CoreTest::TearDown();
  }
};

TEST_F(StartUpTest, BringsTheScreenUpWithTheSetupLoaded) {
  auto backend = std::make_unique<win::HeadlessBackend>(25, 80);
  // The plain pointer is taken before the move, because backend is null afterwards and the screen
  // still has to be inspected.
  win::HeadlessBackend* shown = backend.get();
  StartUp(session, 1, std::move(backend));
  EXPECT_EQ(session.app.veldo_dir, "C:\\SHARED");
  EXPECT_TRUE(session.app.screen_up);
  EXPECT_TRUE(session.app.beep_allowed);
  EXPECT_TRUE(win::ScreenSaved(kit));
  EXPECT_EQ(session.setup.start_dir, "C:\\PROJ");
  EXPECT_EQ(session.setup.record.colour_help_text, 0x03);
  win::FlushScreenNow(kit);
  EXPECT_EQ(shown->AttrAt(12, 40), 0x03);  // cleared in the help text colour
  // The callback is true only when it holds a function, so this shows that the start has hooked up
  // the display of the picked-file count.
  ASSERT_TRUE(session.picked_files.on_count_changed);
}

TEST_F(StartUpTest, AnyArgumentShowsTopic700AndEnds) {
  // The status tells how the run went: 9 when the help text was not on the screen, 8 when StartUp
  // returned instead of ending the program, 0 when it showed the topic and ended.
  EXPECT_EXIT(
      {
        auto backend = std::make_unique<win::HeadlessBackend>(25, 80);
        win::HeadlessBackend* shown = backend.get();
        shown->QueueCall([shown] {
          bool found = false;
          for (int r = 0; r < 25; ++r) {
            found = found || shown->RowText(r).find("VFE takes no arguments.") != std::string::npos;
          }
          if (!found) std::_Exit(9);
        });
        StartUp(session, 2, std::move(backend));
        std::_Exit(8);  // not reached
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace veldo::testing
