/*
 * Checks a list of picked files in which each record keeps a path and a bare name. A file enters
 * by its path or as an entry of a listing, which is joined to the viewed directory when that view
 * is active. Removal and the question whether a file is picked build their search path from the
 * view too, so the same name can match under one view and not under another. Matching ignores
 * case, and a callback reports changes of the count.
 */
#include "generator/definitions/picked_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldo {
namespace {

const ViewedDirectory kNoView{-1, ""};
// Index 0 alone does not make a view active: without a real directory behind it, names are stored
// bare.
const ViewedDirectory kCurrent{0, "current"};
ViewedDirectory View(std::string dir) { return ViewedDirectory{2, std::move(dir)}; }

std::vector<std::string> Paths(const PickedFileList& list) {
  std::vector<std::string> out;
  for (const PickedFile& f : list) out.push_back(f.path);
  return out;
}

TEST(PickedFilesTest, AddStoresTrimmedPathAndBareName) {
  PickedFileList list;
  EXPECT_EQ(AddPickedFile(list, " \tC:\\SRC\\MAIN.C \r\n", kNoView), AddResult::kAdded);
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.files()[0].path, "C:\\SRC\\MAIN.C");
  EXPECT_EQ(list.files()[0].name, "MAIN.C");
  EXPECT_EQ(AddPickedFile(list, "   ", kNoView), AddResult::kEmptyPath);
  EXPECT_EQ(list.Count(), 1u);
}

TEST(PickedFilesTest, ViewActiveOnlyForAnIndexAndARealDirectory) {
  EXPECT_FALSE(kNoView.Active());
  EXPECT_FALSE(kCurrent.Active());
  EXPECT_FALSE((ViewedDirectory{-1, "C:\\SRC"}).Active());
  EXPECT_TRUE(View("C:\\SRC").Active());
}

TEST(PickedFilesTest, ListedFilesResolveAgainstTheViewedDirectory) {
  struct Case {
    ViewedDirectory view;
    const char* entry;
    const char* path;
  };
  const Case cases[] = {
      {kCurrent, "+ MAIN.C", "MAIN.C"},
      {View("\\"), "MAIN.C", "\\MAIN.C"},
      {View("C:\\SRC"), "- util.c", "C:\\SRC\\util.c"},
      {View("C:\\SRC\\"), "+ util.c", "C:\\SRC\\util.c"},
      {kNoView, "+  A.ASM", "A.ASM"},
  };
  for (const Case& c : cases) {
    PickedFileList list;
    EXPECT_EQ(AddListedFile(list, c.entry, c.view), AddResult::kAdded) << c.entry;
    EXPECT_EQ(Paths(list), std::vector<std::string>{c.path}) << c.entry;
    EXPECT_TRUE(RemoveListedFile(list, c.entry, c.view)) << c.entry;
    EXPECT_TRUE(list.Empty()) << c.entry;
  }
}

TEST(PickedFilesTest, AddingTheSameFileTwiceInTheViewedDirectoryAddsItOnce) {
  PickedFileList list;
  int refreshed = 0;
  list.on_count_changed = [&] { ++refreshed; };
  const ViewedDirectory view = View("C:\\SRC");
  EXPECT_EQ(AddPickedFile(list, "C:\\SRC\\MAIN.C", view), AddResult::kAdded);
  EXPECT_EQ(AddPickedFile(list, "c:\\src\\main.c", view), AddResult::kAlreadyPicked);
  EXPECT_EQ(AddListedFile(list, "- MAIN.C", view), AddResult::kAlreadyPicked);
  EXPECT_EQ(list.Count(), 1u);
  // Of three adds only the first changed the list; the two refused ones must not call the
  // callback.
  EXPECT_EQ(refreshed, 1);
}

TEST(PickedFilesTest, PlusAndMinusEntriesNameTheSameFile) {
  PickedFileList list;
  const ViewedDirectory view = View("D:\\WORK");
  AddListedFile(list, "+ MAIN.C", view);
  EXPECT_TRUE(IsPicked(list, "MAIN.C", view));
  EXPECT_TRUE(RemoveListedFile(list, "- main.c", view));
  EXPECT_EQ(list.Count(), 0u);
}

