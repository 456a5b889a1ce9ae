#include "generator/selection_data/directory_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "generator/selection_data/name_order.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

using testing::TestDrive;
using Entries = std::vector<std::string>;

TEST(DirectoryCache, LinesBecomeEntriesAfterTheCommandEntryCutTo78) {
  TestDrive drives;
  const std::string long_line = "C:\\" + std::string(97, 'L');  // 100 characters
  drives.Put("VELDO/C", testing::CrLfLines({"\\", long_line, "C:\\SRC"}));
  auto list = ReadDirectoryCache(DirectoryCachePath("C:\\VELDO", 'C'));
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->entries, (Entries{std::string(kRereadEntry), "\\", long_line.substr(0, 78), "C:\\SRC"}));
  EXPECT_EQ(list->dir_count(), 4);
  EXPECT_FALSE(list->dirs_full);
}

TEST(DirectoryCache, GarbageEmptyAndOverlongLinesNeverCrash) {
  TestDrive drives;
  std::string bytes = "\r\n\n\r\r\n";
  bytes += std::string("C:\\A\0junk\r\n", 11);
  bytes += std::string(100000, '\xff') + "\n";
  bytes += "C:\\LAST";  // no line end
  drives.Put("C", bytes);
  auto list = ReadDirectoryCache("C:\\C");
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->entries, (Entries{std::string(kRereadEntry), "C:\\A", std::string(78, '\xff'), "C:\\LAST"}));
}

TEST(DirectoryCache, StopsAt748Entries) {
  TestDrive drives;
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += "C:\\D" + std::to_string(i) + "\r\n";
  drives.Put("C", bytes);
  auto list = ReadDirectoryCache("C:\\C");
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->dir_count(), 748);
  EXPECT_EQ(list->entries.back(), "C:\\D746");
}

TEST(DirectoryCache, MissingFileIsNoCacheAndWrittenCacheReadsBack) {
  TestDrive drives;
  EXPECT_FALSE(ReadDirectoryCache("C:\\C").has_value());
  DirectoryList list;
  list.entries = {std::string(kRereadEntry), "\\", "C:\\SRC", "C:\\SRC\\INC"};
  ASSERT_TRUE(WriteDirectoryCache("C:\\C", list));
  EXPECT_EQ(drives.Get("C"), "\\\r\nC:\\SRC\r\nC:\\SRC\\INC\r\n");
  EXPECT_EQ(ReadDirectoryCache("C:\\C")->entries, list.entries);
}

TEST(DirectoryScan, DriveWithoutSubdirectoriesListsCommandAndRoot) {
  TestDrive drives;
  drives.Put("FILE.TXT", "x");
  int entered = 0;
  DirectoryList list = ScanDrive([&](int) { ++entered; });
  EXPECT_EQ(list.entries, (Entries{std::string(kRereadEntry), "\\"}));
  EXPECT_EQ(list.dirs_scanned, 1);
  EXPECT_EQ(entered, 1);
}

TEST(DirectoryScan, WalksDepthFirstAndKeepsEntriesInCaseBlindOrder) {
  TestDrive drives;
  for (const char* d : {"src/inc", "SRC2/b", "Alpha", "src/lib/deep", ".git/objects", "_tmp"}) drives.MakeDir(d);
  drives.Put("src/MAIN.C", "x");
  drives.Put("src/inc/DEFS.H", "x");
  std::vector<int> marks;
  ASSERT_TRUE(dos::ChangeDirectory("C:\\src\\inc"));
  DirectoryList list = ScanDrive([&](int n) { marks.push_back(n); });
  EXPECT_EQ(list.entries,
            (Entries{std::string(kRereadEntry), "\\", "C:\\_tmp", "C:\\Alpha", "C:\\src", "C:\\SRC2",
                     "C:\\SRC2\\b", "C:\\src\\inc", "C:\\src\\lib", "C:\\src\\lib\\deep"}));
  EXPECT_EQ(list.dirs_scanned, 9);  // the root and eight directories; .git is hidden
  EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(list.dirs_full);
  EXPECT_EQ(dos::CurrentDirectoryFull(), "C:\\");
}

// Links back up the tree, to the drive's root and into the process file system end
// the walk nowhere; a link to a real directory gives way to the directory's own name.
TEST(DirectoryScan, LinksNeverLeadTheWalkInCirclesOrIntoVirtualFileSystems) {
  TestDrive drives;
  for (const char* d : {"LOOP/a", "PROJ/SRC", "VELDO"}) drives.MakeDir(d);
  namespace fs = std::filesystem;
  fs::create_directory_symlink("..", drives.Host("LOOP/a/up"));
  fs::create_directory_symlink(".", drives.Host("SELF"));
  fs::create_directory_symlink(drives.Host(""), drives.Host("LOOP/ROOT"));
  fs::create_directory_symlink("/", drives.Host("HOSTROOT"));  // outside every drive
  fs::create_directory_symlink("/proc", drives.Host("PROCLINK"));
  fs::create_directory_symlink("PROJ", drives.Host("APROJ"));  // sorts before PROJ
  fs::create_directory_symlink("NOWHERE", drives.Host("DANGLING"));
  fs::create_directory(drives.Host("OTHER"));
  fs::create_directory_symlink("../PROJ/SRC", drives.Host("OTHER/SRCLINK"));
  DirectoryList list = ScanDrive();
  EXPECT_EQ(list.entries, (Entries{std::string(kRereadEntry), "\\", "C:\\LOOP", "C:\\LOOP\\a", "C:\\OTHER",
                                   "C:\\PROJ", "C:\\PROJ\\SRC", "C:\\VELDO"}));
  EXPECT_FALSE(list.dirs_full);
}

