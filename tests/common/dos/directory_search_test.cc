/*
 * Checks DOS-style file searching: first the wildcard rules on plain strings, then FindFiles on a
 * temporary drive. The listing tests compare whole name lists in order, so they cover sorting and
 * host spelling as well as which entries are selected. Attributes passed to FindFiles add hidden
 * entries or directories to the ordinary files; they do not replace them.
 */
#include "common/dos/directory_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "temp_drive.h"

namespace dos {
namespace {

TEST(DosWildcards, DosSemantics) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "MAIN.C", true},
      {"*.*", "MAKEFILE", true},
      {"*.*", "arch.tar.gz", true},
      {"*", "MAKEFILE", true},
      {"*", "MAIN.C", false},  // '*' stops at the point
      {"*.", "MAKEFILE", true},
      {"*.", "MAIN.C", false},
      {"*.C", "main.c", true},
      {"*.c", "MAIN.CPP", false},
      {"*.C*", "MAIN.CPP", true},
      {"MAIN?.C", "MAIN1.C", true},
      {"MAIN?.C", "MAIN.C", true},  // a trailing '?' also matches nothing
      {"MAIN?.C", "MAIN12.C", false},
      {"M?IN.C", "MIN.C", false},
      {"SAMPLE*.*", "sample3.asm", true},
      {"SAMPLE*.*", "SAMPL.C", false},
      {"*.LR?", "PROG.LRS", true},
      {"*.LR?", "PROG.LR", true},
      {"*.LRS", "LRS", false},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.tar.gz", "a.tar.gz", true},  // long names split at their last point
      {"*.gz", "a.tar.gz", true},
      {"a.*", "a.tar.gz", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

using DosSearch = test::TempDrive;

std::vector<std::string> Names(const std::vector<DirEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

TEST_F(DosSearch, AttributesSelectHiddenAndDirectoryEntries) {
  MakeHostFile("b.c", "12345");
  MakeHostFile("A.H");
  MakeHostFile(".hidden");
  MakeHostFile("ReadMe");
  MakeHostDir("Sub");
  MakeHostDir("Sub/Inner");
  MakeHostFile("Sub/x.c");
  chmod(Host("ReadMe").c_str(), 0444);

  // Upper-case names sort before lower-case ones, so "b.c" comes last. The checks by index below
  // depend on this order: files[1] is the read-only ReadMe and files[2] the five bytes of b.c.
  EXPECT_EQ(Names(FindFiles("*.*", 0)), (std::vector<std::string>{"A.H", "ReadMe", "b.c"}));
  EXPECT_EQ(Names(FindFiles("*.*", kAttrDirectory)), (std::vector<std::string>{"A.H", "ReadMe", "Sub", "b.c"}));
  EXPECT_EQ(Names(FindFiles("C:\\*.*", kAttrHidden | kAttrDirectory)),
            (std::vector<std::string>{".hidden", "A.H", "ReadMe", "Sub", "b.c"}));
  EXPECT_EQ(Names(FindFiles("*.C", 0)), std::vector<std::string>{"b.c"});

  auto files = FindFiles("*.*", 0);
  EXPECT_EQ(files[0].attrib, 0);
  EXPECT_EQ(files[1].attrib, kAttrReadOnly);
  EXPECT_EQ(files[2].size, 5u);
  EXPECT_NE(files[2].date, 0);

  // A subdirectory lists "." and ".." first when directories are asked for.
  auto sub = FindFiles("sub\\*.*", kAttrDirectory);
  EXPECT_EQ(Names(sub), (std::vector<std::string>{".", "..", "Inner", "x.c"}));
  EXPECT_EQ(sub[0].attrib & kAttrDirectory, kAttrDirectory);
  EXPECT_EQ(Names(FindFiles("SUB\\*.*", 0)), std::vector<std::string>{"x.c"});
  ASSERT_TRUE(ChangeDirectory("SUB"));
  EXPECT_EQ(Names(FindFiles("*.*", kAttrDirectory)), (std::vector<std::string>{".", "..", "Inner", "x.c"}));
  // Without a wildcard the path names the directory itself, so the result is its own entry in the
  // host's spelling, not its contents.
  EXPECT_EQ(Names(FindFiles("C:\\SUB", kAttrDirectory)), std::vector<std::string>{"Sub"});
}

// A search that cannot succeed gives an empty list. The third case searches an existing but empty
// drive, and the last has no name after the root to look for.
TEST_F(DosSearch, NothingForMissingDirectoriesOrUnmappedDrives) {
  EXPECT_TRUE(FindFiles("NONE\\*.*", kAttrDirectory).empty());
  EXPECT_TRUE(FindFiles("Q:\\*.*", 0).empty());
  EXPECT_TRUE(FindFiles("*.*", 0).empty());
  EXPECT_TRUE(FindFiles("C:\\", kAttrDirectory).empty());
}

TEST_F(DosSearch, TemporaryFileOfAnOpenWriteStaysOutOfTheListing) {
  MakeHostFile("OUT.TXT", "old");
  // The file must still be open when the search runs, since the temporary file belongs to the
  // unfinished write.
  File f = File::Open("OUT.TXT", OpenMode::Write, FileKind::Text);
  ASSERT_TRUE(f);
  EXPECT_EQ(Names(FindFiles("*.*", kAttrDirectory)), std::vector<std::string>{"OUT.TXT"});
}

}  // namespace
}  // namespace dos
