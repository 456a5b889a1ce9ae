// Opening and listing by a known host path, and text-mode writes longer than one translation block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "common/dos/file.h"
#include "temp_drive.h"

namespace dos {
namespace {

using DosFileHost = test::TempDrive;

TEST_F(DosFileHost, OpenHostReadsTheNamedFileInEitherMode) {
  // Two names that differ only in case: the host path names exactly one of them.
  MakeHostFile("Mixed.h", "upper\r\nline\x1A" "after");
  MakeHostFile("mixed.h", "lower");
  File f = File::OpenHost(Host("Mixed.h"), FileKind::Binary);
  ASSERT_TRUE(f);
  EXPECT_EQ(f.ReadAll(), std::string("upper\r\nline\x1A" "after"));
  EXPECT_TRUE(f.Close());

  f = File::OpenHost(Host("Mixed.h"), FileKind::Text);
  ASSERT_TRUE(f);
  std::string line;
  ASSERT_TRUE(f.Gets(&line, 80));
  EXPECT_EQ(line, "upper\n");
  char buf[64];
  EXPECT_EQ(std::string(buf, f.Read(buf, sizeof buf)), "line");
  EXPECT_FALSE(f.Failed());

  // Its buffer moves with it.
  File moved = File::OpenHost(Host("mixed.h"), FileKind::Binary);
  File target;
  target = std::move(moved);
  EXPECT_FALSE(moved);
  EXPECT_EQ(target.ReadAll(), "lower");
}

TEST_F(DosFileHost, OpenHostFailsForAMissingFileAndADirectoryFailsItsRead) {
  EXPECT_FALSE(File::OpenHost(Host("none.h"), FileKind::Binary));
  EXPECT_FALSE(File::OpenHost(Host("none/x.h"), FileKind::Binary));
  MakeHostDir("INC");
  File dir = File::OpenHost(Host("INC"), FileKind::Binary);
  if (dir) {
    char buf[16];
    EXPECT_EQ(dir.Read(buf, sizeof buf), 0u);
    EXPECT_TRUE(dir.Failed());
  }
}

TEST_F(DosFileHost, HostListingTellsDirectoriesAndFollowsLinks) {
  MakeHostFile("a.h");
  MakeHostFile(".hidden");
  MakeHostDir("Sub");
  ASSERT_EQ(symlink("Sub", Host("to_dir").c_str()), 0);
  ASSERT_EQ(symlink("a.h", Host("to_file").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", Host("dangling").c_str()), 0);
  std::vector<HostEntry> entries;
  ASSERT_TRUE(ListHostDirectory(root_, &entries));
  std::map<std::string, bool> kinds;
  for (const HostEntry& e : entries) kinds[e.name] = e.is_dir;
  const std::map<std::string, bool> expected = {
      {".hidden", false}, {"Sub", true}, {"a.h", false}, {"to_dir", true}, {"to_file", false}};
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(entries.size(), expected.size());
  EXPECT_FALSE(ListHostDirectory(Host("none"), &entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(ListHostDirectory(Host("a.h"), &entries));
}

TEST_F(DosFileHost, TextWritesOfManyBlocksTranslateEveryLineEnd) {
  // Only line feeds (each doubles), long lines, a line end on every block boundary the
  // translation could pick, and a text without any.
  std::string long_lines;
  for (int i = 0; i < 3000; ++i) long_lines += std::string(static_cast<size_t>(i % 97), 'a' + i % 26) + "\n";
  const std::string cases[] = {std::string(70000, '\n'), long_lines, std::string(100000, 'x'),
                               std::string(16383, 'y') + "\n" + std::string(16384, 'z') + "\n\n"};
  for (const std::string& text : cases) {
    ASSERT_TRUE(WriteWholeFile("BIG.TXT", FileKind::Text, text));
    std::string expected;
    for (char c : text) {
      if (c == '\n') expected += '\r';
      expected += c;
    }
    ASSERT_EQ(HostBytes("BIG.TXT"), expected) << text.size();
    std::string back;
    ASSERT_TRUE(ReadWholeFile("BIG.TXT", FileKind::Text, &back));
    EXPECT_EQ(back, text);
  }
}

}  // namespace
}  // namespace dos
