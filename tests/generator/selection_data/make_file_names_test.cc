/*
 * Checks how a written make file is reopened: its text is reduced to the source names it builds,
 * two omit flags and a result that tells whether reading worked. The reader only gathers names;
 * the caller adds them to a PickedFileList, where duplicates are decided. Other tests cover the
 * steps around it, from turning typed text into a file name to deriving output names and resetting
 * the project's state.
 */
#include "generator/selection_data/make_file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/definitions/picked_files.h"
#include "generator/selection_data/project_names.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

using testing::TestDrive;
using Names = std::vector<std::string>;

// Replaces PROJ.VFF and reads it back at once, so one test can call this repeatedly with different
// contents. The file is stored in upper case but opened in lower case, so the lookup has to ignore
// case.
MakeFileNames ReadLines(TestDrive& drives, std::initializer_list<std::string_view> lines) {
  drives.Put("PROJ.VFF", testing::CrLfLines(lines));
  return ReadMakeFileNames("C:\\proj.vff");
}

TEST(ReadMakeFileNames, TakesTheFirstDependencyOfEachActionBlock) {
  TestDrive drives;
  // The name taken is the first word after the colon and blank: "UTIL.OBJ: C:\SRC\UTIL.C
  // <stdio.h>" gives C:\SRC\UTIL.C. The next line with text is that block's command and is passed
  // over, so "CMD: LINE.C" adds nothing.
  MakeFileNames read = ReadLines(drives, {
      "; comment: with a colon",
      "REM MAIN.OBJ: NOT.C",
      "rem",
      "// X.OBJ: NOT2.C",
      "CFLAGS = /AL: x",
      "#endstatements",
      "*OPATH IS C:\\OBJ",
      "MAIN.OBJ: MAIN.C DEFS.H",
      "         $(L1CC) $(L1)  MAIN.C",
      "",
      "UTIL.OBJ: C:\\SRC\\UTIL.C <stdio.h>",
      "",
      "   ",
      "         $(L1CC) CMD: LINE.C",  // the command line, after blank lines
      "REMOTE.OBJ: REMOTE.C",          // REM only as a word is a comment
      "         cc REMOTE.C",
      "MAIN.exe: $(TNAMES)",
      "         $(LNCC) @MAIN.LNK",
      "LAST.OBJ:  LAST.C",
  });
  EXPECT_EQ(read.result, ReopenResult::kDone);
  // The MAIN.exe block depends on a macro, $(TNAMES), and gives no name, yet reading goes on to
  // LAST.C. Names stay in file order.
  EXPECT_EQ(read.names, (Names{"MAIN.C", "C:\\SRC\\UTIL.C", "REMOTE.C", "LAST.C"}));
  EXPECT_FALSE(read.omit_opath);
  EXPECT_TRUE(read.omit_epath);
}

TEST(ReadMakeFileNames, StatementsClearTheOmitFlagsOnlyInExactCase) {
  struct Case {
    std::string_view line;
    bool omit_opath, omit_epath;
  };
  // A flag stays true until its own statement is met, so *EPATH clears omit_epath and leaves
  // omit_opath alone. The lower-case statement and the commented one clear neither.
  for (Case c : {Case{"*EPATH IS C:\\BIN", true, false}, Case{"*OPATH IS C:\\OBJ", false, true},
                 Case{"*opath is C:\\OBJ", true, true}, Case{"; *EPATH IS C:\\BIN", true, true}}) {
    SCOPED_TRACE(c.line);
    TestDrive drives;
    MakeFileNames read = ReadLines(drives, {c.line, "A.OBJ: A.C", "  cc A.C"});
    EXPECT_EQ(read.names, (Names{"A.C"}));
    EXPECT_EQ(read.omit_opath, c.omit_opath);
    EXPECT_EQ(read.omit_epath, c.omit_epath);
  }
}

// The librarian's command goes into a statement line as it stands; a ": " in it must
// not make the statement an action block.
TEST(ReadMakeFileNames, StatementsAreNeverActionBlocks) {
  TestDrive drives;
  MakeFileNames read = ReadLines(drives, {"*BUILD_LIB_RES", "*LCMND IS tlib 5: /C   ", "*TEMPLATE BCC",
                                          "#endstatements", "A.OBJ: A.C", "         $(L1CC) A.C"});
  EXPECT_EQ(read.names, (Names{"A.C"}));
}