// A link to a directory the walk has not reached by its own path is entered and
// listed under the link's name.
TEST(DirectoryScan, ALinkToADirectoryNotOtherwiseReachedIsWalked) {
  TestDrive drives({.drives = "C:=c;D:=d", .cwd = "c"});
  drives.MakeDir("d/LIBS/INC");
  drives.MakeDir("c/PROJ");
  std::filesystem::create_directory_symlink(drives.Host("d/LIBS"), drives.Host("c/PROJ/LIBS"));
  DirectoryList list = ScanDrive();
  EXPECT_EQ(list.entries,
            (Entries{std::string(kRereadEntry), "\\", "C:\\PROJ", "C:\\PROJ\\LIBS", "C:\\PROJ\\LIBS\\INC"}));
}

TEST(DirectoryScan, ScansTheSelectedDrive) {
  TestDrive drives({.drives = "C:=c;D:=d", .cwd = "c"});
  drives.MakeDir("d/DATA");
  ASSERT_TRUE(dos::SelectDrive('D'));
  DirectoryList list = ScanDrive();
  EXPECT_EQ(list.entries, (Entries{std::string(kRereadEntry), "\\", "D:\\DATA"}));
}

// Three digits make the sort order the same as the number order, which the checks on first and
// last entries rely on.
std::string Numbered(const char* prefix, int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%03d", prefix, i);
  return buf;
}

TEST(DirectoryScan, SevenHundredFortySixDirectoriesFillTheList) {
  struct Case {
    int dirs;
    bool full;
    int dir_count, scanned;
  };
  // 746 directories below the root fill the list although none is lost; the last one
  // stored is not entered. One tree, made smaller from case to case.
  TestDrive drives;
  for (int i = 0; i < 800; ++i) drives.MakeDir(Numbered("D", i));
  int made = 800;
  for (Case c : {Case{800, true, 748, 746}, Case{746, true, 748, 746}, Case{745, false, 747, 746}}) {
    SCOPED_TRACE(c.dirs);
    while (made > c.dirs) std::filesystem::remove(drives.Host(Numbered("D", --made)));
    DirectoryList list = ScanDrive();
    EXPECT_EQ(list.dirs_full, c.full);
    EXPECT_EQ(list.dir_count(), c.dir_count);
    EXPECT_EQ(list.dirs_scanned, c.scanned);
    EXPECT_EQ(list.entries[2], "C:\\D000");
    EXPECT_EQ(list.entries.back(), "C:\\" + Numbered("D", c.dir_count - 3));
  }
}

TEST(DirectoryScan, FullListStopsTheWalkAtEveryLevelAndStaysSorted) {
  TestDrive drives;
  for (int t = 0; t < 10; ++t) {
    for (int s = 0; s < 80; ++s) drives.MakeDir(Numbered("T", t) + "/" + Numbered("s", s));
  }
  DirectoryList list = ScanDrive();
  EXPECT_TRUE(list.dirs_full);
  ASSERT_EQ(list.dir_count(), 748);
  for (size_t i = 2; i + 1 < list.entries.size(); ++i) {
    EXPECT_TRUE(LessNoCase(list.entries[i], list.entries[i + 1])) << list.entries[i];
  }
  // Depth first: T000..T008 with all their subdirectories (9 * 81 = 729), then T009
  // and its first 16; the last one stored is not entered.
  EXPECT_EQ(list.entries.back(), "C:\\T009\\s015");
  EXPECT_EQ(list.dirs_scanned, 1 + 729 + 1 + 15);
}

