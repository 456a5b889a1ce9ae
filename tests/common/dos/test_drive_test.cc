// The temporary drive every file test stands on: its map, and that it leaves the
// drive table, the working directory and the host as they were.
#include "support/test_drive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/dos/drives.h"

namespace dos {
namespace {

namespace fs = std::filesystem;
using veldo::testing::TestDrive;

TEST(TestDriveFixture, MapsItsTreeAndPutsTheTableDirectoryAndHostBack) {
  const fs::path cwd_before = fs::current_path();
  {
    const TestDrive outer;
    std::string root;
    {
      const TestDrive inner({.drives = "C:=c;D:=d;E:=/", .cwd = "c/PROJ"});
      root = inner.root();
      EXPECT_EQ(inner.DriveMap(), "C:=" + root + "/c;D:=" + root + "/d;E:=/");
      EXPECT_EQ(CurrentDirectoryFull(), "C:\\PROJ");
      EXPECT_TRUE(fs::is_directory(inner.Host("d")));
      // A test that took its rights away from a directory leaves nothing behind.
      inner.Put("c/LOCKED/INNER/FILE.C", "x");
      ASSERT_EQ(chmod(inner.Host("c/LOCKED").c_str(), 0), 0);
    }
    EXPECT_FALSE(fs::exists(root));
    EXPECT_EQ(fs::current_path(), fs::path(outer.root()));
    EXPECT_EQ(DriveState().drives.size(), 1u);
    EXPECT_EQ(DriveState().drives.at('C').root, outer.root());
    EXPECT_EQ(CurrentDirectoryFull(), "C:\\");
  }
  EXPECT_EQ(fs::current_path(), cwd_before);
}

TEST(TestDriveFixture, AMapTheDriveLayerRefusesFailsTheTest) {
  EXPECT_THROW(TestDrive({.drives = "C=c"}), std::runtime_error);
  EXPECT_THROW(TestDrive({.drives = "C:=c", .cwd = "/"}), std::runtime_error);  // on no drive
}

}  // namespace
}  // namespace dos