TEST(ReadMakeFileNames, EndOfFileEndsTheReadingAnywhere) {
  TestDrive drives;
  // Neither text has a command line after its dependency line; the name already taken is kept when
  // the file ends.
  EXPECT_EQ(ReadLines(drives, {"A.OBJ: A.C", "", "", ""}).names, (Names{"A.C"}));
  EXPECT_EQ(ReadLines(drives, {"A.OBJ: A.C"}).names, (Names{"A.C"}));
  drives.Put("PROJ.VFF", "");
  MakeFileNames empty = ReadMakeFileNames("C:\\PROJ.VFF");
  EXPECT_EQ(empty.result, ReopenResult::kDone);
  EXPECT_TRUE(empty.names.empty());
}

TEST(ReadMakeFileNames, MissingFileIsRefused) {
  TestDrive drives;
  EXPECT_EQ(ReadMakeFileNames("C:\\NONE.VFF").result, ReopenResult::kCannotOpen);
}

TEST(ReadMakeFileNames, FourHundredNinetyNineNamesRefuseTheFile) {
  for (int blocks : {498, 499}) {
    SCOPED_TRACE(blocks);
    TestDrive drives;
    std::string text;
    // Each block gives one name, so the block count is the name count: 498 is accepted, and the
    // 499th makes the reader refuse the file.
    for (int i = 0; i < blocks; ++i) text += "F" + std::to_string(i) + ".OBJ: F" + std::to_string(i) + ".C\r\n  cc\r\n";
    drives.Put("BIG.VFF", text);
    MakeFileNames read = ReadMakeFileNames("C:\\BIG.VFF");
    EXPECT_EQ(read.result, blocks == 498 ? ReopenResult::kDone : ReopenResult::kTooMany);
    if (blocks == 498) {
      EXPECT_EQ(read.names.size(), 498u);
    }
  }
}

TEST(ReadMakeFileNames, LongLinesAreOneLineAndLongNamesAreNotCut) {
  TestDrive drives;
  const std::string long_name = "C:\\" + std::string(128, 'N');  // 131 characters
  const std::string fits = "C:\\" + std::string(127, 'K');       // 130 characters
  MakeFileNames read = ReadLines(drives, {
      // 2000 characters: no part of it may be read as a line of its own.
      "; " + std::string(900, 'x') + " FAKE.OBJ: FAKE.C " + std::string(1000, 'y'),
      "A.OBJ: A.C " + std::string(1000, 'h') + " Z.OBJ: Z.C",
      "  cc A.C " + std::string(800, 'c') + " Q.OBJ: Q.C",
      long_name + ".OBJ: " + long_name,
      "  cc long",
      "K.OBJ: " + fits,
      "  cc K",
  });
  EXPECT_EQ(read.result, ReopenResult::kDone);
  // The 131-character name is left out whole, while the one of 130 comes back complete. Z.OBJ and
  // Q.OBJ stand far inside overlong lines and must not be taken for blocks of their own.
  EXPECT_EQ(read.names, (Names{"A.C", fits}));
}

TEST(ReadMakeFileNames, RepeatedBareNamesAddOnceRepeatedPathsTwice) {
  // With no directory view open, the duplicate test compares bare names only.
  struct Case {
    const char* name;
    size_t picked;
  };
  for (Case c : {Case{"MAIN.C", 1}, Case{"C:\\SRC\\MAIN.C", 2}}) {
    SCOPED_TRACE(c.name);
    TestDrive drives;
    MakeFileNames read = ReadLines(drives, {std::string("A.OBJ: ") + c.name, " cc", std::string("B.OBJ: ") + c.name, " cc"});
    // The reader returns repeats as they stand; dropping them is left to AddPickedFile below.
    ASSERT_EQ(read.names, (Names{c.name, c.name}));
    PickedFileList picked;
    for (const std::string& n : read.names) AddPickedFile(picked, n, ViewedDirectory{});
    EXPECT_EQ(picked.Count(), c.picked);
  }
}