// A drive with more directories than the list holds: the start directory's branch (its
// parents, itself, below it) is listed all the same, the list stays sorted without a
// name twice; a list that fits is the same with or without the start directory.
TEST(DirectoryScan, FullListHoldsTheStartDirectorysBranch) {
  TestDrive drives;
  for (int t = 0; t < 10; ++t) {
    for (int s = 0; s < 80; ++s) drives.MakeDir(Numbered("T", t) + "/" + Numbered("s", s));
  }
  drives.MakeDir("T009/s079/PROJ/SUB");
  const std::string start = "C:\\T009\\s079\\PROJ";
  DirectoryList plain = ScanDrive();
  ASSERT_TRUE(plain.dirs_full);
  EXPECT_EQ(StartDirectoryIndex(plain, start), -1);  // beyond the limit in walk order

  DirectoryList list = ScanDrive({}, start);
  EXPECT_TRUE(list.dirs_full);
  ASSERT_EQ(list.dir_count(), 748);
  for (size_t i = 2; i + 1 < list.entries.size(); ++i) {
    EXPECT_TRUE(LessNoCase(list.entries[i], list.entries[i + 1])) << list.entries[i];
  }
  for (const char* dir : {"C:\\T009", "C:\\T009\\s079", "C:\\T009\\s079\\PROJ", "C:\\T009\\s079\\PROJ\\SUB"}) {
    EXPECT_NE(std::find(list.entries.begin(), list.entries.end(), dir), list.entries.end()) << dir;
  }
  const int at = StartDirectoryIndex(list, "c:\\t009\\S079\\proj");  // any case
  ASSERT_GT(at, 1);
  EXPECT_EQ(list.entries[static_cast<size_t>(at)], start);
  ApplyRelativePaths(list, start);
  EXPECT_EQ(list.entries[static_cast<size_t>(StartDirectoryIndex(list, start))], kCurrentEntry);

  // Half the trees gone: the list fits and the start directory changes nothing.
  for (int t = 0; t < 5; ++t) std::filesystem::remove_all(drives.Host(Numbered("T", t)));
  DirectoryList fits = ScanDrive({}, start);
  EXPECT_FALSE(fits.dirs_full);
  EXPECT_EQ(fits.entries, ScanDrive().entries);
  EXPECT_EQ(fits.dirs_scanned, ScanDrive().dirs_scanned);
}

TEST(DirectoryScan, DirectoryThatCannotBeEnteredIsPassedOver) {
  TestDrive drives;
  for (const char* d : {"A", "LOCKED/INNER", "Z/SUB"}) drives.MakeDir(d);
  std::filesystem::permissions(drives.root(), std::filesystem::perms::all);
  chmod(drives.Host("LOCKED").c_str(), 0);
  // Permissions bind only an ordinary user: drop to one for the walk when running as root.
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(seteuid(65534), 0);
  }
  DirectoryList list = ScanDrive();
  if (root) {
    ASSERT_EQ(seteuid(0), 0);
  }
  chmod(drives.Host("LOCKED").c_str(), 0755);
  EXPECT_EQ(list.entries, (Entries{std::string(kRereadEntry), "\\", "C:\\A", "C:\\Z", "C:\\Z\\SUB"}));
}

TEST(RelativePaths, EntriesBelowTheStartDirectoryBecomeRelative) {
  struct Case {
    const char* start;
    Entries before, after;
  };
  // C:\SRCX starts with the same letters as C:\SRC but is not below it, and D:\SRC\INC is on
  // another drive, so both stay whole. With the start directory at the root, "\" stays as it is
  // and no entry becomes CURRENT.
  const Case cases[] = {
      {"C:\\SRC",
       {"\\", "C:\\LIB", "C:\\SRC", "C:\\SRC\\INC", "C:\\SRC\\LIB\\X", "C:\\SRCX", "D:\\SRC\\INC"},
       {"\\", "C:\\LIB", "CURRENT", "INC", "LIB\\X", "C:\\SRCX", "D:\\SRC\\INC"}},
      // A deeper start directory keeps the whole rest of the path.
      {"C:\\WORK\\PROJ", {"\\", "C:\\WORK", "C:\\WORK\\PROJ", "C:\\WORK\\PROJ\\SUB\\X"}, {"\\", "C:\\WORK", "CURRENT", "SUB\\X"}},
      // Letters compare without regard to case.
      {"C:\\src", {"\\", "C:\\SRC", "C:\\SRC\\INC"}, {"\\", "CURRENT", "INC"}},
      // The start directory at the root.
      {"C:\\", {"\\", "C:\\A", "C:\\A\\B"}, {"\\", "A", "A\\B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    DirectoryList list;
    list.entries = {std::string(kRereadEntry)};
    list.entries.insert(list.entries.end(), c.before.begin(), c.before.end());
    ApplyRelativePaths(list, c.start);
    Entries expected = {std::string(kRereadEntry)};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(list.entries, expected);
  }
}

TEST(RelativePaths, EntriesNameTheDirectoryToOpen) {
  struct Case {
    const char* entry;
    bool relative;
    const char* path;
  };
  // CURRENT comes back as it is, and only in capitals: "current" is taken as an ordinary directory
  // name and joined to the start directory. A leading backslash or a drive marks an entry as not
  // relative.
  for (Case c : {Case{"\\", false, "\\"}, Case{"C:\\SRC\\LIB", false, "C:\\SRC\\LIB"},
                 Case{"CURRENT", true, "CURRENT"}, Case{"INC", true, "C:\\SRC\\INC"},
                 Case{"LIB\\X", true, "C:\\SRC\\LIB\\X"}, Case{"current", true, "C:\\SRC\\current"}}) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(IsRelativeEntry(c.entry), c.relative);
    EXPECT_EQ(DirectoryPathOf(c.entry, "C:\\SRC"), c.path);
  }
}

}  // namespace
}  // namespace veldo
