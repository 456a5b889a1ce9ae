/*
 * Checks the table of tool macros, five slots of eleven fields, on its way between memory,
 * LASTMACS.VF and the setup record. Loading fills the table line by line; saving trims the fields
 * in place and writes them back; a reset refills one slot from that slot's own definition file and
 * then saves. All three copy the dependency extensions of the first three slots into the setup. A
 * DefinitionPlace decides whether the files lie in the current directory or in the shared one.
 */
#include "generator/definitions/project_macros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dos/file.h"
#include "generator/definitions/definition_path.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

using testing::CrLfLines;
using testing::TestDrive;

// Field 10, the last of a slot. Slots 0, 1 and 2 pass theirs on to source_ext_1, source_ext_2 and
// source_ext_3.
constexpr int kDep = static_cast<int>(MacroField::dep_ext);

DefinitionPlace Global() { return DefinitionPlace{false, "C:\\VELDO", "VF"}; }
DefinitionPlace Local() { return DefinitionPlace{true, "C:\\VELDO", "VF"}; }

// Field text of (slot, field) as the table holds it.
std::string F(const MacroTable& t, int slot, int field) { return t.Get(slot, field); }

TEST(DefinitionFilePathTest, LocalIsRelativeGlobalIsInTheSharedDirectory) {
  EXPECT_EQ(DefinitionFilePath("lang1", Local()), "LANG1.VF");
  EXPECT_EQ(DefinitionFilePath("lastmacs", Global()), "C:\\VELDO\\LASTMACS.VF");
  // A directory that already ends in a backslash gets no second one.
  EXPECT_EQ(DefinitionFilePath("lib", DefinitionPlace{false, "C:\\VELDO\\", "XY"}),
            "C:\\VELDO\\LIB.XY");

  // The extension comes from the setup record, the directory from the caller.
  SetupRecord setup = EmptySetupRecord();
  SetSlot(setup.def_ext, "AB");
  DefinitionPlace place = PlaceOf(setup, false, "D:\\TOOLS");
  EXPECT_EQ(DefinitionFilePath("linker", place), "D:\\TOOLS\\LINKER.AB");
}

