#include "generator/project/setup_hint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "common/dos/drives.h"
#include "support/test_drive.h"

namespace veldo::testing {
namespace {

// The shared files' directory C:\SHARED and the current directory C:\PROJ.
class SetupHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_.MakeDir("SHARED");
    root_ = std::filesystem::canonical(drive_.root()).string();
  }
  std::string Host(std::string_view rel) const { return root_ + "/" + std::string(rel); }

  TestDrive drive_{{.cwd = "PROJ"}};
  std::string root_;
};

constexpr const char* kWays =
    "; to get a setup, run vfe-install, or set VELDOFILES to the directory that holds veldo.ini "
    "(a DOS path such as C:\\VELDO, or a host path; VELDO_DRIVES maps the drives).\n";

// The directory tried, by DOS path and host path when a drive holds it, by host path
// alone otherwise; VF128's own path is one or the other, never a mix.
TEST_F(SetupHintTest, NamesTheDirectoryTriedInBothFormsOrAsHostPathAlone) {
  struct HintCase {
    SetupDirectory dir;
    std::string shown;  // VF128's path
    std::string where;  // the hint's place
  };
  const HintCase cases[] = {
      {{"C:\\SHARED", false}, "C:\\SHARED\\veldo.ini", "C:\\SHARED (host directory " + Host("SHARED") + ")"},
      {{"c:\\shared\\", false}, "c:\\shared\\veldo.ini", "C:\\shared (host directory " + Host("SHARED") + ")"},
      // Relative to the current directory C:\PROJ; a missing directory keeps its spelling.
      {{"Tools", false}, "Tools\\veldo.ini", "C:\\PROJ\\Tools (host directory " + Host("PROJ/Tools") + ")"},
      {{"", false}, "veldo.ini", "C:\\PROJ (host directory " + Host("PROJ") + ")"},
      // A bare drive is its root.
      {{"C:", false}, "C:\\veldo.ini", "C:\\ (host directory " + root_ + ")"},
      {{"Q:\\VELDO", false}, "Q:\\VELDO\\veldo.ini", "Q:\\VELDO (drive Q: is not mapped)"},
      {{"/opt/veldo/bin", true}, "/opt/veldo/bin/veldo.ini",
       "/opt/veldo/bin (a host directory on no DOS drive, so it cannot be read)"},
  };
  for (const HintCase& c : cases) {
    EXPECT_EQ(SetupFileShown(c.dir), c.shown) << c.dir.path;
    EXPECT_EQ(SetupNotFoundHint(c.dir), "Hint: veldo.ini was looked for in " + c.where + kWays) << c.dir.path;
    const std::string hint = SetupNotFoundHint(c.dir);
    EXPECT_EQ(hint.find('\n'), hint.size() - 1) << "one line";
  }
}

}  // namespace
}  // namespace veldo::testing
