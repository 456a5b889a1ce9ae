/*
 * Checks the two source lists, MAIN.lnt and MAIN.l, on a temporary drive, along with the message
 * and leftover files when a list can't be made. A test may adjust setup_, names_ or picked_, then
 * calls Lint() or Clear() and reads the list back from the drive. Both calls share outcome_, so
 * its message has to be read before the next call replaces it.
 */
#include "generator/make/lint_lists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

namespace fs = std::filesystem;

// The members are public because the lambdas in the failure table reach them through a
// LintListsTest reference, which protected access would not allow from a derived test class.
class LintListsTest : public ::testing::Test {
 public:
  // Leaves the drive's files alone, which matters when it is called again between failure cases.
  // FAST.ASM is picked so that a list letting assembler files in would show it.
  void SetUp() override {
    setup_ = EmptySetupRecord();
    Pick({"C:\\PROJ\\MAIN.C", "C:\\PROJ\\UTIL.H", "C:\\PROJ\\FAST.ASM"});
    names_.lint_name = names_.clear_name = "MAIN";
  }
  // The forced write failure lives outside the fixture, so left on it would reach later tests.
  void TearDown() override { dos::testing::ClearWriteFailure(); }

  void Pick(std::initializer_list<const char*> paths) {
    picked_.Clear();
    for (const char* p : paths) picked_.Append({p, PickedFileName(p)});
  }
  std::string Get(const std::string& name) { return drive_.Get(name); }
  void Put(const std::string& name, const std::string& bytes) { drive_.Put(name, bytes); }
  ProjectInputs Inputs() { return ProjectInputsOf(setup_, false, "", picked_, tmpl_, names_); }
  // Each writer's call; its outcome stays in outcome_.
  bool Lint() {
    outcome_ = WriteLintList(Inputs());
    return outcome_.ok();
  }
  bool Clear() {
    outcome_ = WriteClearList(Inputs());
    return outcome_.ok();
  }

  // Must stay ahead of root_, which is initialised from it; members are built in declaration
  // order.
  testing::TestDrive drive_;
  const fs::path root_{drive_.root()};
  SetupRecord setup_{};
  TemplateState tmpl_;
  PickedFileList picked_;
  OutputNames names_;
  Outcome outcome_;
};

TEST_F(LintListsTest, BothListsGolden) {
  ASSERT_TRUE(Lint()) << outcome_.message();
  ASSERT_TRUE(Clear()) << outcome_.message();
  EXPECT_EQ(Get("MAIN.lnt"), "MAIN.C\r\nUTIL.H\r\n");
  EXPECT_EQ(Get("MAIN.l"), "MAIN.C\r\nUTIL.H\r\n");
}

// Directories are dropped and equal names are not merged. NOEXT and DOT. have nothing after a
// point and are left out.
TEST_F(LintListsTest, SameNameFromTwoDirectoriesGivesTwoLines) {
  Pick({"C:\\A\\X.C", "C:\\B\\X.C", "Y.CPP", "Z.HPP", "foo.c", "NOEXT", "DOT."});
  ASSERT_TRUE(Lint());
  EXPECT_EQ(Get("MAIN.lnt"), "X.C\r\nX.C\r\nY.CPP\r\nZ.HPP\r\nfoo.c\r\n");
}

TEST_F(LintListsTest, LowerCaseNamesQualifyAndKeepTheirSpelling) {
  // A project as the host holds it, and a name as a reopened make file gives it back
  // (the base from the make file, the extension as the language spells it).
  Pick({"C:\\PROJ\\main.c", "C:\\PROJ\\util.h", "C:\\PROJ\\start.asm", "C:\\PROJ\\BLOCKIO.c", "io.Hpp"});
  ASSERT_TRUE(Lint()) << outcome_.message();
  ASSERT_TRUE(Clear()) << outcome_.message();
  EXPECT_EQ(Get("MAIN.lnt"), "main.c\r\nutil.h\r\nBLOCKIO.c\r\nio.Hpp\r\n");
  EXPECT_EQ(Get("MAIN.l"), Get("MAIN.lnt"));
}

// In these cases the text after the first point decides: A.B.C is judged by its B and refused,
// A.C.B by its C and accepted, though it ends in B.
TEST_F(LintListsTest, Qualifying) {
  const std::pair<const char*, bool> cases[] = {
      {"MAIN.C", true}, {"UTIL.H", true}, {"A.CPP", true}, {"A.HPP", true},
      {"foo.c", true},  {"util.h", true},  {"x.cpp", true}, {"BLOCKIO.c", true},
      {"FAST.ASM", false}, {"start.asm", false}, {"x.inc", false}, {"MAKEFILE", false},
      {"A.", false}, {"A.B.C", false}, {"a.b.c", false}, {"A.C.B", true}, {"a.c.b", true},
  };
  for (const auto& [name, yes] : cases) EXPECT_EQ(QualifiesForSourceList(name), yes) << name;
}