TEST(NormaliseMacroTextTest, TrimsControlBytesKeepsHighBytes) {
  struct Case {
    std::string in, want;
  };
  // Only the ends are trimmed, so the blank in "a b" stays. Bytes from 0x7f up are text: compared
  // as signed characters, 0xb0 would count as below a blank and be lost. The third literal is
  // split because a hex escape would otherwise take the following "a" as another digit.
  const Case cases[] = {
      {"   ", ""},
      {" \tcl /c \t\r\n", "cl /c"},
      {"\x01\x1f" "a b" "\x7f", "a b\x7f"},
      {"\xb0\xb1", "\xb0\xb1"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    NormaliseMacroText(&s);
    EXPECT_EQ(s, c.want) << c.in;
  }
}

// The 55 lines of a LASTMACS.VF whose field (s, f) reads "s<slot>f<field>".
std::vector<std::string> NumberedLines() {
  std::vector<std::string> lines;
  for (int s = 0; s < kToolSlotCount; ++s)
    for (int f = 0; f < kMacroFieldCount; ++f)
      lines.push_back("s" + std::to_string(s) + "f" + std::to_string(f));
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

TEST(LoadProjectMacrosTest, FillsSlotsInOrderAndCopiesCodeExtensions) {
  TestDrive drive;
  auto lines = NumberedLines();
  lines[kDep] = "c";
  lines[2 * kMacroFieldCount + kDep] = "asm";
  lines.push_back("line 56 is ignored");
  drive.Put("VELDO/LASTMACS.VF", Join(lines));

  MacroTable table;
  SetupRecord setup = EmptySetupRecord();
  ASSERT_TRUE(LoadProjectMacros(&table, &setup, Global()));
  EXPECT_EQ(F(table, 0, 0), "s0f0");
  EXPECT_EQ(F(table, 3, 4), "s3f4");
  EXPECT_EQ(F(table, 4, 10), "s4f10");
  EXPECT_EQ(SlotText(setup.source_ext_1), "c");
  EXPECT_EQ(SlotText(setup.source_ext_2), "s1f10");
  EXPECT_EQ(SlotText(setup.source_ext_3), "asm");
}

TEST(LoadProjectMacrosTest, ReadingRulesForBadLines) {
  TestDrive drive;
  // A field keeps 40 characters. This line fits into one read, so its 20 b's are dropped and do
  // not spill into the next field.
  const std::string sixty = std::string(40, 'a') + std::string(20, 'b');
  // 99 characters fill one read of the 100-byte buffer; the rest of the line is the
  // next field.
  const std::string long_line = std::string(99, 'x') + std::string(51, 'y');
  // A blank line still uses up a field, which keeps the later ones in place. The explicit length 5
  // carries the bytes behind the NUL into the file, where the NUL ends the text.
  drive.Put("VELDO/LASTMACS.VF",
            CrLfLines({sixty, "   ", " \tcl /c\t ", std::string("ab\0cd", 5), "\x01\xfe\xff",
                       long_line, "after"}));
  MacroTable table;
  SetupRecord setup = EmptySetupRecord();
  ASSERT_TRUE(LoadProjectMacros(&table, &setup, Global()));
  EXPECT_EQ(F(table, 0, 0), std::string(40, 'a'));
  EXPECT_EQ(F(table, 0, 1), "");
  EXPECT_EQ(F(table, 0, 2), "cl /c");
  EXPECT_EQ(F(table, 0, 3), "ab");
  EXPECT_EQ(F(table, 0, 4), "\xfe\xff");
  EXPECT_EQ(F(table, 0, 5), std::string(40, 'x'));
  EXPECT_EQ(F(table, 0, 6), std::string(40, 'y'));
  EXPECT_EQ(F(table, 0, 7), "after");
  EXPECT_EQ(F(table, 0, 8), "");
  EXPECT_EQ(F(table, 4, 10), "");
}

TEST(LoadProjectMacrosTest, FileWithoutLineEndsNeverOverflows) {
  TestDrive drive;
  drive.Put("VELDO/LASTMACS.VF", std::string(500, 'q'));
  MacroTable table;
  SetupRecord setup = EmptySetupRecord();
  ASSERT_TRUE(LoadProjectMacros(&table, &setup, Global()));
  // Reads of 99 bytes split the 500 into five full pieces and a rest of 5. The full ones are cut
  // to 40 characters; the rest becomes field 5 even without a line end.
  for (int f = 0; f < 6; ++f) EXPECT_EQ(F(table, 0, f).size(), f < 5 ? 40u : 5u) << f;
  EXPECT_EQ(F(table, 0, 6), "");
}

TEST(LoadProjectMacrosTest, MissingFileEmptiesEverything) {
  TestDrive drive;
  MacroTable table;
  table.Set(1, 1, "old");
  SetupRecord setup = EmptySetupRecord();
  SetSlot(setup.source_ext_1, "c");
  // A failed load must not leave old values behind, neither in the table nor in the setup's
  // extensions.
  EXPECT_FALSE(LoadProjectMacros(&table, &setup, Global()));
  EXPECT_EQ(F(table, 1, 1), "");
  EXPECT_EQ(SlotText(setup.source_ext_1), "");
}

TEST(LoadProjectMacrosTest, LocalSetupReadsTheCurrentDirectoryOnly) {
  TestDrive drive;
  drive.Put("VELDO/LASTMACS.VF", "global\r\n");
  MacroTable table;
  SetupRecord setup = EmptySetupRecord();
  // A local place does not fall back to the shared file, although that one exists.
  EXPECT_FALSE(LoadProjectMacros(&table, &setup, Local()));
  EXPECT_EQ(F(table, 0, 0), "");

  drive.Put("lastmacs.vf", "local\r\n");
  EXPECT_TRUE(LoadProjectMacros(&table, &setup, Local()));
  EXPECT_EQ(F(table, 0, 0), "local");
  EXPECT_TRUE(LoadProjectMacros(&table, &setup, Global()));
  EXPECT_EQ(F(table, 0, 0), "global");
}

TEST(SaveProjectMacrosTest, WritesFiftyFiveLinesThatReadBackTheSame) {
  TestDrive drive;
  drive.Put("VELDO/LASTMACS.VF", Join(NumberedLines()));
  MacroTable table;
  SetupRecord setup = EmptySetupRecord();
  ASSERT_TRUE(LoadProjectMacros(&table, &setup, Global()));

  // An edit as the macro editor makes it: in place, with blanks around.
  *table.Buffer(0, kDep) = "  cpp \t";
  *table.Buffer(3, 0) = "   ";
  *table.Buffer(4, 8) = std::string(40, '\xb1');
  // Saving trims the caller's table itself, so the edited "  cpp \t" is "cpp" in memory, on disk
  // and in the setup.
  SaveMacrosResult saved = SaveProjectMacros(&table, &setup, Global());
  EXPECT_TRUE(saved.lastmacs_written);
  EXPECT_TRUE(saved.save_setup);
  EXPECT_EQ(F(table, 0, kDep), "cpp");
  EXPECT_EQ(SlotText(setup.source_ext_1), "cpp");

  std::string disk = drive.Get("VELDO/LASTMACS.VF");
  size_t crlf = 0;
  for (size_t p = disk.find("\r\n"); p != std::string::npos; p = disk.find("\r\n", p + 2)) ++crlf;
  // Empty fields are written as empty lines; leaving one out would move each later field up by one
  // when the file is read.
  EXPECT_EQ(crlf, 55u);

  MacroTable back;
  ASSERT_TRUE(ReadLastmacs("C:\\VELDO\\LASTMACS.VF", &back));
  EXPECT_EQ(back.fields, table.fields);
}

TEST(SaveProjectMacrosTest, UnwritableFileIsSilentAndSetupIsStillSaved) {
  TestDrive drive;
  drive.Put("VELDO/LASTMACS.VF", "old\r\n");
  MacroTable table;
  table.Set(0, kDep, " c ");
  SetupRecord setup = EmptySetupRecord();
  dos::testing::FailWritesAfter(3);  // fails in the middle of the file
  SaveMacrosResult saved = SaveProjectMacros(&table, &setup, Global());
  // The failure is set outside the drive object, so it has to be cleared here before other writes
  // follow.
  dos::testing::ClearWriteFailure();
  EXPECT_FALSE(saved.lastmacs_written);
  EXPECT_TRUE(saved.save_setup);
  EXPECT_EQ(F(table, 0, kDep), "c");
  EXPECT_EQ(SlotText(setup.source_ext_1), "c");
  // The old file survives a write that breaks off halfway. Trimming and the copy into the setup do
  // not depend on its success.
  EXPECT_EQ(drive.Get("VELDO/LASTMACS.VF"), "old\r\n");
}

TEST(SaveProjectMacrosTest, LongDependencyExtensionIsCutToTheSetupSlot) {
  TestDrive drive;
  MacroTable table;
  table.Set(2, kDep, std::string(30, 'e'));
  SetupRecord setup = EmptySetupRecord();
  SaveProjectMacros(&table, &setup, Global());
  EXPECT_EQ(SlotText(setup.source_ext_3), std::string(16, 'e'));
  EXPECT_EQ(setup.spare_97[0], 0);  // the byte after the slot is untouched
}

class ResetLanguageMacrosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every field starts with a numbered text, so a value that a reset should have replaced or
    // left alone can be recognised.
    drive_.Put("VELDO/LASTMACS.VF", Join(NumberedLines()));
    ASSERT_TRUE(LoadProjectMacros(&table_, &setup_, Global()));
  }
  ResetResult Reset(int slot, std::string_view definition_bytes) {
    drive_.Put("VELDO/" + std::string(ToolSlotBaseName(slot)) + ".VF", definition_bytes);
    return ResetLanguageMacros(slot, &table_, &setup_, Global());
  }
  TestDrive drive_;
  MacroTable table_;
  SetupRecord setup_ = EmptySetupRecord();
};