TEST(ReopenFileName, VffOrNoExtension) {
  struct Case {
    const char* typed;
    const char* opened;  // nullptr: refused
  };
  // A point in a directory name does not count as an extension, so C:\MY.DIR\PROJ still gets .vff.
  // A.B.VFF is refused although it ends in .VFF, and an extension already typed keeps its case.
  for (Case c : {Case{"PROJ", "PROJ.vff"}, Case{"  proj  ", "proj.vff"}, Case{"PROJ.MAK", nullptr},
                 Case{"PROJ.VFF", "PROJ.VFF"}, Case{"proj.Vff", "proj.Vff"}, Case{"", nullptr},
                 Case{"   ", nullptr}, Case{"C:\\MY.DIR\\PROJ", "C:\\MY.DIR\\PROJ.vff"},
                 Case{"PROJ.", "PROJ.vff"}, Case{"A.B.VFF", nullptr}}) {
    SCOPED_TRACE(c.typed);
    auto got = ReopenFileName(c.typed);
    if (c.opened == nullptr) {
      EXPECT_FALSE(got.has_value());
    } else {
      EXPECT_EQ(got, std::optional<std::string>(c.opened));
    }
  }
  EXPECT_TRUE(IsCurrentWord(" current "));
  EXPECT_FALSE(IsCurrentWord("CURRENT.VFF"));
}

TEST(ProjectNames, SetMakeFileNameKeepsOutputNamesChoosingFollowsThem) {
  SetupRecord setup = EmptySetupRecord();
  SetSlot(setup.use_def_files, "N");
  NamesState names;
  ChooseMakeFileNameFrom(names, " C:\\SRC\\FOO.C ", setup);
  EXPECT_EQ(names.make_file_path, "C:\\SRC\\FOO.C");
  EXPECT_EQ(names.make_file_name, "FOO.C");
  EXPECT_EQ(names.names.make_name, "FOO");
  EXPECT_EQ(names.names.lint_name, "FOO");
  // Set to something other than the make file's name, so the second choice shows what follows it:
  // make_name goes from FOO to BAR, while MAPOUT stays.
  names.names.map_name = "MAPOUT";
  ChooseMakeFileNameFrom(names, "C:\\SRC\\BAR.C", setup);
  EXPECT_EQ(names.names.make_name, "BAR");
  EXPECT_EQ(names.names.map_name, "MAPOUT");

  // Unlike choosing from a source file, this changes the make file's name but leaves make_name at
  // BAR.
  SetMakeFileName(names, "C:\\PROJ\\OTHER.VFF");
  EXPECT_EQ(names.make_file_name, "OTHER.VFF");
  EXPECT_EQ(names.names.make_name, "BAR");
}

TEST(ProjectNames, ResetForgetsPickedFilesNamesAndOmitFlags) {
  NamesState names;
  names.names = OutputNames{"M", "E", "MAP", "LR", "DEF", "LIBR", "LINT", "CLR"};
  names.make_file_name = "M.C";
  names.make_file_path = "C:\\M.C";
  PickedFileList picked;
  int refreshed = 0;
  // Installed before the first file is added, so that the change is counted as well.
  picked.on_count_changed = [&] { ++refreshed; };
  AddPickedFile(picked, "M.C", ViewedDirectory{});
  OmitFlags flags{true, true};
  ResetProjectState(flags, names, picked);
  EXPECT_FALSE(flags.omit_opath);
  EXPECT_FALSE(flags.omit_epath);
  // The fifth name, DEF, outlives the reset, as does make_file_path below; the other output names
  // are emptied.
  EXPECT_EQ(names.names, (OutputNames{"", "", "", "", "DEF", "", "", ""}));
  EXPECT_EQ(names.make_file_name, "");
  EXPECT_EQ(names.make_file_path, "C:\\M.C");
  EXPECT_TRUE(picked.Empty());
  // One call comes from adding M.C and one from the reset emptying the list.
  EXPECT_EQ(refreshed, 2);
}

}  // namespace
}  // namespace veldo
