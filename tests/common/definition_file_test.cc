/*
 * Checks how language definition files are read and written, using files put on a test drive. Such
 * a file has eleven definition lines followed by help text. ReadDefinitionFile cuts an overlong
 * line and drops the rest, while ReadDefinitionLinesForReset carries the rest over as a further
 * line, so the two give different results for the same bytes. The write tests compare the exact
 * bytes left on the drive, including after a failed write.
 */
#include "common/definition_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dos/file.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

using testing::CrLfLines;
using testing::TestDrive;

// Going from a line to its field and back must give the same line, which also rules out two lines
// sharing a field. A map that changed nothing would pass the loop as well, so three fixed pairs
// pin the real order.
TEST(DefinitionFileLinesTest, FileLineToFieldMapsAreInverse) {
  for (int line = 0; line < kDefinitionLineCount; ++line) {
    EXPECT_EQ(kFieldDefinitionLine[kDefinitionLineField[line]], line);
  }
  EXPECT_EQ(kDefinitionLineField[kDefTargetExt], 9);
  EXPECT_EQ(kDefinitionLineField[kDefDepExt], 10);
  EXPECT_EQ(kDefinitionLineField[kDefCompileOnlyCmd], 1);
}

// The empty eighth line must keep its place, or the flags after it would move up. Help starts at
// the twelfth line, and its last line counts even without a line end.
TEST(ReadDefinitionFileTest, SplitsDefinitionAndHelpLines) {
  TestDrive drive;
  drive.Put("LANG1.VF", CrLfLines({"cl", "obj", "c", "cl /c", "/AS", "/AM", "/AL", "", "/Zi",
                                   "-W3", "-Ox", "Help one", "Help two"}) +
                            "last without end");
  auto file = ReadDefinitionFile("C:\\LANG1.VF");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->lines[kDefCompileCmd], "cl");
  EXPECT_EQ(file->lines[kDefDepExt], "c");
  EXPECT_EQ(file->lines[kDefNodebug], "");
  EXPECT_EQ(file->lines[kDefFlags2], "-Ox");
  EXPECT_EQ(file->help, (std::vector<std::string>{"Help one", "Help two", "last without end"}));

  // The limit counts definition lines too: 12 leaves room for 11 of them and one help line. The
  // lower-case path finds the same file.
  auto limited = ReadDefinitionFile("c:\\lang1.vf", 12);
  ASSERT_TRUE(limited);
  EXPECT_EQ(limited->help, std::vector<std::string>{"Help one"});

  EXPECT_FALSE(ReadDefinitionFile("C:\\MISSING.VF"));
}

TEST(ReadDefinitionFileTest, BadLinesNeverShiftOrOverflow) {
  TestDrive drive;
  std::string overlong(100, 'x');
  // The length 5 is needed to get the zero byte and "cd" into the string. The reader ends the
  // line's text at the zero byte but still finds the next line in its place.
  std::string zero("ab\0cd", 5);
  std::string binary = "\x01\xff\x80\x7f";
  drive.Put("LANG2.VF", CrLfLines({overlong, zero, binary, "cc"}));
  auto file = ReadDefinitionFile("C:\\LANG2.VF");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->lines[0], std::string(kDefinitionLineWidth, 'x'));
  EXPECT_EQ(file->lines[1], "ab");
  EXPECT_EQ(file->lines[2], binary);
  EXPECT_EQ(file->lines[3], "cc");

  // No line ends at all: one line, cut.
  drive.Put("LANG3.VF", std::string(5000, 'y'));
  auto blob = ReadDefinitionFile("C:\\LANG3.VF");
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->lines[0].size(), kDefinitionLineWidth);
  EXPECT_EQ(blob->lines[1], "");
  EXPECT_TRUE(blob->help.empty());
}

// A failed read returns an empty list, just what the empty file case expects, so the EXPECT_TRUE
// is what tells the two apart.
std::vector<std::string> ResetLines(const TestDrive& drive, std::string_view bytes) {
  drive.Put("LIB.VF", bytes);
  auto lines = ReadDefinitionLinesForReset("C:\\LIB.VF");
  EXPECT_TRUE(lines);
  return lines ? *lines : std::vector<std::string>{};
}

