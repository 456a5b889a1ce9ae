/*
 * Checks the naming steps that come before the make, link, lint and clear files are written.
 * DeriveOutputNames gives the eight base names from a source or make file name, small functions
 * add the extensions, and BackupBeforeWrite moves an old file aside under the name BackupName
 * works out. The last group runs PrepareUniqueNames and then AcceptUniqueNames, which pass the map
 * and definition names from one round to the next through the setup record. The backup tests work
 * on real files in a test drive, the others on values in memory.
 */
#include "generator/make/output_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/dos/drives.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace veldo {

// Readable failures: the eight names in order.
void PrintTo(const OutputNames& n, std::ostream* os) {
  *os << "{" << n.make_name << "|" << n.exe_name << "|" << n.map_name << "|"
      << n.link_response_name << "|" << n.def_name << "|" << n.lib_response_name << "|"
      << n.lint_name << "|" << n.clear_name << "}";
}

namespace {

namespace fs = std::filesystem;

// Filled by position, so a ninth member added to OutputNames would keep its default here and the
// expected values would miss it.
OutputNames AllNames(const std::string& n) { return {n, n, n, n, n, n, n, n}; }

// The rest of the record stays empty, so a difference between two results can come only from the
// definition file switch.
SetupRecord SetupWithDefFiles(const char* yes_no) {
  SetupRecord s = EmptySetupRecord();
  SetSlot(s.use_def_files, yes_no);
  return s;
}

// With no previous name and no names set, mode 1 gives the base FOO to each field. def_name is the
// exception: it is filled only when definition files are in use. The case of the added extensions
// is checked too, and the link response name ends in the model number.
TEST(DeriveOutputNamesTest, DefaultNamesFromACodeFile) {
  OutputNames names;
  DeriveOutputNames(1, "", "FOO.C", SetupWithDefFiles("N"), &names);
  OutputNames expected = AllNames("FOO");
  expected.def_name = "";
  EXPECT_EQ(names, expected);
  EXPECT_EQ(MakeFileOutputName(names), "FOO.VFF");
  EXPECT_EQ(LinkResponseFileName(names, 1), "FOO.LR1");
  EXPECT_EQ(LinkResponseFileName(names, 3), "FOO.LR3");
  EXPECT_EQ(LintListFileName(names), "FOO.lnt");
  EXPECT_EQ(ClearListFileName(names), "FOO.l");

  // Names left from the first call would count as already chosen, so they are reset. The
  // lower-case y must work as Y does.
  names = {};
  DeriveOutputNames(1, "", "FOO.C", SetupWithDefFiles("y"), &names);
  EXPECT_EQ(names, AllNames("FOO"));
}

// In mode 1 a name follows the rename only if it equals the base of the previous file name. From
// FOO.C to BAR.C, FOO becomes BAR while MAPOUT stays, and a blank def_name stays blank under N.
TEST(DeriveOutputNamesTest, RenameFollowRules) {
  struct Case {
    const char* what;
    OutputNames before;
    const char* previous;
    const char* now;
    const char* use_def;
    OutputNames after;
  };
  OutputNames mapout = AllNames("FOO");
  mapout.map_name = "MAPOUT";
  mapout.def_name = "";
  OutputNames mapout_bar = AllNames("BAR");
  mapout_bar.map_name = "MAPOUT";
  mapout_bar.def_name = "";
  OutputNames lower = AllNames("FOO");
  lower.lint_name = "foo";
  OutputNames explicit_names = AllNames("FOO");
  explicit_names.exe_name = "PROG";
  explicit_names.def_name = "MYDEF";
  OutputNames explicit_after = AllNames("BAR");
  explicit_after.exe_name = "PROG";
  explicit_after.def_name = "MYDEF";
  // make_name is already KEEP, so mode 0 fills the blanks from it and not from NEW.C. M is kept,
  // and def_name stays blank because the case uses N.
  OutputNames mixed_fill;
  mixed_fill.make_name = "KEEP";
  mixed_fill.map_name = "M";
  OutputNames mixed_after = AllNames("KEEP");
  mixed_after.map_name = "M";
  mixed_after.def_name = "";

  const Case cases[] = {
      {"names that were the old base follow; an explicit one stays", mapout, "FOO.C", "BAR.C",
       "N", mapout_bar},
      {"the old name is compared without regard to case", lower, "FOO.C", "BAR.C", "Y",
       AllNames("BAR")},
      {"def_name equal to the old base is dropped without definition files",
       AllNames("FOO"), "FOO.C", "BAR.C", "N",
       [] { OutputNames n = AllNames("BAR"); n.def_name = ""; return n; }()},
      {"explicit names survive", explicit_names, "FOO.C", "BAR.C", "Y", explicit_after},
      {"no extension", {}, "", "MAKEFILE", "Y", AllNames("MAKEFILE")},
      {"cut at the first point", {}, "", "A.B.C", "Y", AllNames("A")},
      {"mode 0 only fills the empty names", mixed_fill, "X.C", "NEW.C", "N", mixed_after},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OutputNames names = c.before;
    // The mode is read from the label, so rewording a label that starts with "mode 0" would change
    // what the case runs.
    const int mode = std::string(c.what).starts_with("mode 0") ? 0 : 1;
    DeriveOutputNames(mode, c.previous, c.now, SetupWithDefFiles(c.use_def), &names);
    EXPECT_EQ(names, c.after);
  }
}

// The base MAIN first has to come from the file name, as there is no make_name to copy. PROG was
// set before the call and is kept.
TEST(DeriveOutputNamesTest, ModeZeroTakesTheMakeFileNameWhenMakeNameIsEmpty) {
  OutputNames names;
  names.exe_name = "PROG";
  DeriveOutputNames(0, "", "MAIN.C", SetupWithDefFiles("Y"), &names);
  OutputNames expected = AllNames("MAIN");
  expected.exe_name = "PROG";
  EXPECT_EQ(names, expected);
}

// The last extension picks the letter, without regard to case, but the name is cut at its first
// point: A.B.VFF gives A.b-s. Points in the directory part don't count. An unknown or absent
// extension gives an empty name.
TEST(BackupNameTest, LetterByExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"FOO.VFF", "FOO.b-s"},   {"foo.vff", "foo.b-s"},   {"FOO.LR1", "FOO.b-1"},
      {"FOO.lr2", "FOO.b-2"},   {"FOO.LR3", "FOO.b-3"},   {"FOO.l", "FOO.b-c"},
      {"FOO.lnt", "FOO.b-p"},   {"FOO.LNT", "FOO.b-p"},   {"A.B.VFF", "A.b-s"},
      {"C:\\MY.DIR\\FOO.VFF", "C:\\MY.DIR\\FOO.b-s"},   {"FOO.TXT", ""},
      {"FOO", ""},
  };
  for (const auto& [name, backup] : cases) EXPECT_EQ(BackupName(name), backup) << name;
}

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setup_ = EmptySetupRecord();
    setup_.backups = 1;
  }

  void Put(const std::string& name, const std::string& bytes) { drive_.Put(name, bytes); }
  std::string Get(const std::string& name) { return drive_.Get(name); }

  // Must stay above root_: members are initialised in the order of declaration, and root_ reads
  // the path from this one.
  testing::TestDrive drive_;
  const fs::path root_{drive_.root()};
  SetupRecord setup_{};
};

