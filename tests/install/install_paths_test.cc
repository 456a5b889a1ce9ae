/*
 * Passes a typed directory through CleanTypedDir and then through both path builders, whose
 * results must agree except for the closing backslash. The last checks join a file name to a
 * directory with a backslash, without one, and to no directory.
 */
#include "install/install_paths.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

TEST(InstallPaths, TypedDirectoriesBecomeProductPaths) {
  struct {
    char drive;
    const char* typed;
    const char* installed;  // with the closing backslash
    // A root keeps its backslash because C: alone means the drive's current directory.
    const char* product;    // without it, except at a root
  } cases[] = {
      {'C', "  \\VELDO  ", "C:\\VELDO\\", "C:\\VELDO"},
      {'C', "\\TOOLS\\VF\\", "C:\\TOOLS\\VF\\", "C:\\TOOLS\\VF"},
      {'D', "VELDO", "D:\\VELDO\\", "D:\\VELDO"},
      {'C', "\\", "C:\\", "C:\\"},
      {'C', "", "C:\\", "C:\\"},
  };
  for (const auto& c : cases) {
    std::string dir = CleanTypedDir(c.typed);
    EXPECT_EQ(DriveDirPath(c.drive, dir), c.installed) << c.typed;
    EXPECT_EQ(ProductDirPath(c.drive, dir), c.product) << c.typed;
  }
  EXPECT_EQ(InstallJoin("C:", "AUTOEXEC.BAT"), "C:\\AUTOEXEC.BAT");
  EXPECT_EQ(InstallJoin("C:\\", "AUTOEXEC.BAT"), "C:\\AUTOEXEC.BAT");
  EXPECT_EQ(InstallJoin("", "AUTOEXEC.BAT"), "AUTOEXEC.BAT");
}

}  // namespace
}  // namespace installer
