#include "common/lastmacs_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_drive.h"

namespace veldo {
namespace {

using testing::CrLfLines;
using testing::TestDrive;

// The reading rules, line by line into slot 0: the line end goes, the text stays as
// it is (blanks too), a zero byte and the 40th character end it, and the 100-byte line
// buffer gives the rest of a longer line as the next macro.
TEST(LastmacsFileTest, ReadTakesEachLineAsItsMacro) {
  TestDrive drive;
  const std::string long_line = std::string(99, 'x') + std::string(45, 'y');
  drive.Put("LASTMACS.VF", CrLfLines({" cl /c\t", "", std::string("ab\0cd", 5),
                                      std::string(40, 'a') + "bbb", long_line, "last"}) +
                               "\x1a after the end");
  auto read = ReadLastmacsFile("C:\\lastmacs.vf");
  ASSERT_TRUE(read);
  const SlotMacros& lang1 = (*read)[0];
  EXPECT_EQ(lang1[0], " cl /c\t");
  EXPECT_EQ(lang1[1], "");
  EXPECT_EQ(lang1[2], "ab");
  EXPECT_EQ(lang1[3], std::string(40, 'a'));
  EXPECT_EQ(lang1[4], std::string(40, 'x'));
  EXPECT_EQ(lang1[5], std::string(40, 'y'));
  EXPECT_EQ(lang1[6], "last");
  for (int f = 7; f < kMacroFieldCount; ++f) EXPECT_EQ(lang1[f], "") << f;
  for (int s = 1; s < kToolSlotCount; ++s)
    for (const std::string& field : (*read)[s]) EXPECT_EQ(field, "") << s;

  EXPECT_FALSE(ReadLastmacsFile("C:\\NONE.VF"));
}

// Slot by slot, field by field, CR LF after each; what is written reads back, and a
// 56th line is never read.
TEST(LastmacsFileTest, WrittenFileHoldsFiftyFiveLinesInSlotAndFieldOrder) {
  TestDrive drive;
  ToolMacros macros;
  for (int s = 0; s < kToolSlotCount; ++s)
    for (int f = 0; f < kMacroFieldCount; ++f) macros[s][f] = "s" + std::to_string(s) + "f" + std::to_string(f);
  macros[kLinkerSlot][FieldIndex(MacroField::dep_ext)] = "";
  ASSERT_TRUE(WriteLastmacsFile("C:\\LASTMACS.VF", macros));

  std::string want, text;
  for (const SlotMacros& slot : macros) {
    for (const std::string& field : slot) {
      want += field + "\r\n";
      text += field + "\n";
    }
  }
  EXPECT_EQ(drive.Get("LASTMACS.VF"), want);
  EXPECT_EQ(LastmacsText(macros), text);

  drive.Put("LASTMACS.VF", want + "extra\r\n");
  auto read = ReadLastmacsFile("C:\\LASTMACS.VF");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, macros);
}

}  // namespace
}  // namespace veldo