TEST(PickedFilesTest, IsPickedDropsThePathsOwnDirectoryWithoutAView) {
  PickedFileList list;
  AddPickedFile(list, "C:\\SRC\\MAIN.C", View("C:\\SRC"));
  // The path is cut to MAIN.C and joined to the view, which gives C:\SRC\MAIN.C, the stored path;
  // C:\OTHER plays no part. Without a view the bare MAIN.C is sought, and no record has that path.
  EXPECT_TRUE(IsPicked(list, "C:\\OTHER\\MAIN.C", View("C:\\SRC")));
  EXPECT_FALSE(IsPicked(list, "C:\\SRC\\MAIN.C", kNoView));

  AddPickedFile(list, "UTIL.C", kCurrent);
  EXPECT_TRUE(IsPicked(list, "C:\\ANY\\UTIL.C", kNoView));
}

TEST(PickedFilesTest, IsPickedComparesOnlyThirtyFourCharactersOfTheViewedDirectory) {
  const std::string long_dir = "C:\\PROJECTS\\CUSTOMER\\FIRMWARE\\SOURCES";  // 37
  ASSERT_GT(long_dir.size(), 34u);
  PickedFileList list;
  EXPECT_EQ(AddListedFile(list, "+ MAIN.C", View(long_dir)), AddResult::kAdded);
  EXPECT_EQ(list.files()[0].path, long_dir + "\\MAIN.C");
  // The path was stored whole, but the lookup takes only the first 34 of the directory's 37
  // characters, up to C:\PROJECTS\CUSTOMER\FIRMWARE\SOUR, so it does not find the record.
  EXPECT_FALSE(IsPicked(list, "MAIN.C", View(long_dir)));
}

TEST(PickedFilesTest, RemovalKeepsTheOrderOfTheOthers) {
  PickedFileList list;
  for (const char* p : {"A.C", "B.C", "C.C", "D.C"}) AddPickedFile(list, p, kCurrent);
  EXPECT_TRUE(RemoveListedFile(list, "b.c", kCurrent));
  EXPECT_FALSE(RemoveListedFile(list, "X.C", kCurrent));
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"A.C", "C.C", "D.C"}));
  // A file picked again goes to the end, not back to its old place.
  AddPickedFile(list, "B.C", kCurrent);
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"A.C", "C.C", "D.C", "B.C"}));
}

// The duplicate test answers from an index beside the records: it must follow every
// removal, also of a path two records hold, and a clear.
TEST(PickedFilesTest, TheDuplicateTestFollowsRemovalsOfEveryRecord) {
  PickedFileList list;
  const ViewedDirectory src = View("SRC");
  // Without a view the duplicate test looks for the bare name, so the same path with a
  // directory is added twice.
  EXPECT_EQ(AddPickedFile(list, "SRC\\MAIN.C", kNoView), AddResult::kAdded);
  EXPECT_EQ(AddPickedFile(list, "src\\main.c", kNoView), AddResult::kAdded);
  EXPECT_EQ(AddPickedFile(list, "SRC\\UTIL.C", kNoView), AddResult::kAdded);
  EXPECT_TRUE(IsPicked(list, "MAIN.C", src));
  // One call removes one record, the first that matches: SRC\MAIN.C goes and src\main.c stays.
  EXPECT_TRUE(RemoveListedFile(list, "+ Main.C", src));
  EXPECT_TRUE(IsPicked(list, "main.c", src));  // the second record still holds it
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"src\\main.c", "SRC\\UTIL.C"}));
  EXPECT_TRUE(RemoveListedFile(list, "- MAIN.C", src));
  EXPECT_FALSE(IsPicked(list, "MAIN.C", src));
  EXPECT_FALSE(RemoveListedFile(list, "MAIN.C", src));
  EXPECT_EQ(AddListedFile(list, "+ MAIN.C", src), AddResult::kAdded);
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"SRC\\UTIL.C", "SRC\\MAIN.C"}));
  ClearPickedFiles(list);
  EXPECT_FALSE(IsPicked(list, "UTIL.C", src));
  // The clear must empty the index together with the records, or this add would be refused as
  // already picked.
  EXPECT_EQ(AddListedFile(list, "UTIL.C", src), AddResult::kAdded);
}

TEST(PickedFilesTest, RemovingTheOnlyFileAndClearingRefreshTheCount) {
  PickedFileList list;
  std::vector<size_t> counts;
  // Sampling the count inside the callback shows that it runs after the list has changed. Clearing
  // two files reports once, so the counts go from 2 straight to 0.
  list.on_count_changed = [&] { counts.push_back(list.Count()); };
  AddPickedFile(list, "MAIN.C", kCurrent);
  RemoveListedFile(list, "+ MAIN.C", kCurrent);
  AddPickedFile(list, "A.C", kCurrent);
  AddPickedFile(list, "B.C", kCurrent);
  ClearPickedFiles(list);
  EXPECT_EQ(counts, (std::vector<size_t>{1, 0, 1, 2, 0}));
  EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace veldo
