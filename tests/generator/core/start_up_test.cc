#include "generator/core/start_up.h"

#include "generator/core/app_state.h"
#include "generator/core/setup_file.h"

#include <gtest/gtest.h>

namespace veldo {
namespace {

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
  for (const DirCase& c : cases) {
    EXPECT_EQ(FindVeldoDir(c.veldofiles, c.program, c.dos_major), c.expected) << c.program;
  }
}

}  // namespace
}  // namespace veldo

namespace veldo {
namespace {

TEST(SharedPathsTest, TrailingBackslashGetsNoSecondOne) {
  std::string saved = App().veldo_dir;
  for (const char* dir : {"C:\\VELDO\\", "C:\\VELDO"}) {
    App().veldo_dir = dir;
    EXPECT_EQ(GlobalSetupPath(), "C:\\VELDO\\veldo.ini");
    EXPECT_EQ(HelpFilePath(), "C:\\VELDO\\veldo.hlp");
  }
  App().veldo_dir = "C:";  // the program in the root directory: the root, not C:'s current one
  EXPECT_EQ(GlobalSetupPath(), "C:\\veldo.ini");
  App().veldo_dir = saved;
}

}  // namespace
}  // namespace veldo
