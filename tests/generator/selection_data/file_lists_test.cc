/*
 * Checks how a directory search becomes the lists of files shown for picking. Real files are put
 * on a test drive, found with a DOS search for *.*, filtered by up to three code extensions and
 * sorted into a list that also tells whether it was cut short. Further tests cover the messages
 * for empty or shortened lists and the limited view of the files already picked.
 */
#include "generator/selection_data/file_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/dos/directory_search.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

using testing::TestDrive;
using Names = std::vector<std::string>;

std::vector<dos::DirEntry> Search() { return dos::FindFiles("*.*", 0); }

TEST(CodeFiles, ExtensionAfterTheFirstPointMatchesACodeExtension) {
  struct Case {
    const char* name;
    const char* ext1;
    const char* ext2;
    bool code;
  };
  const Case cases[] = {
      {"MAIN.C", "c", "", true},        {"util.c", "C", "", true},
      {"README.TXT", "c", "", false},   {"MAKEFILE", "c", "", false},
      {"MAKEFILE", "", "", false},      // no extension is never a code file
      {"X.", "", "", false},            {"FAST.Asm", "c", "ASM", true},
      {"X.CPPX", "cpp", "", true},      // four characters: the first three count
      {"X.CPP", "cppx", "", false},
      // The three characters after the first point, points included.
      {"A.B.C", "b", "", false},        {"A.B.C", "B.C", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsCodeFile(c.name, c.ext1, c.ext2, ""), c.code);
  }
  EXPECT_TRUE(IsCodeFile("LIB.PAS", "", "", "pas"));
}

TEST(FileView, ListsCodeFilesSortedWithoutRegardToCase) {
  TestDrive drives;
  // Even with all files asked for, the name with a leading point and the directory DIR.C stay out
  // of the list; B.H and README.TXT are what that flag adds.
  for (const char* f : {"README.TXT", "util.c", "MAIN.C", "zeta.C", "B.H", ".hidden.c"}) drives.Put(f, "x");
  drives.MakeDir("DIR.C");
  FileViewList list = BuildFileViewList(Search(), false, "c", "", "");
  EXPECT_EQ(list.names, (Names{"MAIN.C", "util.c", "zeta.C"}));
  EXPECT_FALSE(list.truncated);
  FileViewList all = BuildFileViewList(Search(), true, "c", "", "");
  EXPECT_EQ(all.names, (Names{"B.H", "MAIN.C", "README.TXT", "util.c", "zeta.C"}));
}

TEST(FileView, KeepsTheFirstThousandFound) {
  TestDrive drives;
  // Found in name order: F0000..F1000; the first 1000 are kept.
  for (int i = 1000; i >= 0; --i) {
    // Files are created from F1000 down to F0000, so ascending results cannot come from the order
    // of creation. The padding to four digits makes name order equal number order; without it
    // F1000 would sort before F101.
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.C", i);
    drives.Put(name, "");
  }
  // The search finds 1001 matching files, one over the limit, so F1000.C is dropped and the list
  // is marked as truncated.
  FileViewList list = BuildFileViewList(Search(), false, "C", "", "");
  EXPECT_TRUE(list.truncated);
  ASSERT_EQ(list.names.size(), 1000u);
  EXPECT_EQ(list.names.front(), "F0000.C");
  EXPECT_EQ(list.names.back(), "F0999.C");
}

TEST(FileView, MessagesNameWhatIsMissing) {
  EXPECT_EQ(NoFilesMessage(false, "C:\\SRC"), "No code files in C:\\SRC");
  EXPECT_EQ(NoFilesMessage(true, "CURRENT"), "No files in CURRENT");
  EXPECT_EQ(OnlyFirstShownMessage(309), "Only the first 309 files shown.");
}

TEST(PickedPaths, FirstPathsInListOrderUpToTheLimit) {
  PickedFileList list;
  ViewedDirectory none;
  for (int i = 0; i < 310; ++i) AddPickedFile(list, "C:\\P\\F" + std::to_string(i) + ".C", none);
  // Bare-name duplicate test: every path above has the same directory but another name.
  ASSERT_EQ(list.Count(), 310u);
  auto shown = FirstPickedPaths(list, kMaxShownPicked);
  // One path more than the limit was picked, so the last, F309.C, is left out while the picked
  // list itself still holds 310.
  ASSERT_EQ(shown.size(), 309u);
  EXPECT_EQ(shown.front(), "C:\\P\\F0.C");
  EXPECT_EQ(shown.back(), "C:\\P\\F308.C");
  // A limit above the count gives back the whole list.
  EXPECT_EQ(FirstPickedPaths(list, 1000).size(), 310u);
}

}  // namespace
}  // namespace veldo