TEST_F(ResetLanguageMacrosTest, FillsTheSlotByTheFileLineOrderAndSaves) {
  ResetResult r = Reset(0, CrLfLines({"cl", "obj", "c", "cl /c", "/AS", "/AM", "/AL", "", "/Zi",
                                      "-W3", "-Ox", "help text"}));
  EXPECT_TRUE(r.definition_found);
  EXPECT_TRUE(r.saved.lastmacs_written);
  EXPECT_TRUE(r.saved.save_setup);
  const std::vector<std::string> want = {"cl", "cl /c", "/AS", "/AM", "/AL", "",
                                         "/Zi", "-W3", "-Ox", "obj", "c"};
  for (int f = 0; f < kMacroFieldCount; ++f) EXPECT_EQ(F(table_, 0, f), want[f]) << f;
  EXPECT_EQ(F(table_, 1, 0), "s1f0");  // other slots untouched
  EXPECT_EQ(SlotText(setup_.source_ext_1), "c");

  MacroTable back;
  ASSERT_TRUE(ReadLastmacs("C:\\VELDO\\LASTMACS.VF", &back));
  EXPECT_EQ(back.fields, table_.fields);
}

// A definition line is read in pieces of 30 characters. The remaining "ib123" counts as the second
// line and lands in target_ext, which pushes "obj" and "c" one line further.
TEST_F(ResetLanguageMacrosTest, ThirtyFiveCharacterFirstLineShiftsTheFields) {
  const std::string first = "bcc -c -ml -Ic:\\include -Lc:\\lib123";
  ASSERT_EQ(first.size(), 35u);
  Reset(1, CrLfLines({first, "obj", "c"}));
  EXPECT_EQ(F(table_, 1, static_cast<int>(MacroField::compile_cmd)), first.substr(0, 30));
  EXPECT_EQ(F(table_, 1, static_cast<int>(MacroField::target_ext)), first.substr(30));
  EXPECT_EQ(F(table_, 1, static_cast<int>(MacroField::dep_ext)), "obj");
  EXPECT_EQ(F(table_, 1, static_cast<int>(MacroField::compile_only_cmd)), "c");
}

