#include "generator/project/setup_hint.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/setup_file_io.h"
#include "generator/core/setup_file.h"
#include "tests/generator/core/core_fixture.h"

namespace veldo::testing {
namespace {

using SetupHintTest = CoreTest;

constexpr const char* kWays =
    "; to get a setup, run the installer, or set VELDOFILES to the DOS directory that holds veldo.ini "
    "(and VELDO_DRIVES to map its drive).\n";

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

// The program's directory on no drive: VF128 names its host path (not "<host>\veldo.ini")
// and no file of that name on the current drive is read in its place.
TEST_F(SetupHintTest, HostDirectoryOfTheProgramIsNeverReadAsADosPath) {
  session.app.veldo_dir = root_ + "/bin";
  session.app.veldo_dir_is_host_path = true;
  // What the text would name as a DOS path on C: exists and is a valid setup.
  const std::string as_dos = root_ + root_ + "/bin";
  std::filesystem::create_directories(as_dos);
  ASSERT_TRUE(WriteSetupFile("C:\\" + std::string(root_ + "/bin/veldo.ini").substr(1), InstallerDefaults()));
  ASSERT_TRUE(std::filesystem::exists(as_dos + "/veldo.ini"));
  EXPECT_EXIT(
      {
        dup2(2, 1);
        LoadSetup(session);
      },
      ::testing::ExitedWithCode(3),
      "\n\nVF128: Can't find required files: " + root_ + "/bin/veldo.ini\nHint: veldo.ini was looked for in " +
          root_ + "/bin \\(a host directory on no DOS drive, so it cannot be read\\); to get a setup");
}

TEST_F(SetupHintTest, Vf128TextStaysAndTheHintFollowsOnStandardError) {
  // Standard output to /dev/null: what is left on standard error is the hint alone.
  EXPECT_EXIT(
      {
        if (!freopen("/dev/null", "w", stdout)) std::abort();
        LoadSetup(session);
      },
      ::testing::ExitedWithCode(3),
      "Hint: veldo.ini was looked for in C:\\\\SHARED \\(host directory " + root_ +
          "/SHARED\\); to get a setup, run the installer, or set VELDOFILES");
}

}  // namespace
}  // namespace veldo::testing