TEST_F(BackupTest, MovesTheOldFileToItsBackupName) {
  Put("FOO.VFF", "old make file");
  EXPECT_EQ(BackupBeforeWrite("FOO.VFF", setup_), BackupOutcome::Moved);
  EXPECT_FALSE(fs::exists(root_ / "FOO.VFF"));
  EXPECT_EQ(Get("FOO.b-s"), "old make file");
}

// The first backup wins. The host may treat FOO.b-2 and foo.B-2 as two files, so the last check
// makes sure that no second backup appears beside the first.
TEST_F(BackupTest, NeverReplacesAnExistingBackup) {
  Put("FOO.LR2", "new");
  Put("foo.B-2", "first backup");  // differs only in case: still the same DOS name
  EXPECT_EQ(BackupBeforeWrite("FOO.LR2", setup_), BackupOutcome::NotMoved);
  EXPECT_EQ(Get("FOO.LR2"), "new");
  EXPECT_EQ(Get("foo.B-2"), "first backup");
  EXPECT_FALSE(fs::exists(root_ / "FOO.b-2"));
}

TEST_F(BackupTest, NothingToDoWhenOffMissingOrADirectory) {
  EXPECT_EQ(BackupBeforeWrite("FOO.lnt", setup_), BackupOutcome::NoFile);
  fs::create_directory(root_ / "DIR.VFF");
  EXPECT_EQ(BackupBeforeWrite("DIR.VFF", setup_), BackupOutcome::NoFile);
  EXPECT_TRUE(fs::is_directory(root_ / "DIR.VFF"));

  // The file exists this time, so it is the switch alone that stops the move.
  Put("FOO.l", "list");
  setup_.backups = 0;
  EXPECT_EQ(BackupBeforeWrite("FOO.l", setup_), BackupOutcome::Off);
  EXPECT_EQ(Get("FOO.l"), "list");
  EXPECT_FALSE(fs::exists(root_ / "FOO.b-c"));
}