TEST_F(ResetLanguageMacrosTest, ShortFilesLeaveTheRestEmpty) {
  Reset(2, CrLfLines({"masm", "obj", "asm"}));
  EXPECT_EQ(F(table_, 2, 0), "masm");
  EXPECT_EQ(F(table_, 2, 9), "obj");
  EXPECT_EQ(F(table_, 2, 10), "asm");
  for (int f = 1; f <= 8; ++f) EXPECT_EQ(F(table_, 2, f), "") << f;
  EXPECT_EQ(SlotText(setup_.source_ext_3), "asm");

  Reset(3, CrLfLines({"link", "exe", "obj", "4", "5", "6", "7", "8", "9", "10"}) + "eleven");
  EXPECT_EQ(F(table_, 3, static_cast<int>(MacroField::flags1)), "10");
  EXPECT_EQ(F(table_, 3, static_cast<int>(MacroField::flags2)), "");
}

TEST_F(ResetLanguageMacrosTest, BinaryAndUnendedFilesNeverOverflow) {
  // Eleven fields of 30 need 330 bytes, so 1000 fill them all.
  Reset(4, std::string(1000, '\xdb'));
  for (int f = 0; f < kMacroFieldCount; ++f) EXPECT_EQ(F(table_, 4, f).size(), 30u) << f;
  Reset(4, std::string("\0\0\0\r\n\x01lib\x02\r\n", 12));
  EXPECT_EQ(F(table_, 4, 0), "");
  EXPECT_EQ(F(table_, 4, 9), "lib");
}

TEST_F(ResetLanguageMacrosTest, MissingDefinitionFileEmptiesTheSlotOnly) {
  const std::string before = drive_.Get("VELDO/LASTMACS.VF");
  ResetResult r = ResetLanguageMacros(0, &table_, &setup_, Global());
  EXPECT_FALSE(r.definition_found);
  for (int f = 0; f < kMacroFieldCount; ++f) EXPECT_EQ(F(table_, 0, f), "") << f;
  EXPECT_EQ(F(table_, 1, 0), "s1f0");
  // Without a definition file the slot is emptied in memory only; LASTMACS.VF is not rewritten.
  EXPECT_EQ(drive_.Get("VELDO/LASTMACS.VF"), before);
}

TEST_F(ResetLanguageMacrosTest, LocalSetupUsesTheProjectsDefinitionFile) {
  // Both places hold a LANG1.VF, so the text read tells which one was used. The save goes to the
  // current directory as well.
  drive_.Put("VELDO/LANG1.VF", CrLfLines({"global"}));
  drive_.Put("LANG1.VF", CrLfLines({"local"}));
  ResetLanguageMacros(0, &table_, &setup_, Local());
  EXPECT_EQ(F(table_, 0, 0), "local");
  EXPECT_TRUE(drive_.Has("LASTMACS.VF"));
}

}  // namespace
}  // namespace veldo
