#include "generator/project/shared_directory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/test_drive.h"

namespace veldo::testing {
namespace {

// Drive C: is the home directory; the program lies in C:\BIN, the project is C:\PROJ.
class SharedDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override { drive_.MakeDir("BIN"); }
  std::optional<SharedDirectoryFound> Locate(const std::optional<std::string>& veldofiles,
                                             const std::optional<std::string>& home) const {
    return LocateSharedDirectory(veldofiles, "C:\\BIN\\VFE", 7, home);
  }
  TestDrive drive_{{.cwd = "PROJ"}};
  const std::string home_ = drive_.root();
};

TEST_F(SharedDirectoryTest, HomeVeldoIsUsedOnlyWhenNothingElseHoldsASetup) {
  // No setup anywhere: the program's own directory, as before (VF128 names it).
  std::optional<SharedDirectoryFound> found = Locate(std::nullopt, home_);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->dir.path, "C:\\BIN");
  EXPECT_FALSE(found->from_home);

  // What a full installation made: ~/VELDO with veldo.ini (any case) is found, and said.
  drive_.Put("VELDO/VELDO.INI", "x");
  found = Locate(std::nullopt, home_);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->dir.path, "C:\\VELDO");
  EXPECT_FALSE(found->dir.host_path);
  EXPECT_TRUE(found->from_home);
  EXPECT_EQ(HomeSetupNotice(found->dir.path), "VELDOFILES not set: using C:\\VELDO");
  EXPECT_TRUE(Locate(std::nullopt, home_ + "/")->from_home);

  // The program's own directory with a setup wins; VELDOFILES always wins.
  drive_.Put("BIN/veldo.ini", "x");
  EXPECT_EQ(Locate(std::nullopt, home_)->dir.path, "C:\\BIN");
  EXPECT_EQ(Locate(std::string("C:\\ELSEWHERE"), home_)->dir.path, "C:\\ELSEWHERE");
  EXPECT_FALSE(Locate(std::string("C:\\ELSEWHERE"), home_)->from_home);

  // No HOME, or a relative one: nothing more is tried.
  std::filesystem::remove(drive_.Host("BIN/veldo.ini"));
  EXPECT_EQ(Locate(std::nullopt, std::nullopt)->dir.path, "C:\\BIN");
  EXPECT_EQ(Locate(std::nullopt, std::string("relative"))->dir.path, "C:\\BIN");
}

TEST_F(SharedDirectoryTest, VeldoFilesAsAHostPathBecomesItsDosPath) {
  drive_.MakeDir("VELDO");
  struct Case {
    std::optional<std::string> given;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {home_ + "/VELDO", "C:\\VELDO"},
      {home_ + "/VELDO/", "C:\\VELDO"},
      {std::string("C:\\VELDO"), "C:\\VELDO"},     // a DOS path stays as typed
      {std::string("VELDO"), "VELDO"},             // so does a relative one
      {std::string("/proc/nowhere"), "/proc/nowhere"},  // on no drive: kept (VF128 names it)
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(VeldoFilesAsDosPath(c.given), c.expected) << c.given.value_or("(unset)");
  EXPECT_EQ(Locate(home_ + "/VELDO", std::nullopt)->dir.path, "C:\\VELDO");
}

}  // namespace
}  // namespace veldo::testing
