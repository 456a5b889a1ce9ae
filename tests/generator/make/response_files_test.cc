/*
 * Checks the linker response files MAIN.LR1 to MAIN.LR3, one for each memory model, that
 * WriteLinkResponseFiles makes from the template, the picked files, the names and the setup. Write
 * gathers these from the fixture and keeps the outcome, so that a test can look at the message as
 * well as the files. The first tests compare exact contents. The later ones make a step fail and
 * check which files are left, which depends on the models being written in order from 1 to 3.
 */
#include "generator/make/response_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

namespace fs = std::filesystem;
using K = DirectiveKind;

class ResponseFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setup_ = EmptySetupRecord();
    // The first index is the model number less one. The string in slot 0 never reaches a response
    // file, so only model 1 has a library to list and models 2 and 3 take the branch without
    // libraries.
    SetSlot(setup_.model_libs[0][0], "SMALL");
    SetSlot(setup_.model_libs[0][1], "MYLIB");
    SetSlot(setup_.model_libs[1][0], "MEDIUM");
    SetSlot(setup_.model_libs[2][0], "LARGE");
    LoadDefaultTemplate(&tmpl_);
    for (const char* path : {"C:\\PROJ\\MAIN.C", "C:\\PROJ\\UTIL.C", "C:\\PROJ\\FAST.ASM"}) {
      picked_.Append({path, PickedFileName(path)});
    }
    names_.make_name = names_.exe_name = names_.map_name = names_.link_response_name = "MAIN";
  }
  // The write failure is set outside the fixture object, so without this it could reach the tests
  // that follow.
  void TearDown() override { dos::testing::ClearWriteFailure(); }

  std::string Get(const std::string& name) { return drive_.Get(name); }
  void Put(const std::string& name, const std::string& bytes) { drive_.Put(name, bytes); }
  bool Write() {
    outcome_ = WriteLinkResponseFiles(ProjectInputsOf(setup_, false, "", picked_, tmpl_, names_));
    return outcome_.ok();
  }
  // Fields left out become empty strings, so a case lists only the leading ones it needs.
  static TemplateDirective D(K kind, std::array<std::string, 5> fields = {}) {
    return TemplateDirective{kind, std::move(fields)};
  }

  testing::TestDrive drive_;
  const fs::path root_{drive_.root()};
  SetupRecord setup_{};
  TemplateState tmpl_;
  PickedFileList picked_;
  OutputNames names_;
  Outcome outcome_;
};