TEST_F(LintListsTest, FailuresCarryEachListsOwnMessage) {
  struct Case {
    const char* what;
    bool lint;
    std::function<void(LintListsTest&)> arrange;
    const char* message;
  };
  // The two lists word and space their messages differently, so whole texts are compared. The
  // cannot-open cases put a directory where the list should go.
  const Case cases[] = {
      {"lint, no name", true, [](LintListsTest& t) { t.names_.lint_name.clear(); },
       "Can't Make PC-Lint File Name.  File Not Made. Press a key."},
      {"clear, no name", false, [](LintListsTest& t) { t.names_.clear_name.clear(); },
       "Can't Make Clear+ File Name.  File Not Made. Press any Key."},
      {"lint, assembler only", true, [](LintListsTest& t) { t.Pick({"FAST.ASM"}); },
       "No files with .C or .H extentions.  File not made.  Press a key."},
      {"clear, nothing picked", false, [](LintListsTest& t) { t.Pick({}); },
       "No files with .C or .H extentions.  File not made. Press any Key."},
      {"lint, cannot open", true,
       [](LintListsTest& t) { fs::create_directory(t.root_ / "MAIN.lnt"); },
       "Can't Open PC-Lint File.  File Not Made.  Press a key."},
      {"clear, cannot open", false,
       [](LintListsTest& t) { fs::create_directory(t.root_ / "MAIN.l"); },
       "Can't Open Clear+ File.  File Not Made. Press any key."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework runs these two once per test, so the loop calls them by hand to undo the last
    // case. The drive is not rebuilt, hence the removal below.
    TearDown();
    SetUp();
    for (const auto& e : fs::directory_iterator(root_)) fs::remove_all(e.path());  // an empty drive again
    c.arrange(*this);
    const bool ok = c.lint ? Lint() : Clear();
    EXPECT_FALSE(ok);
    EXPECT_EQ(outcome_.message(), c.message);
    for (const char* name : {"MAIN.lnt", "MAIN.l"}) {
      // Not a plain existence check, because the cannot-open cases leave a directory of that name
      // on purpose.
      EXPECT_FALSE(fs::is_regular_file(root_ / name));
    }
  }
}

TEST_F(LintListsTest, WriteFailureKeepsTheOldList) {
  setup_.backups = 1;
  Put("MAIN.lnt", "OLD.C\r\n");
  dos::testing::FailWritesAfter(0);
  EXPECT_FALSE(Lint());
  EXPECT_EQ(outcome_.message(), "Can't Write PC-Lint File.  File Not Made.  Press a key.");
  EXPECT_EQ(Get("MAIN.lnt"), "OLD.C\r\n");
  EXPECT_FALSE(fs::exists(root_ / "MAIN.b-p"));  // no backup of a list that was kept
  // The forced failure is still on here, so the second writer fails as well.
  EXPECT_FALSE(Clear());
  EXPECT_EQ(outcome_.message(), "Can't Write Clear+ File.  File Not Made. Press any key.");
  EXPECT_FALSE(fs::exists(root_ / "MAIN.l"));
}

TEST_F(LintListsTest, ReadOnlyListIsNotReplaced) {
  Put("MAIN.l", "OLD.C\r\n");
  fs::permissions(root_ / "MAIN.l", fs::perms::owner_read);
  EXPECT_FALSE(Clear());
  EXPECT_EQ(outcome_.message(), "Can't Open Clear+ File.  File Not Made. Press any key.");
  EXPECT_EQ(Get("MAIN.l"), "OLD.C\r\n");
}

TEST_F(LintListsTest, BackupBeforeWriting) {
  setup_.backups = 1;
  Put("MAIN.lnt", "OLD.C\r\n");
  Put("MAIN.l", "OLD.H\r\n");
  ASSERT_TRUE(Lint());
  ASSERT_TRUE(Clear());
  // Both lists share the base MAIN, so their backups need different extensions or the second would
  // collide with the first.
  EXPECT_EQ(Get("MAIN.b-p"), "OLD.C\r\n");
  EXPECT_EQ(Get("MAIN.b-c"), "OLD.H\r\n");
  EXPECT_EQ(Get("MAIN.lnt"), "MAIN.C\r\nUTIL.H\r\n");
}

}  // namespace
}  // namespace veldo