// Cutting the whole path at its first point would give C:\MY.b-s in the root, which the last check
// rules out.
TEST_F(BackupTest, PointInADirectoryDoesNotCutTheBackupName) {
  fs::create_directory(root_ / "MY.DIR");
  Put("MY.DIR/FOO.VFF", "old");
  EXPECT_EQ(BackupBeforeWrite("C:\\MY.DIR\\FOO.VFF", setup_), BackupOutcome::Moved);
  EXPECT_EQ(Get("MY.DIR/FOO.b-s"), "old");
  EXPECT_FALSE(fs::exists(root_ / "MY.b-s"));
}

}  // namespace
}  // namespace veldo

namespace veldo {
namespace {

// A default of "none", in either case, leaves the current name alone, so CURMAP stays, while MYDEF
// is offered as def_name. The make name comes from PROG.C because it was blank.
TEST(UniqueNamesTest, PrepareOffersTheDefaultsThatAreNotNone) {
  NamesState state;
  state.make_file_name = "PROG.C";
  SetupRecord setup = SetupWithDefFiles("Y");
  SetSlot(setup.default_map_name, "none");
  SetSlot(setup.default_def_name, "MYDEF");
  state.names.map_name = "CURMAP";
  PrepareUniqueNames(&state, setup);
  EXPECT_EQ(state.names.make_name, "PROG");
  EXPECT_EQ(state.names.map_name, "CURMAP");
  EXPECT_EQ(state.names.def_name, "MYDEF");

  // The two fields differ here: a make name already present is kept, but a map default replaces
  // the current map name.
  state.names.make_name = "KEEP";
  SetSlot(setup.default_map_name, "OLDMAP");
  PrepareUniqueNames(&state, setup);
  EXPECT_EQ(state.names.make_name, "KEEP");
  EXPECT_EQ(state.names.map_name, "OLDMAP");
}

// The result is true when the setup record got new suggestions. Blanks and tabs are trimmed first,
// then a blank make name becomes PROG and the blank map name copies it.
TEST(UniqueNamesTest, AcceptTrimsFillsBlanksAndRemembersMapAndDef) {
  NamesState state;
  state.make_file_name = "PROG.C";
  state.names = AllNames("PROG");
  state.names.make_name = "   ";     // cleared make field: the make-file name's base
  state.names.exe_name = " APP  ";
  state.names.map_name = "";         // blank: takes the make name
  state.names.lint_name = "\tCHK";
  SetupRecord setup = SetupWithDefFiles("N");
  SetSlot(setup.default_map_name, "NONE");
  SetSlot(setup.default_def_name, "NONE");
  EXPECT_TRUE(AcceptUniqueNames(&state, &setup));
  OutputNames expected = AllNames("PROG");
  expected.exe_name = "APP";
  expected.lint_name = "CHK";
  expected.def_name = "";
  EXPECT_EQ(state.names, expected);
  // The accepted (trimmed, not yet filled) map and def names are the next suggestions.
  EXPECT_EQ(SlotText(setup.default_map_name), "");
  // PROG is remembered although N has cleared def_name in the state, so the suggestion is taken
  // before that step.
  EXPECT_EQ(SlotText(setup.default_def_name), "PROG");

  // An empty default is not "none", so it blanks the map field again. Accepting then fills it from
  // PROG and ends with the same names, and the stored suggestions don't change.
  NamesState again = state;
  PrepareUniqueNames(&again, setup);
  EXPECT_EQ(again.names.map_name, "");
  EXPECT_EQ(again.names.def_name, "PROG");
  EXPECT_FALSE(AcceptUniqueNames(&again, &setup));  // nothing new to remember
  EXPECT_EQ(again.names, expected);
}

}  // namespace
}  // namespace veldo
