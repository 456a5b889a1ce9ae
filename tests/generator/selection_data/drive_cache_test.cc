/*
 * Checks that a list of drive names survives in a small text file and that the ready drives are
 * found in letter order. The reading tests put raw bytes on a test drive, read them through the
 * DOS path C:\drives and compare the names that come out. TestDrive has to exist before those
 * calls, because it supplies the drives their paths refer to.
 */
#include "generator/selection_data/drive_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_drive.h"

namespace veldo {
namespace {

using testing::TestDrive;
using Drives = std::vector<std::string>;

TEST(DriveCache, ListsDrivesInFileOrderUsingOnlyTheFirstCharacter) {
  TestDrive drives;
  drives.Put("drives", testing::CrLfLines({"D:", "C: anything after the letter", "a"}));
  auto read = ReadDriveCache("C:\\drives");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, (Drives{"D:", "C:", "A:"}));
}

TEST(DriveCache, GarbageEmptyAndOverlongLinesNameNoDrives) {
  TestDrive drives;
  std::string bytes = testing::CrLfLines({"", "\x01\x02\xff", "1:"});
  // The length 6 is passed because the text starts with NUL bytes: built from the pointer alone,
  // the string would stop at the first one and be empty.
  bytes += std::string("\0\0Z:\r\n", 6);
  bytes += "E" + std::string(700, 'F') + "\r\n";  // one line, not three
  bytes += "\r\n\n\x1a" "G:";                      // Ctrl-Z is no end in binary mode
  drives.Put("drives", bytes);
  auto read = ReadDriveCache("C:\\drives");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, (Drives{"E:"}));
}

TEST(DriveCache, KeepsAtMostTwentyDrives) {
  TestDrive drives;
  std::string bytes;
  for (char c = 'A'; c <= 'Z'; ++c) bytes += std::string{c, ':', '\r', '\n'};
  drives.Put("drives", bytes);
  auto read = ReadDriveCache("C:\\drives");
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), kMaxDrives);
  // Of the 26 lines written, the first 20 are kept, and T is the 20th letter.
  EXPECT_EQ(read->back(), "T:");
}

TEST(DriveCache, MissingFileIsNoCache) {
  TestDrive drives;
  EXPECT_FALSE(ReadDriveCache("C:\\drives").has_value());
}

TEST(DriveCache, WritesOneCrLfLinePerDriveAndReadsItBack) {
  TestDrive drives;
  ASSERT_TRUE(WriteDriveCache(DriveCachePath("C:\\"), {"C:", "E:"}));
  EXPECT_EQ(drives.Get("drives"), "C:\r\nE:\r\n");
  EXPECT_EQ(ReadDriveCache("C:\\drives"), (Drives{"C:", "E:"}));
}

TEST(DriveProbe, FindsTheReadyDrivesOfAToSInOrder) {
  // D: is mapped to a directory that is not there (not ready); T: is ready but beyond
  // the probed letters.
  TestDrive drives({.drives = "C:=c;D:=gone;E:=e;T:=t", .cwd = "c"});
  std::filesystem::remove(drives.Host("gone"));
  std::vector<int> probed;
  Drives found = FindReadyDrives([&](int n) { probed.push_back(n); });
  EXPECT_EQ(found, (Drives{"C:", "E:"}));
  // The callback runs for drives that are not ready too: 19 calls, numbered 1 for A to 19 for S,
  // though two drives are found.
  ASSERT_EQ(probed.size(), 19u);
  EXPECT_EQ(probed.front(), 1);
  EXPECT_EQ(probed.back(), 19);
}

}  // namespace
}  // namespace veldo
