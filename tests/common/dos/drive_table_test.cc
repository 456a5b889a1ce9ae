#include "common/dos/drive_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "common/dos/drives.h"
#include "common/dos/paths.h"
#include "support/outcome_assert.h"
#include "temp_drive.h"

namespace dos {
namespace {

using test::HostCwd;

TEST(DosDriveMap, ParsesEntries) {
  // Blanks around an entry and empty entries between semicolons are skipped, letters fold to upper
  // case and a trailing slash is dropped from the root.
  veldo::Result<std::map<char, Drive>> drives = ParseDriveMap("C:=/home/me/dos/; d:=/mnt/data;;");
  ASSERT_TRUE(Succeeded(drives));
  ASSERT_EQ(drives->size(), 2u);
  EXPECT_EQ((*drives)['C'].root, "/home/me/dos");
  EXPECT_EQ((*drives)['D'].root, "/mnt/data");
  drives = ParseDriveMap("C:=/");
  ASSERT_TRUE(Succeeded(drives));
  // The slash of the host root is the whole path, so it must survive the trimming that turns
  // /home/me/dos/ into /home/me/dos.
  EXPECT_EQ((*drives)['C'].root, "/");
}

TEST(DosDriveMap, MalformedEntryIsNamed) {
  // The last text starts with a valid entry: one bad entry fails the whole map, and the message
  // must name X, not C:=/a.
  const char* bad[] = {"C=/x", "C:/x", "CC:=/x", "1:=/x", "C:=relative", "C:=", "C:=/a;X"};
  for (const char* text : bad) {
    const veldo::Result<std::map<char, Drive>> drives = ParseDriveMap(text);
    EXPECT_FALSE(drives.ok()) << text;
    std::string entry = text;
    // Takes the text after the last semicolon, or all of it when there is none: "C:=/a;X" gives
    // "X".
    entry = entry.substr(entry.rfind(';') == std::string::npos ? 0 : entry.rfind(';') + 1);
    EXPECT_NE(drives.message().find("\"" + entry + "\""), std::string::npos) << drives.message();
  }
  // Letters are compared after folding, so c: repeats C:. The message quotes the second entry as
  // it was written.
  const veldo::Result<std::map<char, Drive>> twice = ParseDriveMap("C:=/a;c:=/b");
  EXPECT_FALSE(twice.ok());
  EXPECT_NE(twice.message().find("c:=/b"), std::string::npos) << twice.message();
}

using DosDriveTable = test::TempDrive;

TEST_F(DosDriveTable, CurrentDriveIsTheLongestRootHoldingTheWorkingDirectory) {
  MakeHostDir("inner/Work/Deep");
  // Both roots hold the start directory. E: wins because its root is the longer one, whatever the
  // order of the entries.
  ASSERT_TRUE(Succeeded(InitDrivesFrom("C:=" + root_ + ";E:=" + root_ + "/inner", Host("inner/Work/Deep"))));
  EXPECT_EQ(CurrentDrive(), 'E');
  EXPECT_EQ(CurrentDirectory().value(), "Work\\Deep");
  EXPECT_EQ(CurrentDirectoryFull(), "E:\\Work\\Deep");
  // Only the drive that was chosen takes over the start directory. C: stands at its own root,
  // although the directory lies below that too.
  EXPECT_EQ(CurrentDirectory('c').value(), "");
  EXPECT_EQ(HostCwd(), Host("inner/Work/Deep"));
  // An unmapped letter gives no value, which differs from the empty string of a drive standing at
  // its root.
  EXPECT_FALSE(CurrentDirectory('Q').has_value());
}

TEST_F(DosDriveTable, WorkingDirectoryOutsideEveryDriveFails) {
  MakeHostDir("a");
  MakeHostDir("b");
  // Drive a and directory b are siblings, so no DOS path could name the start directory. The
  // message has to give the host path.
  const veldo::Outcome outside = InitDrivesFrom("C:=" + root_ + "/a", Host("b"));
  EXPECT_FALSE(outside.ok());
  EXPECT_NE(outside.message().find(Host("b")), std::string::npos) << outside.message();
  // A prefix that is not a whole component does not hold the directory.
  MakeHostDir("ab");
  EXPECT_FALSE(InitDrivesFrom("C:=" + root_ + "/a", Host("ab")).ok());
}

// Without VELDO_DRIVES: C: is the home directory and D: the host root, or the single
// C: = "/" when the home cannot be a drive.
TEST_F(DosDriveTable, DefaultMapFollowsTheHomeDirectory) {
  MakeHostDir("home/me");
  MakeHostFile("plain");
  std::filesystem::create_directory_symlink(Host("home/me"), Host("link"));
  struct HomeCase {
    std::string home;
    std::map<char, std::string> roots;
  };
  const HomeCase cases[] = {
      {Host("home/me"), {{'C', Host("home/me")}, {'D', "/"}}},
      {Host("home/me/"), {{'C', Host("home/me")}, {'D', "/"}}},
      {Host("link"), {{'C', Host("home/me")}, {'D', "/"}}},  // canonical, as the cwd is compared
      {"", {{'C', "/"}}},                                    // HOME unset
      {"/", {{'C', "/"}}},
      {"///", {{'C', "/"}}},
      {Host("plain"), {{'C', "/"}}},  // not a directory
      {Host("gone"), {{'C', "/"}}},
      {"home/me", {{'C', "/"}}},  // not absolute
  };
  for (const HomeCase& c : cases) {
    std::map<char, std::string> roots;
    // Reduces the drives to letter and root, so that one comparison also catches a missing or an
    // extra drive.
    for (const auto& [letter, drive] : DefaultDrives(c.home)) roots[letter] = drive.root;
    EXPECT_EQ(roots, c.roots) << "HOME=" << c.home;
  }
}

TEST_F(DosDriveTable, DefaultMapPutsTheStartDirectoryOnTheLongestRoot) {
  MakeHostDir("home/me/Proj");
  MakeHostDir("elsewhere");
  // The DOS path of a host directory on D: (= "/").
  auto on_d = [](std::string host) {
    for (char& ch : host)
      if (ch == '/') ch = '\\';
    // Adds the letter to the converted path: /tmp/x becomes D:\tmp\x.
    return "D:" + host;
  };
  // Under the home directory: C:, with D: at its root.
  ASSERT_TRUE(Succeeded(InitDrivesFrom("", Host("home/me/Proj"), Host("home/me"))));
  EXPECT_EQ(CurrentDirectoryFull(), "C:\\Proj");
  EXPECT_EQ(CurrentDirectoryFull('D'), "D:\\");
  // Only D: can name this directory, while the next path lies under both roots and goes to C:, the
  // longer one.
  EXPECT_EQ(ToDosPath(Host("elsewhere")).value(), on_d(Host("elsewhere")));
  EXPECT_EQ(ToDosPath(Host("home/me/Proj")).value(), "C:\\Proj");
  // Elsewhere: D:, the whole host path.
  ASSERT_TRUE(Succeeded(InitDrivesFrom("  ", Host("elsewhere"), Host("home/me"))));
  EXPECT_EQ(CurrentDrive(), 'D');
  EXPECT_EQ(CurrentDirectoryFull(), on_d(Host("elsewhere")));
  EXPECT_EQ(HostCwd(), Host("elsewhere"));
  // The home directory itself is C:'s root.
  ASSERT_TRUE(Succeeded(InitDrivesFrom("", Host("home/me"), Host("home/me"))));
  EXPECT_EQ(CurrentDirectoryFull(), "C:\\");
  // Without a usable home everything is on C: = "/".
  ASSERT_TRUE(Succeeded(InitDrivesFrom("", Host("home/me/Proj"), "/")));
  // Dropping the first character replaces the letter: D:\tmp\x becomes C:\tmp\x, as C: now has the
  // host root.
  EXPECT_EQ(CurrentDirectoryFull(), "C" + on_d(Host("home/me/Proj")).substr(1));
  EXPECT_FALSE(CurrentDirectory('D').has_value());
  // A map that is set wins over the home directory.
  ASSERT_TRUE(Succeeded(InitDrivesFrom("E:=" + root_, Host("home/me"), Host("home/me"))));
  EXPECT_EQ(CurrentDirectoryFull(), "E:\\home\\me");
  EXPECT_FALSE(CurrentDirectory('C').has_value());
}

// InitDrives reads HOME: set, unset, the root and a file.
TEST_F(DosDriveTable, InitDrivesTakesTheDefaultFromHome) {
  MakeHostDir("home");
  MakeHostFile("file");
  const char* saved_map = std::getenv("VELDO_DRIVES");
  const char* saved_home = std::getenv("HOME");
  // Copies the values before the environment is changed, because the pointers from getenv need not
  // stay valid after setenv or unsetenv.
  const std::string keep_map = saved_map ? saved_map : "", keep_home = saved_home ? saved_home : "";
  unsetenv("VELDO_DRIVES");
  ASSERT_EQ(chdir(Host("home").c_str()), 0);
  struct Case {
    const char* home;  // nullptr: unset
    // Null marks the cases that fall back to a single C: on the host root. Their DOS directory
    // depends on where the temporary directory is, so only the table is checked.
    const char* expected_cwd;
  };
  const std::string home = Host("home"), file = Host("file");
  const Case cases[] = {{home.c_str(), "C:\\"}, {nullptr, nullptr}, {"/", nullptr}, {file.c_str(), nullptr}};
  for (const Case& c : cases) {
    if (c.home) {
      setenv("HOME", c.home, 1);
    } else {
      unsetenv("HOME");
    }
    ASSERT_TRUE(Succeeded(InitDrives())) << (c.home ? c.home : "(unset)");
    if (c.expected_cwd) {
      EXPECT_EQ(CurrentDirectoryFull(), c.expected_cwd);
      EXPECT_EQ(DriveState().drives.at('D').root, "/");
    } else {
      EXPECT_EQ(CurrentDrive(), 'C') << (c.home ? c.home : "(unset)");
      EXPECT_EQ(DriveState().drives.size(), 1u);
      EXPECT_EQ(DriveState().drives.at('C').root, "/");
    }
  }
  // No else branch is needed here: the variable was removed above and the loop does not set it.
  // HOME does need one, since the last case leaves it set.
  if (saved_map) setenv("VELDO_DRIVES", keep_map.c_str(), 1);
  if (saved_home) {
    setenv("HOME", keep_home.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

TEST_F(DosDriveTable, ProbeAndFloppies) {
  MakeHostDir("a");
  // B: points at a directory that was not made. The map is still accepted, and the gap shows only
  // when the drive is probed.
  ASSERT_TRUE(Succeeded(InitDrivesFrom("A:=" + root_ + "/a;B:=" + root_ + "/gone;C:=" + root_, root_)));
  EXPECT_EQ(ProbeDrive('A'), DriveStatus::Ready);
  EXPECT_EQ(ProbeDrive('b'), DriveStatus::NotReady);
  EXPECT_EQ(ProbeDrive('Z'), DriveStatus::Absent);
  // Counts A: and B: as mapped, ready or not: B: is NotReady above and still makes the count 2.
  EXPECT_EQ(FloppyCount(), 2);
  ASSERT_TRUE(Succeeded(InitDrivesFrom("C:=" + root_, root_)));
  EXPECT_EQ(FloppyCount(), 0);
}

}  // namespace
}  // namespace dos