TEST_F(ResponseFilesTest, DefaultTemplateGolden) {
  struct Case {
    const char* obj_dir;
    const char* stored_obj_dir;
    const char* objects;
  };
  const Case cases[] = {
      {"", "", "MAIN+\r\nUTIL+\r\nFAST\r\n"},
      {"C:\\OBJ", "C:\\OBJ", "C:\\OBJ\\MAIN+\r\nC:\\OBJ\\UTIL+\r\nC:\\OBJ\\FAST\r\n"},
      {" C:\\OBJ\\ \t", "C:\\OBJ\\", "C:\\OBJ\\MAIN+\r\nC:\\OBJ\\UTIL+\r\nC:\\OBJ\\FAST\r\n"},
      {"OBJ/", "OBJ/", "OBJ/MAIN+\r\nOBJ/UTIL+\r\nOBJ/FAST\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.obj_dir);
    // Set again for each case because the writer stores its trimmed form in the same slot.
    SetSlot(setup_.obj_dir, c.obj_dir);
    ASSERT_TRUE(Write()) << outcome_.message();
    EXPECT_EQ(SlotText(setup_.obj_dir), c.stored_obj_dir);
    const std::string names = "MAIN\r\nMAIN\r\n";
    EXPECT_EQ(Get("MAIN.LR1"), c.objects + names + "MYLIB\r\nnul.def\r\n");
    EXPECT_EQ(Get("MAIN.LR2"), c.objects + names + ";\r\nnul.def\r\n");
    EXPECT_EQ(Get("MAIN.LR3"), c.objects + names + ";\r\nnul.def\r\n");
  }
}

// Only directives inside a *LINKON section count, and a section that is never closed runs to the
// end of the list. *T writes one line for each field that is not empty, while the other directives
// join their fields into one line: "-", NAME, ".OBJ" and "+" give -MAIN.OBJ+ for the first file.
TEST_F(ResponseFilesTest, TemplateEdgeCases) {
  using L = TemplateList;
  struct Case {
    const char* what;
    L list;
    int picked;  // how many of the picked files are kept
    const char* lr1;
    const char* lr2;
  };
  const Case cases[] = {
      {"no *LINKON section gives empty files",
       L{D(K::E, {"", "NAME"}), D(K::LibOn), D(K::T, {"x"}), D(K::LibOff)}, 3, "", ""},
      {"two sections are both used in order",
       L{D(K::LinkOn), D(K::T, {"a"}), D(K::LinkOff), D(K::T, {"outside"}), D(K::LinkOn),
         D(K::T, {"b", "", "c"}), D(K::LinkOff)},
       3, "a\r\nb\r\nc\r\n", "a\r\nb\r\nc\r\n"},
      {"one file: ALLBUT leaves the + off its only line",
       L{D(K::LinkOn), D(K::C, {"", "NAME", "", "+", "ALLBUT"})}, 1, "MAIN\r\n", "MAIN\r\n"},
      {"no ALLBUT: every line keeps field 4",
       L{D(K::LinkOn), D(K::C, {"-", "NAME", ".OBJ", "+", "NO"})}, 2,
       "-MAIN.OBJ+\r\n-UTIL.OBJ+\r\n", "-MAIN.OBJ+\r\n-UTIL.OBJ+\r\n"},
      {"*E with NAME then .EXE; other keywords write nothing",
       L{D(K::LinkOn), D(K::E, {"NAME", ".EXE", "MAC", "RES", "x"})}, 3, "MAIN.EXEx\r\n",
       "MAIN.EXEx\r\n"},
      {"*D names the make file, not def_name", L{D(K::LinkOn), D(K::D, {"NAME", ".DEF"})}, 3,
       "MAKE.DEF\r\n", "MAKE.DEF\r\n"},
      {"*M names the map file", L{D(K::LinkOn), D(K::M, {"/M:", "NAME"})}, 3, "/M:MAP\r\n",
       "/M:MAP\r\n"},
      {"*L only with libraries, *LN only without",
       L{D(K::LinkOn), D(K::L, {"", "NAME", "", "+", "ALLBUT"}), D(K::LN, {";", "", "x"})}, 3,
       "MYLIB\r\n", ";\r\nx\r\n"},
      {"*T writes fields verbatim, keywords included", L{D(K::LinkOn), D(K::T, {"NAME", "ALL"})},
       3, "NAME\r\nALL\r\n", "NAME\r\nALL\r\n"},
      {"kept-only directives write nothing",
       L{D(K::LinkOn), D(K::EN, {"x"}), D(K::MN, {"x"}), D(K::DN, {"x"}), D(K::TY, {"x"}),
         D(K::AB, {"x"}), D(K::AA, {"x"})},
       3, "", ""},
  };
  // A copy, because picked_ is cleared and refilled from it in each case.
  const std::vector<PickedFile> all = picked_.files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tmpl_.list = c.list;
    picked_.Clear();
    for (int i = 0; i < c.picked; ++i) picked_.Append(all[static_cast<size_t>(i)]);
    // These differ from each other and from MAIN, so a directive that took the wrong name would
    // show in the output.
    names_.make_name = "MAKE";
    names_.map_name = "MAP";
    names_.def_name = "OTHER";
    ASSERT_TRUE(Write()) << outcome_.message();
    EXPECT_EQ(Get("MAIN.LR1"), c.lr1);
    EXPECT_EQ(Get("MAIN.LR2"), c.lr2);
  }
}

// Model 2 has MYLIB in slot 1, nothing in slot 2 and OTHER in slot 3, so the list ends after
// MYLIB. Model 3 has no gap and gives 11 names.
TEST_F(ResponseFilesTest, LibraryListStopsAtTheFirstGap) {
  SetSlot(setup_.model_libs[1][1], "MYLIB");
  SetSlot(setup_.model_libs[1][3], "OTHER");
  EXPECT_EQ(ResponseLibraries(setup_, 2), std::vector<std::string>{"MYLIB"});
  for (int i = 1; i < kModelStrings; ++i) SetSlot(setup_.model_libs[2][i], "L" + std::to_string(i));
  EXPECT_EQ(ResponseLibraries(setup_, 3).size(), 11u);
  // With a single library, ALLBUT drops the + from its only line, and *LN writes nothing because a
  // library is present.
  tmpl_.list = {D(K::LinkOn), D(K::L, {"", "NAME", "", "+", "ALLBUT"}), D(K::LN, {";"})};
  ASSERT_TRUE(Write());
  EXPECT_EQ(Get("MAIN.LR2"), "MYLIB\r\n");
}

