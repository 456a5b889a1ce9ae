#include "generator/selection/pick_files.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "common/dos/drives.h"
#include "common/window/keys.h"
#include "generator/core/app_state.h"
#include "selection_screen_fixture.h"
#include "support/outcome_assert.h"

namespace veldo {
namespace {

using testing::SelectionScreenTest;
constexpr win::KeyCode kPlus = 0x0D2B;

class PickFilesTest : public SelectionScreenTest {
 protected:
  void SetUp() override {
    SelectionScreenTest::SetUp();
    Record().name_from_code = 1;
    drive_.Map("C:=;D:=DDRIVE", "PROJ");
  }
  // Rows of the screen from `top` to `bottom`, columns left..right.
  std::string Block(int top, int bottom, int left, int right) {
    std::string all;
    for (int r = top; r <= bottom; ++r) all += Text(r, left, right - left + 1) + "\n";
    return all;
  }
};

TEST_F(PickFilesTest, DriveMenuListsTheCacheInFileOrder) {
  Put("SHARED/drives", "D:\r\nC:\r\n");
  std::string menu;
  At([&] { menu = Block(3, 7, 29, 40); });
  PickFiles(session);
  EXPECT_EQ(menu,
            "\xC9[ Drives ]\xBB\n"
            "\xBA Reread   \xBA\n"
            "\xBA D:       \xBA\n"
            "\xBA C:       \xBA\n"
            "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\n");
}

TEST_F(PickFilesTest, MissingDriveCacheIsMadeByProbingAndRereadDropsRemovedDrives) {
  std::string first_menu, second_menu;
  At([&] {
    first_menu = Block(5, 6, 31, 32);
    std::filesystem::remove(root_ + "/DDRIVE");  // D: is no longer ready
  });
  Keys({'r'});
  At([&] { second_menu = Block(5, 6, 31, 32); });
  PickFiles(session);
  EXPECT_EQ(first_menu, "C:\nD:\n");
  EXPECT_EQ(second_menu, "C:\n\xCD\xCD\n");
  EXPECT_EQ(Get("SHARED/drives"), "C:\r\n");
}

// The drive list and each directory list remember the host directories they were
// made from; after another drive map they are made again before they are shown, as a
// reread would make them. A list without that record is taken as it is.
TEST_F(PickFilesTest, ListsOfARemappedDriveAreMadeAgainBeforeTheyAreShown) {
  drive_.MakeDir("OTHER/NEWDIR");
  drive_.MakeDir("EDRIVE");
  // First pick: C: and D: found by probing, D:'s list made by its walk.
  Keys({win::kDown, win::kEnter, win::kEsc, win::kEsc});
  PickFiles(session);
  EXPECT_EQ(Get("SHARED/D"), "\\\r\n");
  EXPECT_EQ(Get("SHARED/D.HST"), Host("DDRIVE") + "\r\n");
  EXPECT_EQ(Get("SHARED/drives.HST"), "C:=" + root_ + "\r\nD:=" + Host("DDRIVE") + "\r\n");

  // D: now stands for another directory, and E: is new.
  drive_.Map("C:=;D:=OTHER;E:=EDRIVE", "PROJ");
  std::string menu, list;
  At([&] { menu = Block(5, 7, 31, 32); });
  Keys({win::kEnter});  // the bar starts on D:, chosen last
  At([&] { list = Block(6, 7, 31, 40); });
  Keys({win::kEsc, win::kEsc});
  PickFiles(session);
  EXPECT_EQ(menu, "C:\nD:\nE:\n");
  EXPECT_EQ(list, "\\         \nD:\\NEWDIR \n");
  EXPECT_EQ(Get("SHARED/D"), "\\\r\nD:\\NEWDIR\r\n");
  EXPECT_EQ(Get("SHARED/D.HST"), Host("OTHER") + "\r\n");

  // Without a record the cached list stands.
  std::filesystem::remove(Host("SHARED/D.HST"));
  Put("SHARED/D", "\\\r\nD:\\KEPT\r\n");
  Keys({win::kEnter});
  At([&] { list = Block(6, 7, 31, 40); });
  Keys({win::kEsc, win::kEsc});
  PickFiles(session);
  EXPECT_EQ(list, "\\         \nD:\\KEPT   \n");
}

TEST_F(PickFilesTest, DriveWithoutSubdirectoriesListsRereadAndRoot) {
  Put("SHARED/drives", "C:\r\nD:\r\n");
  std::string list;
  Keys({win::kDown, win::kEnter});  // D:
  At([&] { list = Block(4, 7, 30, 54); });
  PickFiles(session);
  EXPECT_EQ(list,
            "\xDA\xC4\xC4\xC4\xC4[ Directories ]\xC4\xC4\xC4\xC4\xBF\n"
            "\xB3[ Reread Directories ] \xB3\n"
            "\xB3\\                      \xB3\n"
            "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9\n");
  EXPECT_EQ(Get("SHARED/D"), "\\\r\n");
  EXPECT_EQ(session.selection.drive_menu_choice, 2);
}

TEST_F(PickFilesTest, CachedLineOf100CharactersIsCutTo78AndFillsTheWidth) {
  Put("SHARED/drives", "D:\r\n");
  const std::string long_line = "D:\\" + std::string(97, 'X');
  Put("SHARED/D", "\\\r\n" + long_line + "\r\n");
  std::string row;
  std::string top;
  Keys({win::kEnter});
  At([&] {
    top = Row(4);
    row = Row(7);
  });
  PickFiles(session);
  EXPECT_EQ(top.substr(0, 1), "\xDA");
  EXPECT_EQ(top.substr(79, 1), "\xBF");
  EXPECT_EQ(row, "\xB3" + long_line.substr(0, 78) + "\xB3");
}

TEST_F(PickFilesTest, FullDriveShowsTheWarningWith748Read) {
  Put("SHARED/drives", "D:\r\n");
  for (int i = 0; i < 746; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "D%03d", i);
    std::filesystem::create_directories(root_ + "/DDRIVE/" + name);
  }
  std::string box;
  Keys({win::kEnter});
  At([&] { box = ScreenText(); });
  PickFiles(session);
  EXPECT_NE(box.find("Drive D: Has More Directories"), std::string::npos) << box;
  EXPECT_NE(box.find("Than VFE Can Read.  Last Found:"), std::string::npos);
  EXPECT_NE(box.find("D:\\D745"), std::string::npos);
  EXPECT_NE(box.find("Dirs Read: 748; Total Dirs: 746"), std::string::npos);
  EXPECT_NE(box.find("[ Press Any Key ]"), std::string::npos);
  // The cache holds the list as far as it got.
  const std::string cache = Get("SHARED/D");
  EXPECT_EQ(std::count(cache.begin(), cache.end(), '\n'), 747);
}

TEST_F(PickFilesTest, RelativePathsOpenTheirDirectoriesBelowTheStartDirectory) {
  Record().relative_paths = 1;
  Put("SHARED/drives", "C:\r\n");
  Put("PROJ/INC/DEFS.C", "x");
  Put("PROJ/MAIN.C", "x");
  std::string list, bottom;
  Keys({win::kEnter});
  At([&] {
    list = ScreenText();
    bottom = Row(4 + 7);
  });
  // Entries: reread, \, C:\DDRIVE, CURRENT, INC, C:\SHARED.
  Keys({win::kDown, win::kDown, win::kDown, win::kDown, win::kEnter, kPlus, win::kEsc});  // INC: DEFS.C
  Keys({win::kUp, win::kEnter, kPlus, win::kEsc, win::kEsc});              // CURRENT: MAIN.C
  PickFiles(session);
  EXPECT_NE(list.find("CURRENT"), std::string::npos) << list;
  EXPECT_NE(list.find("\xB3INC "), std::string::npos) << list;
  EXPECT_NE(bottom.find("[ Current: C:\\PROJ ]"), std::string::npos) << bottom;
  EXPECT_EQ(PickedPaths(), "C:\\PROJ\\INC\\DEFS.C;MAIN.C;");
  EXPECT_EQ(Get("SHARED/C"), "\\\r\nC:\\DDRIVE\r\nCURRENT\r\nINC\r\nC:\\SHARED\r\n");
  EXPECT_EQ(dos::CurrentDirectoryFull(), "C:\\PROJ");
}

TEST_F(PickFilesTest, RootOfAnotherDriveAfterARelativeEntryListsThatDrive) {
  Record().relative_paths = 1;
  Put("SHARED/drives", "D:\r\n");
  Put("SHARED/D", "\\\r\nCURRENT\r\n");
  Put("DDRIVE/OND.C", "x");
  Put("PROJ/ONC.C", "x");
  std::string first, second;
  // CURRENT (the start directory on C:), then the root of D:.
  Keys({win::kEnter, win::kEnd, win::kEnter});
  At([&] { first = ScreenText(); });
  Keys({win::kEsc, win::kUp, win::kEnter});
  At([&] { second = ScreenText(); });
  PickFiles(session);
  EXPECT_NE(first.find("ONC.C"), std::string::npos) << first;
  EXPECT_NE(second.find("OND.C"), std::string::npos) << second;
  EXPECT_EQ(dos::CurrentDirectoryFull(), "C:\\PROJ");
}

TEST_F(PickFilesTest, DirectoryThatCannotBeEnteredShowsNoOtherFiles) {
  Put("PROJ/HERE.C", "x");
  // A cached directory that is gone, and code_dir naming none.
  Put("SHARED/drives", "C:\r\n");
  Put("SHARED/C", "\\\r\nC:\\GONE\r\n");
  Keys({win::kEnter, win::kEnd, win::kEnter});
  At([&] { EXPECT_NE(BarText().find("Directory Not Found"), std::string::npos) << BarText(); });
  PickFiles(session);
  Record().all_dirs = 0;
  SetSlot(Record().code_dir, "NOSUCH");
  PickFiles(session);
  EXPECT_NE(BarText().find("Directory Not Found"), std::string::npos) << BarText();
  EXPECT_EQ(dos::CurrentDirectoryFull(), "C:\\PROJ");
}

TEST_F(PickFilesTest, ChosenDirectoryIsRememberedPerDrivePosition) {
  Put("SHARED/drives", "C:\r\n");
  Put("SHARED/C", "\\\r\nC:\\PROJ\r\nC:\\SHARED\r\n");
  Put("PROJ/A.C", "x");
  // A typed letter jumps to the next entry starting with it: C:\PROJ, then C:\SHARED.
  Keys({win::kEnter, 'c', 'c', win::kUp, win::kEnter, win::kEsc, win::kEsc});
  PickFiles(session);
  EXPECT_EQ(session.selection.last_dir_choice[1], 2);
  std::string bar;
  uint8_t attr = 0;
  Keys({win::kEnter});
  At([&] {
    bar = Text(7, 31, 7);
    attr = Attr(7, 31);
  });
  PickFiles(session);
  EXPECT_EQ(bar, "C:\\PROJ");
  EXPECT_EQ(attr, Record().colour_menu_bar);
}

// Picking ends by naming the project: the make-file name chooser is file selection's
// own screen and opens here; the unique-names form belongs to the menus above, so
// picking only tells its caller to open it. Nothing picked names nothing.
TEST_F(PickFilesTest, NamingAfterPickingIsDoneHereOrLeftToTheCaller) {
  struct Case {
    const char* name;
    bool name_from_code;
    bool pick;
    AfterPick after;
    bool chooser_shown;
  };
  const Case cases[] = {
      {"names from the code", true, true, AfterPick::kDone, true},
      {"unique names", false, true, AfterPick::kChooseUniqueNames, false},
      {"nothing picked", false, false, AfterPick::kDone, false},
  };
  Put("SHARED/drives", "C:\r\n");
  Put("SHARED/C", "\\\r\nC:\\PROJ\r\n");
  Put("PROJ/MAIN.C", "x");
  // What the screen showed when something after the drive menu read a key. A case
  // where nothing did leaves its capture queued; it then runs at the next case's
  // first key and overwrites only its own, already checked, entry.
  std::string seen[std::size(cases)];
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    ClearPickedFiles(session.picked_files);
    Record().name_from_code = c.name_from_code ? 1 : 0;
    // Drive C:, its last directory C:\PROJ, MAIN.C marked (or not), back out.
    Keys({win::kEnter, win::kEnd, win::kEnter});
    if (c.pick) Keys({kPlus});
    Keys({win::kEsc, win::kEsc, win::kEsc});
    At([this, &seen, i] { seen[i] = ScreenText(); });
    EXPECT_EQ(PickFiles(session), c.after);
    EXPECT_EQ(session.picked_files.Empty(), !c.pick);
    EXPECT_EQ(seen[i].find("[ Choose Make File Name ]") != std::string::npos, c.chooser_shown) << seen[i];
    EXPECT_EQ(seen[i].find("[ Choose Unique File Names ]"), std::string::npos) << seen[i];
    if (c.after == AfterPick::kChooseUniqueNames) {
      EXPECT_NE(BarText().find("Please pick your file names."), std::string::npos) << BarText();
    }
  }
}

}  // namespace
}  // namespace veldo
