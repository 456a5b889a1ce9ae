/*
 * Checks changing directories, selecting drives and making directories on mapped drives. Each test
 * compares the DOS view with the host: the process's working directory has to follow the current
 * drive, while other drives only remember theirs until they are selected.
 */
#include "common/dos/drives.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "common/dos/paths.h"
#include "support/outcome_assert.h"
#include "temp_drive.h"

namespace dos {
namespace {

using test::HostCwd;

using DosDrives = test::TempDrive;

TEST_F(DosDrives, EachDriveKeepsItsOwnDirectory) {
  MakeHostDir("c/Src");
  MakeHostDir("d/Data/Sub");
  ASSERT_TRUE(Succeeded(InitDrivesFrom("C:=" + root_ + "/c;D:=" + root_ + "/d", Host("c"))));
  ASSERT_TRUE(ChangeDirectory("src"));
  EXPECT_EQ(CurrentDirectoryFull(), "C:\\Src");  // on-disk spelling
  EXPECT_EQ(HostCwd(), Host("c/Src"));
  // A drive in the path changes that drive's directory only.
  ASSERT_TRUE(ChangeDirectory("D:\\DATA\\SUB"));
  EXPECT_EQ(CurrentDrive(), 'C');
  EXPECT_EQ(CurrentDirectory('D').value(), "Data\\Sub");
  EXPECT_EQ(HostCwd(), Host("c/Src"));
  ASSERT_TRUE(SelectDrive('d'));
  EXPECT_EQ(HostCwd(), Host("d/Data/Sub"));
  EXPECT_EQ(CurrentDirectoryFull(), "D:\\Data\\Sub");
  // A failed selection leaves the current drive as it was.
  EXPECT_FALSE(SelectDrive('Q'));
  EXPECT_EQ(CurrentDrive(), 'D');
}

TEST_F(DosDrives, ChangeDirectoryRefusesWhatIsNoDirectoryAndStopsAtTheRoot) {
  MakeHostDir("SRC");
  MakeHostFile("FILE.TXT");
  EXPECT_FALSE(ChangeDirectory("FILE.TXT"));
  EXPECT_FALSE(ChangeDirectory("NOWHERE"));
  // An empty path is refused and does not count as the current directory.
  EXPECT_FALSE(ChangeDirectory(""));
  EXPECT_FALSE(ChangeDirectory("Q:\\"));
  ASSERT_TRUE(ChangeDirectory("SRC"));
  // Four steps up from C:\SRC are three too many. The surplus is ignored and the call succeeds at
  // the root.
  ASSERT_TRUE(ChangeDirectory("..\\..\\..\\.."));
  EXPECT_EQ(CurrentDirectoryFull(), "C:\\");
  EXPECT_EQ(HostCwd(), root_);
}

TEST_F(DosDrives, MakeDirectory) {
  EXPECT_TRUE(MakeDirectory("NEW"));
  EXPECT_TRUE(HostExists("NEW"));
  EXPECT_FALSE(MakeDirectory("new"));  // exists, in another case
  // Only the last component is created, so a missing parent is a failure.
  EXPECT_FALSE(MakeDirectory("MISSING\\SUB"));
  EXPECT_TRUE(MakeDirectory("new\\Sub"));
  EXPECT_TRUE(HostExists("NEW/Sub"));
}

}  // namespace
}  // namespace dos