// The names are checked before a file is created, so the drive stays empty.
TEST_F(ResponseFilesTest, NoNamesChosenWritesNothing) {
  names_ = {};
  EXPECT_FALSE(Write());
  EXPECT_EQ(outcome_.message(), "Can't Make Make File Name.  File Not Made.  Press a Key");
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(ResponseFilesTest, FileThatCannotBeCreatedStopsWithEarlierFilesKept) {
  // A directory with the name of the second file makes its creation fail on the host. The first
  // file is already done by then, and the third is not tried.
  fs::create_directory(root_ / "MAIN.LR2");
  EXPECT_FALSE(Write());
  EXPECT_EQ(outcome_.message(), "VF405: Can't open Link Res File.  File Not Made.");
  EXPECT_FALSE(Get("MAIN.LR1").empty());
  EXPECT_FALSE(fs::exists(root_ / "MAIN.LR3"));
}

TEST_F(ResponseFilesTest, ReadOnlyDirectoryIsReported) {
  fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
  // A user such as root can write despite the mode, and then the failure expected below would not
  // happen.
  if (access(root_.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore modes";
  EXPECT_FALSE(Write());
  EXPECT_EQ(outcome_.message(), "VF405: Can't open Link Res File.  File Not Made.");
}

// On a POSIX host a file's own mode does not stop a rename over it in a writable directory, so
// this pins that the writer respects the mode of the old file.
TEST_F(ResponseFilesTest, ReadOnlyFileIsNotReplaced) {
  Put("MAIN.LR1", "kept\r\n");
  fs::permissions(root_ / "MAIN.LR1", fs::perms::owner_read);
  EXPECT_FALSE(Write());
  EXPECT_EQ(outcome_.message(), "VF405: Can't open Link Res File.  File Not Made.");
  EXPECT_EQ(Get("MAIN.LR1"), "kept\r\n");
  EXPECT_FALSE(fs::exists(root_ / "MAIN.LR2"));
}

// The message says "write" here and "open" when the file can't be created. The first file has its
// new contents, the second keeps the old ones in full, and the third is not started.
TEST_F(ResponseFilesTest, WriteFailureIsReportedAndTheOldFileStaysWhole) {
  Put("MAIN.LR1", "old one\r\n");
  Put("MAIN.LR2", "old two\r\n");
  dos::testing::FailWritesAfter(1);  // the first file is written, the second fails
  EXPECT_FALSE(Write());
  EXPECT_EQ(outcome_.message(), "VF405: Can't write Link Res File.  File Not Made.");
  EXPECT_EQ(Get("MAIN.LR1"), "MAIN+\r\nUTIL+\r\nFAST\r\nMAIN\r\nMAIN\r\nMYLIB\r\nnul.def\r\n");
  EXPECT_EQ(Get("MAIN.LR2"), "old two\r\n");
  EXPECT_FALSE(fs::exists(root_ / "MAIN.LR3"));
}

// The backup must come after the new contents are known to be written. If the old file were moved
// first, this failure would leave no MAIN.LR1.
TEST_F(ResponseFilesTest, FailedWriteMakesNoBackup) {
  setup_.backups = 1;
  Put("MAIN.LR1", "old one\r\n");
  dos::testing::FailWritesAfter(0);
  EXPECT_FALSE(Write());
  EXPECT_EQ(Get("MAIN.LR1"), "old one\r\n");
  EXPECT_FALSE(fs::exists(root_ / "MAIN.b-1"));
}

// The three models show the three situations: an old file is moved to its backup, a model without
// an old file gets none, and an existing backup is kept.
TEST_F(ResponseFilesTest, BacksUpEachModelsFile) {
  setup_.backups = 1;
  Put("MAIN.LR1", "one");
  Put("MAIN.LR3", "three");
  Put("MAIN.b-3", "older three");
  ASSERT_TRUE(Write());
  EXPECT_EQ(Get("MAIN.b-1"), "one");
  EXPECT_EQ(Get("MAIN.b-3"), "older three");
  EXPECT_FALSE(fs::exists(root_ / "MAIN.b-2"));
  // The new file is written even though the old one could not be moved, so the text "three" is
  // gone.
  EXPECT_EQ(Get("MAIN.LR3"), "MAIN+\r\nUTIL+\r\nFAST\r\nMAIN\r\nMAIN\r\n;\r\nnul.def\r\n");
}

}  // namespace
}  // namespace veldo
