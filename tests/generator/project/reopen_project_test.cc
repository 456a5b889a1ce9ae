/*
 * Checks that reopening a make file turns its rules back into the picked list and notes which
 * statements it lacked, and that a refusal gives both an end code and a message. Each test starts
 * with names and a list already filled, so what a call clears can be told from what it leaves
 * alone.
 */
#include "generator/project/reopen_project.h"

#include <gtest/gtest.h>

#include "generator/selection_data/make_file_names.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace veldo::testing {
namespace {

class ReopenProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    names_.names.make_name = names_.names.def_name = "KEPT";
    picked_.Append({"OLD.C", "OLD.C"});
  }
  TestDrive drive_;
  NamesState names_;
  PickedFileList picked_;
  OmitFlags omit_;
};

TEST_F(ReopenProjectTest, FilesComeBackInOrderAndTheStatementsItLackedAreOmitted) {
  // Three rules name a code file, but MAIN.C comes twice, so names_read is 3 while the list holds
  // 2. DEFS.H and $(TNAMES) are not picked. The *EPATH line keeps omit_epath false.
  drive_.Put("PROJ.VFF", CrLfLines({"*EPATH IS C:\\BIN", "MAIN.OBJ: MAIN.C DEFS.H", "  cc MAIN.C", "",
                                    "UTIL.OBJ: C:\\SRC\\UTIL.C", "  cc", "AGAIN.OBJ: MAIN.C", "  cc",
                                    "MAIN.exe: $(TNAMES)", "  link"}));
  const Reopened r = ReopenPickedFiles("proj", names_, picked_, omit_);
  EXPECT_TRUE(Succeeded(r.outcome));
  EXPECT_EQ(r.end, ReopenEnd::kReopened);
  EXPECT_EQ(r.names_read, 3u);
  ASSERT_EQ(picked_.Count(), 2u);  // the repeated bare name once
  EXPECT_EQ(picked_.files()[0].path, "MAIN.C");
  EXPECT_EQ(picked_.files()[1].path, "C:\\SRC\\UTIL.C");
  EXPECT_EQ(names_.make_file_name, "proj.vff");
  EXPECT_EQ(names_.names.make_name, "KEPT");  // the output names are not touched
  EXPECT_TRUE(omit_.omit_opath);
  EXPECT_FALSE(omit_.omit_epath);
}

// The three calls share state, so their order matters: PROJ.MAK is turned away by its name before
// anything is touched, and GONE then empties the list that the first call had left.
TEST_F(ReopenProjectTest, RefusalsSayWhyAndSayWhatIsLeft) {
  Reopened r = ReopenPickedFiles("PROJ.MAK", names_, picked_, omit_);
  EXPECT_EQ(r.end, ReopenEnd::kNotAMakeFile);
  EXPECT_FALSE(r.outcome.ok());
  EXPECT_EQ(r.outcome.message(), kNotAMakeFile);
  EXPECT_EQ(picked_.Count(), 1u);  // nothing changed

  r = ReopenPickedFiles("GONE", names_, picked_, omit_);
  EXPECT_EQ(r.end, ReopenEnd::kCannotOpen);
  EXPECT_FALSE(r.outcome.ok());
  EXPECT_EQ(r.outcome.message(), kCannotOpenMakeFile);
  EXPECT_TRUE(picked_.Empty());  // reset
  EXPECT_EQ(names_.names.make_name, "");
  EXPECT_EQ(names_.names.def_name, "KEPT");

  drive_.Put("EMPTY.VFF", CrLfLines({"; nothing", "CFLAGS = /AL"}));
  r = ReopenPickedFiles("EMPTY.VFF", names_, picked_, omit_);
  EXPECT_EQ(r.end, ReopenEnd::kNoFiles);
  EXPECT_FALSE(r.outcome.ok());
  EXPECT_EQ(r.outcome.message(), "No Files To Process.");
  EXPECT_EQ(names_.make_file_name, "EMPTY.VFF");
}

}  // namespace
}  // namespace veldo::testing
