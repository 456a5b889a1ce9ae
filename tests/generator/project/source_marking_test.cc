#include "generator/project/source_marking.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/dos/paths.h"
#include "generator/definitions/picked_files.h"
#include "support/test_drive.h"

namespace veldo::testing {
namespace {

// Drive C: with the project C:\PROJ current, sources in it, in C:\PROJ\SRC and in
// C:\OTHER, and drive D: beside it.
class SourceMarkingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_.Put("PROJ/MAIN.C", "");
    drive_.Put("PROJ/Src/Parse.c", "");
    drive_.Put("OTHER/far.c", "");
    drive_.Put("ROOT.C", "");
    drive_.Put("PROJ/.hidden.c", "");
    drive_.Put("D/DATA.C", "");
    setup_ = EmptySetupRecord();
    setup_.all_dirs = 1;
  }
  // The entry marking `source` adds, or "!" and the message.
  std::string Entry(std::string_view source, MarkingLookups* lookups = nullptr) {
    PickedFileList list;
    const Outcome marked = MarkSource(list, source, setup_, "C:\\PROJ", lookups);
    if (!marked) return "!" + marked.message();
    return list.Count() == 1 ? list.files()[0].path : "?";
  }

  TestDrive drive_{{.drives = "C:=;D:=D", .cwd = "PROJ"}};
  SetupRecord setup_;
};

TEST_F(SourceMarkingTest, EntryIsWhatTheFileViewOfItsDirectoryMarks) {
  struct Case {
    int all_dirs, relative;
    const char* code_dir;
    const char* source;
    const char* entry;
  };
  const std::vector<Case> cases = {
      // Directory list, full paths; the spelling is the disk's.
      {1, 0, "", "MAIN.C", "C:\\PROJ\\MAIN.C"},
      {1, 0, "", "main.c", "C:\\PROJ\\MAIN.C"},
      {1, 0, "", "src/parse.C", "C:\\PROJ\\Src\\Parse.c"},
      {1, 0, "", "C:\\PROJ\\SRC\\PARSE.C", "C:\\PROJ\\Src\\Parse.c"},
      {1, 0, "", "../OTHER/far.c", "C:\\OTHER\\far.c"},
      {1, 0, "", "D:\\DATA.C", "\\DATA.C"},  // a drive's root is the list's "\"
      {1, 0, "", "C:\\D\\DATA.C", "C:\\D\\DATA.C"},  // the same file through C:
      {1, 0, "", "C:\\ROOT.C", "\\ROOT.C"},
      // Relative paths: the start directory is CURRENT (names stay bare); a directory
      // below it is opened from the start directory, so its files keep full paths.
      {1, 1, "", "MAIN.C", "MAIN.C"},
      {1, 1, "", "Src/Parse.c", "C:\\PROJ\\Src\\Parse.c"},
      {1, 1, "", "C:\\OTHER\\FAR.C", "C:\\OTHER\\far.c"},
      // One directory only: the code directory as the setup spells it.
      {0, 0, "", "MAIN.C", "MAIN.C"},
      {0, 0, "SRC", "src/parse.c", "SRC\\Parse.c"},
      {0, 0, "C:\\PROJ\\SRC", "Src/Parse.c", "C:\\PROJ\\SRC\\Parse.c"},
      {0, 0, "SRC", "MAIN.C", "!MAIN.C: not in the code directory SRC (the setup picks from one directory only)"},
      {0, 0, "NOPE", "MAIN.C", "!MAIN.C: the code directory NOPE is not found"},
      // Refused whatever the setup.
      {1, 0, "", "GONE.C", "!GONE.C: no such file"},
      {1, 0, "", "Src", "!Src: a directory, not a file"},
      {1, 0, "", ".hidden.c", "!.hidden.c: a hidden file, which no file view lists"},
      {1, 0, "", "/etc/hostname", "!/etc/hostname: not on a mapped drive"},
      {1, 0, "", "E:\\X.C", "!E:\\X.C: not on a mapped drive"},
  };
  // Each case looked up afresh, and all of them through the listings of one run,
  // which must answer alike.
  MarkingLookups run;
  for (const Case& c : cases) {
    setup_.all_dirs = static_cast<uint16_t>(c.all_dirs);
    setup_.relative_paths = static_cast<uint16_t>(c.relative);
    SetSlot(setup_.code_dir, c.code_dir);
    EXPECT_EQ(Entry(c.source), c.entry) << c.source << " all_dirs " << c.all_dirs << " relative " << c.relative
                                        << " code_dir " << c.code_dir;
    EXPECT_EQ(Entry(c.source, &run), c.entry) << c.source << " in one run";
  }
}

TEST_F(SourceMarkingTest, SpecialFilesAndLongDirectoriesAreRefused) {
  ASSERT_EQ(mkfifo(drive_.Host("PROJ/PIPE.C").c_str(), 0600), 0);
  EXPECT_EQ(Entry("PIPE.C"), "!PIPE.C: not a regular file");
  // The directory list keeps 78 characters of a path: a deeper directory is not shown.
  const std::string deep = "PROJ/" + std::string(40, 'A') + "/" + std::string(40, 'B');
  drive_.Put(deep + "/X.C", "");
  EXPECT_EQ(Entry(deep.substr(5) + "/X.C").substr(0, 30), "!" + deep.substr(5, 29));
  EXPECT_NE(Entry(deep.substr(5) + "/X.C").find("longer than the directory list's 78"), std::string::npos);
}

TEST_F(SourceMarkingTest, ASecondMarkOfTheSameFileIsPassedOver) {
  PickedFileList list;
  EXPECT_TRUE(MarkSource(list, "MAIN.C", setup_, "C:\\PROJ").ok());
  EXPECT_TRUE(MarkSource(list, "C:\\PROJ\\main.c", setup_, "C:\\PROJ").ok());
  EXPECT_TRUE(MarkSource(list, "Src/Parse.c", setup_, "C:\\PROJ").ok());
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.files()[1].name, "Parse.c");
}

TEST_F(SourceMarkingTest, DefaultNameSourceIsTheFirstCodeFileOffered) {
  SetSlot(setup_.source_ext_1, "c");
  PickedFileList list;
  EXPECT_EQ(DefaultNameSource(list, setup_), "");
  for (const char* p : {"README.TXT", "SRC\\UTIL.H", "SRC\\MAIN.C", "LAST.C"}) list.Append({p, PickedFileName(p)});
  EXPECT_EQ(DefaultNameSource(list, setup_), "SRC\\MAIN.C");
  SetSlot(setup_.source_ext_1, "asm");
  EXPECT_EQ(DefaultNameSource(list, setup_), "README.TXT");  // no code file: the first one
}

}  // namespace
}  // namespace veldo::testing