TEST(ReadDefinitionLinesForResetTest, CutsAfterThirtyCharacters) {
  TestDrive drive;
  const std::string first35 = "abcdefghijklmnopqrstuvwxyz0123456789";  // 36
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> want;
  };
  const std::string thirty(30, 't');
  // A piece ends at a line end or after 30 characters, whichever comes first. A line of exactly 30
  // is therefore complete before its line end, which then yields an empty piece. Without line
  // ends, 350 characters give 11 pieces, 330 characters, and the last 20 are dropped.
  std::vector<Case> cases = {
      {"35-character first line shifts the rest",
       CrLfLines({first35.substr(0, 35), "obj", "c"}),
       {first35.substr(0, 30), first35.substr(30, 5), "obj", "c"}},
      {"exactly 30 characters give an extra empty line",
       CrLfLines({thirty, "obj"}),
       {thirty, "", "obj"}},
      {"three lines", CrLfLines({"cl", "obj", "c"}), {"cl", "obj", "c"}},
      {"last line without a line end is ignored",
       CrLfLines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) + "11",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {"stops after eleven lines",
       CrLfLines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "help"}),
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
      {"no line ends: 30-character pieces, the rest ignored",
       std::string(350, 'z'),
       std::vector<std::string>(11, std::string(30, 'z'))},
      {"zero byte ends the text", std::string("ab\0cd\r\nx\r\n", 10), {"ab", "x"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ResetLines(drive, c.bytes), c.want) << c.what;
  EXPECT_FALSE(ReadDefinitionLinesForReset("C:\\NONE.VF"));
}

TEST(ReadDefinitionHelpTextTest, StartsAfterTheEleventhLineEnd) {
  TestDrive drive;
  drive.Put("LINKER.VF", CrLfLines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                                    "help a", "help b"}) +
                             "tail");
  EXPECT_EQ(ReadDefinitionHelpText("C:\\LINKER.VF"), "help a\nhelp b\ntail");

  // Three line ends are too few to reach the help, which gives an empty text; a missing file gives
  // no value at all.
  drive.Put("SHORT.VF", CrLfLines({"1", "2", "3"}) + "not help");
  EXPECT_EQ(ReadDefinitionHelpText("C:\\SHORT.VF"), "");
  EXPECT_FALSE(ReadDefinitionHelpText("C:\\NONE.VF"));
}

TEST(WriteDefinitionFileTest, WritesTrimmedLinesWithCrLf) {
  TestDrive drive;
  DefinitionFile file;
  file.lines[0] = "  cl \t";
  file.lines[2] = "\tc";
  file.help = {" help ", ""};
  // The final argument 1 adds an empty line after the help: 11 definition lines, 2 help lines and
  // 1 more make the 14 expected.
  ASSERT_TRUE(WriteDefinitionFile("C:\\LANG1.VF", file, 1));
  EXPECT_EQ(drive.Get("LANG1.VF"),
            CrLfLines({"cl", "", "c", "", "", "", "", "", "", "", "", "help", "", ""}));
}

TEST(WriteDefinitionFileTest, RoundTripOfElevenAndNineteenLinesLosesNothing) {
  TestDrive drive;
  std::vector<std::string> lines = {"tcc -c", "obj", "c", "tcc -c -o", "-ms", "-mm", "-ml",
                                    "-v-", "-v", "-w", "-O"};
  for (int i = 0; i < kDefinitionHelpLines; ++i)
    lines.push_back("  help line " + std::to_string(i) + "\t");
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  drive.Put("LANG1.VF", bytes);

  auto file = ReadDefinitionFile("C:\\LANG1.VF");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->help.size(), static_cast<size_t>(kDefinitionHelpLines));
  ASSERT_TRUE(WriteDefinitionFile("C:\\LANG1.VF", *file));

  std::string want = CrLfLines({"tcc -c", "obj", "c", "tcc -c -o", "-ms", "-mm", "-ml", "-v-",
                                "-v", "-w", "-O"});
  // The blanks and tab around the help lines are gone after the round trip, since writing trims
  // them. With no third argument, no empty line follows.
  for (int i = 0; i < kDefinitionHelpLines; ++i) want += "help line " + std::to_string(i) + "\r\n";
  EXPECT_EQ(drive.Get("LANG1.VF"), want);
}

TEST(WriteDefinitionFileTest, FailedWriteLeavesTheFileUnchanged) {
  TestDrive drive;
  drive.Put("LANG1.VF", "old\r\n");
  DefinitionFile file;
  file.lines[0] = "new";
  dos::testing::FailWritesAfter(0);
  EXPECT_FALSE(WriteDefinitionFile("C:\\LANG1.VF", file));
  // Cleared here so that the last write can fail for its missing directory alone.
  dos::testing::ClearWriteFailure();
  EXPECT_EQ(drive.Get("LANG1.VF"), "old\r\n");
  EXPECT_FALSE(WriteDefinitionFile("C:\\NO\\SUCH\\DIR\\LANG1.VF", file));
}

}  // namespace
}  // namespace veldo
