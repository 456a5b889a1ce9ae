/*
 * Drives the file view, the view of picked files and the make file name chooser through scripted
 * keys and mouse clicks, and checks the screen and the session they leave. A view call returns
 * only when its input is done, so a test queues its input first and then makes the call. Functions
 * passed to At run at their place in that queue and are the way to see a window while it is still
 * open. Lists, marks and names live in the session, and the settings in its record decide what is
 * listed.
 */
#include "generator/selection/file_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/window/keys.h"
#include "generator/core/start_up.h"
#include "generator/selection/pick_files.h"
#include "selection_screen_fixture.h"

namespace veldo {
namespace {

using testing::SelectionScreenTest;
// The high byte is the keyboard's scan code and the low byte the character, so 0x0D2B is '+'
// (0x2B) on the main keyboard. The keypad's keys have other codes and are tested apart.
constexpr win::KeyCode kPlus = 0x0D2B, kMinus = 0x0C2D;
// "*" on the main keyboard (shift 8) and on the keypad.
const win::KeyCode kStar = win::CharKey('*');
constexpr win::KeyCode kPadStar = 0x372A;

// With all_dirs at 0 the view opens straight on the code directory SRC. README.TXT is there to be
// filtered out, which leaves MAIN.C and util.c as the base list the tests add to.
class FileViewTest : public SelectionScreenTest {
 protected:
  void SetUp() override {
    SelectionScreenTest::SetUp();
    for (const char* f : {"PROJ/SRC/README.TXT", "PROJ/SRC/util.c", "PROJ/SRC/MAIN.C"}) Put(f, "x");
    Record().all_dirs = 0;
    SetSlot(Record().code_dir, "SRC");
  }
};

TEST_F(FileViewTest, ListsCodeFilesSortedWithPickedOnesMarked) {
  AddPickedFile(session.picked_files, "SRC\\MAIN.C", ViewedDirectory{});
  std::string rows;
  // Eleven columns from 55 take in the whole window: two borders, the mark, a blank, six
  // characters of name and a blank. The arrows \x18 and \x19 sit on the right border.
  At([&] { rows = Text(5, 55, 11) + "|" + Text(6, 55, 11) + "|" + Text(7, 55, 11) + "|" + Text(8, 55, 11); });
  PickFiles(session);
  // The window shrinks to its two entries; the title does not fit its width.
  EXPECT_EQ(rows, std::string("\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF") + "|\xB3+ MAIN.C \x18|\xB3- util.c \x19|" +
                      "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
}

TEST_F(FileViewTest, PlusMarksOnceAndMinusUnmarksWithWrapAround) {
  std::string count_after_two;
  // + on MAIN.C (bar to util.c), + on util.c (bar wraps to MAIN.C), keypad + on MAIN.C
  // again (bar to util.c), Up, - on MAIN.C.
  Keys({kPlus, kPlus});
  At([&] { count_after_two = Text(1, 75, 3); });
  Keys({win::kPadPlus});
  // The keypad + fell on MAIN.C, which was marked already: the count stays at 2, yet the bar moves
  // on as it does for a new mark.
  At([&] { EXPECT_EQ(session.picked_files.Count(), 2u); });
  Keys({win::kUp, kMinus});
  PickFiles(session);
  EXPECT_EQ(count_after_two, "2  ");
  EXPECT_EQ(PickedPaths(), "SRC\\util.c;");
  EXPECT_EQ(Text(1, 75, 3), "1  ");
}

TEST_F(FileViewTest, StarMarksEveryUnmarkedFileInListOrderAndMinusStillUnmarks) {
  for (const char* f : {"PROJ/SRC/c3.c", "PROJ/SRC/A1.c", "PROJ/SRC/b2.C", "PROJ/SRC/notes.txt"}) Put(f, "x");
  // Picked beforehand, so "*" must skip it. It therefore stays first in the picked list, and the
  // other four follow in the order shown.
  AddPickedFile(session.picked_files, "SRC\\b2.C", ViewedDirectory{});
  // The list: A1.c, b2.C, c3.c, MAIN.C, util.c. Down to b2.C, "*", then "-" on b2.C
  // (the bar stayed) and on c3.c; keypad "*" takes c3.c back at the end.
  std::string marked, after_minus;
  // Reads the five entries on rows 6 to 10 without the border, each as its mark and the first six
  // characters of its name.
  auto rows = [this] {
    std::string all;
    for (int r = 6; r <= 10; ++r) all += Text(r, 56, 8) + "|";
    return all;
  };
  Keys({win::kDown, kStar});
  At([&] {
    marked = rows() + PickedPaths() + Text(1, 75, 3);
  });
  // The first "-" takes out b2.C and moves the bar to c3.c, which the second takes out. Marking
  // again appends, so both end up behind the three that were never unmarked.
  Keys({kMinus, kMinus});
  At([&] { after_minus = rows() + PickedPaths(); });
  Keys({kPadStar});
  PickFiles(session);
  EXPECT_EQ(marked, "+ A1.c  |+ b2.C  |+ c3.c  |+ MAIN.C|+ util.c|"
                    "SRC\\b2.C;SRC\\A1.c;SRC\\c3.c;SRC\\MAIN.C;SRC\\util.c;5  ");
  EXPECT_EQ(after_minus, "+ A1.c  |- b2.C  |- c3.c  |+ MAIN.C|+ util.c|SRC\\A1.c;SRC\\MAIN.C;SRC\\util.c;");
  EXPECT_EQ(PickedPaths(), "SRC\\A1.c;SRC\\MAIN.C;SRC\\util.c;SRC\\b2.C;SRC\\c3.c;");
}

// Marking a source whose object another picked source gives keeps it and says so on
// the status line, within its 80 columns.
TEST_F(FileViewTest, ASecondSourceOfOneObjectIsKeptAndNamed) {
  Put("PROJ/SRC/UTIL.ASM", "x");
  SetSlot(Record().source_ext_2, "asm");
  // Both languages turn their sources into .obj, so UTIL.ASM and util.c give the same object,
  // compared without regard to case. The message comes with the second mark and names the object
  // after the file just marked.
  session.macros.Set(ToolSlot::kLang1, MacroField::dep_ext, "c");
  session.macros.Set(ToolSlot::kLang1, MacroField::target_ext, "obj");
  session.macros.Set(ToolSlot::kLang2, MacroField::dep_ext, "asm");
  session.macros.Set(ToolSlot::kLang2, MacroField::target_ext, "obj");
  // The list: MAIN.C, UTIL.ASM, util.c.
  std::string after_first, after_second;
  Keys({win::kDown, kPlus});
  At([&] { after_first = BarText(); });
  Keys({kPlus});
  At([&] { after_second = BarText(); });
  PickFiles(session);
  EXPECT_EQ(after_first.find("gives"), std::string::npos) << after_first;
  EXPECT_NE(after_second.find("Two sources make util.obj; only one is built."),
            std::string::npos)
      << after_second;
  EXPECT_LE(after_second.size(), 80u);
  EXPECT_EQ(PickedPaths(), "SRC\\UTIL.ASM;SRC\\util.c;");
}

TEST_F(FileViewTest, F1HelpNamesTheStarKey) {
  // The help text comes from the source tree, so rewording the entry for "*" there fails this
  // test. It is put in place before DefineVfeHelp, and both come before the view opens.
  std::ifstream help(VELDO_SOURCE_DIR "/data/help/veldo.hlp", std::ios::binary);
  Put("SHARED/veldo.hlp", std::string(std::istreambuf_iterator<char>(help), std::istreambuf_iterator<char>()));
  DefineVfeHelp(session);
  std::string shown;
  Keys({win::kF1});
  At([&] { shown = ScreenText(); });
  // One Esc leaves the help and the other the file view.
  Keys({win::kEsc, win::kEsc});
  PickFiles(session);
  EXPECT_NE(shown.find("* marks every file not marked yet"), std::string::npos) << shown;
}

// Nothing is queued, as no window opens for an empty list and the status line can be read after
// the call. The wording follows all_files: "code files" when extensions filter, plain "files"
// otherwise.
TEST_F(FileViewTest, NoCodeFilesSaysSoForTheDirectory) {
  SetSlot(Record().source_ext_1, "pas");
  PickFiles(session);
  EXPECT_NE(BarText().find("No code files in SRC"), std::string::npos) << BarText();
  Record().all_files = 1;
  SetSlot(Record().code_dir, "EMPTY");
  // Creates the directory while leaving it empty to the view, which does not list a hidden file
  // even with all_files set.
  Put("PROJ/EMPTY/.hidden", "");
  PickFiles(session);
  EXPECT_NE(BarText().find("No files in EMPTY"), std::string::npos) << BarText();
}

// Each click on util.c flips its mark, so three leave it picked. The bar's colour on row 6 shows
// that it never left MAIN.C, and the right click then ends the view.
TEST_F(FileViewTest, LeftClickTogglesWithoutMovingTheBar) {
  // MAIN.C on row 6, util.c on row 7 of the shrunk window at columns 55..65.
  screen_->QueueMouse(win::kMouseLeft, 7, 58);
  screen_->QueueMouse(win::kMouseLeft, 7, 58);
  screen_->QueueMouse(win::kMouseLeft, 7, 58);
  std::string bar_row;
  uint8_t bar_attr = 0;
  At([&] {
    bar_row = Text(6, 56, 9);
    bar_attr = Attr(6, 56);
  });
  screen_->QueueMouse(win::kMouseRight, 0, 0);
  PickFiles(session);
  EXPECT_EQ(PickedPaths(), "SRC\\util.c;");
  EXPECT_EQ(bar_row, "- MAIN.C ");
  EXPECT_EQ(bar_attr, Record().colour_menu_bar);
}

TEST_F(FileViewTest, ThousandAndOneCodeFilesListTheFirstThousand) {
  // The zero-padded names sort in number order, so entry 1000 is F0999.C and F1000.C is the one
  // left out.
  for (int i = 0; i < 1001; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "PROJ/MANY/F%04d.C", i);
    Put(name, "");
  }
  SetSlot(Record().code_dir, "MANY");
  std::string message, last;
  At([&] { message = BarText(); });
  Keys({win::kEnd});
  At([&] { last = Text(22, 56, 9); });
  PickFiles(session);
  EXPECT_NE(message.find("Only first 1000 files processed."), std::string::npos) << message;
  EXPECT_EQ(last, "- F0999.C");
}

class MarkListTest : public SelectionScreenTest {
 protected:
  // The paths are not put on the drive: these views work from the picked list alone. Numbering
  // starts at 0, so the last of `n` is F(n-1).C.
  void Pick(int n) {
    for (int i = 0; i < n; ++i) AddPickedFile(session.picked_files, "C:\\P\\F" + std::to_string(i) + ".C", ViewedDirectory{});
  }
};

// An unmarked entry keeps its row, so Up can return to F0 after "-" has moved the bar to F1. The
// picked list itself drops it, and "+" appends it at the end.
TEST_F(MarkListTest, UnmarkAndMarkAgainMovesAFileToTheEnd) {
  Pick(3);
  Keys({kMinus, win::kUp, kPlus});
  ViewPickedFiles(session);
  EXPECT_EQ(PickedPaths(), "C:\\P\\F1.C;C:\\P\\F2.C;C:\\P\\F0.C;");
}

TEST_F(MarkListTest, StarPutsBackEveryUnmarkedFileInListOrder) {
  Pick(5);
  // "-" on F0 and F1, Down past F2, "-" on F3; "*" with the bar on F4 puts F0, F1 and
  // F3 back at the end in the order shown; "-" then takes out F4 as before.
  Keys({kMinus, kMinus, win::kDown, kMinus});
  std::string between;
  At([&] { between = PickedPaths(); });
  Keys({kStar});
  std::string shown;
  At([&] { shown = ScreenText(); });
  // The list is F2, F4, F0, F1, F3 at this point. The bar is still on F4 because "*" does not move
  // it, so F4 is what goes.
  Keys({kMinus});
  ViewPickedFiles(session);
  EXPECT_EQ(between, "C:\\P\\F2.C;C:\\P\\F4.C;");
  for (int i = 0; i < 5; ++i) {
    const std::string entry = "+ C:\\P\\F" + std::to_string(i) + ".C";
    EXPECT_NE(shown.find(entry), std::string::npos) << entry;
  }
  EXPECT_EQ(PickedPaths(), "C:\\P\\F2.C;C:\\P\\F0.C;C:\\P\\F1.C;C:\\P\\F3.C;");
}

// Backspace, Del and Left all move up one, and Space and Right down one; Del unmarks nothing. A
// page is 19 entries, so PgDn from 0 lands on 19, while PgUp at 0 stays there. Four entries
// unmarked out of 40 leave 36.
TEST_F(MarkListTest, KeysMoveWrapPageAndJump) {
  Pick(40);
  // Window rows 3..23: 19 entries inside. Moving past either end wraps; pages clamp.
  Keys({win::kEnd, win::kDown, win::kPgDn, kMinus});   // 39, 0, 19: unmarks 19
  Keys({win::kHome, win::kUp, kMinus});                // 0, 39: unmarks 39, bar wraps to 0
  Keys({win::kPgUp, win::kBackspace, win::kDel, win::kLeft, kMinus});  // 0, 39, 38, 37
  Keys({win::kSpace, win::kRight, kMinus});            // 38 -> 39 -> 0: unmarks 0
  ViewPickedFiles(session);
  for (const char* gone : {"F19.C", "F39.C", "F37.C", "F0.C"}) {
    EXPECT_EQ(PickedPaths().find(std::string("\\") + gone), std::string::npos) << gone;
  }
  EXPECT_EQ(session.picked_files.Count(), 36u);
}

// The last entry is F308.C, on the bottom inner row after End. The notice already shows with a
// list of exactly 309.
TEST_F(MarkListTest, PickedViewShowsTheFirst309) {
  Pick(309);
  std::string rows;
  Keys({win::kEnd});
  At([&] { rows = Text(22, 21, 14); });
  ViewPickedFiles(session);
  EXPECT_EQ(rows, "+ C:\\P\\F308.C ");
  EXPECT_NE(BarText().find("Only the first 309 files shown."), std::string::npos);
}

// The chooser's rows have no mark in front, so the path starts right at column 21. Here too the
// notice comes with a list that is just full.
TEST_F(MarkListTest, NameChooserOffersTheFirst199) {
  Pick(199);
  std::string last;
  Keys({win::kEnd});
  At([&] { last = Text(22, 21, 11); });
  ChooseMakeFileName(session);
  EXPECT_EQ(last, "C:\\P\\F198.C");
  EXPECT_NE(BarText().find("Only the first 199 files shown."), std::string::npos) << BarText();
}

TEST_F(MarkListTest, EmptyListsSaySo) {
  ViewPickedFiles(session);
  EXPECT_NE(BarText().find("No Files Chosen."), std::string::npos);
  ChooseMakeFileName(session);
  EXPECT_NE(BarText().find("No Files To Process."), std::string::npos);
}

// The first path has 3 + 60 + 2 = 65 characters and the window grows to hold it. The second has
// 85, more than the screen's 80 columns, so the view gives a message instead.
TEST_F(MarkListTest, EntriesWiderThanTheWindowWidenItOrAreRefused) {
  AddPickedFile(session.picked_files, "C:\\" + std::string(60, 'W') + ".C", ViewedDirectory{});
  std::string top;
  At([&] { top = Row(3); });
  ViewPickedFiles(session);
  // "+ " and 65 characters: right edge 78, left edge 76 - 67 = 9.
  EXPECT_EQ(top.substr(9, 1), "\xDA");
  EXPECT_EQ(top.substr(78, 1), "\xBF");

  ClearPickedFiles(session.picked_files);
  AddPickedFile(session.picked_files, "C:\\" + std::string(80, 'W') + ".C", ViewedDirectory{});
  ViewPickedFiles(session);
  EXPECT_NE(BarText().find("ALT-h:Help Bar  | Name Too Wide For Window."), std::string::npos) << BarText();
}

// The path is kept whole, the file name loses its directory, and the make and exe names lose the
// extension as well. With use_def_files at "N" the def name comes out empty.
TEST_F(MarkListTest, ChoosingTheMakeFileNameSetsTheNames) {
  SetSlot(Record().use_def_files, "N");
  Pick(3);
  Keys({win::kDown, win::kEnter});
  ChooseMakeFileName(session);
  EXPECT_EQ(session.names.make_file_path, "C:\\P\\F1.C");
  EXPECT_EQ(session.names.make_file_name, "F1.C");
  EXPECT_EQ(session.names.names.make_name, "F1");
  EXPECT_EQ(session.names.names.exe_name, "F1");
  EXPECT_EQ(session.names.names.def_name, "");
}

TEST_F(MarkListTest, NameChooserWidensForLongPathsAndSaysWhenOneCannotFit) {
  const std::string deep = "C:\\WORK\\PROJECTS\\CLIENT\\SRC\\MODULE\\PART\\FILE.C";  // 46 characters
  AddPickedFile(session.picked_files, deep, ViewedDirectory{});
  std::string top;
  At([&] { top = Row(3); });
  Keys({win::kEnter});
  ChooseMakeFileName(session);
  // The left edge stays at 20 and the right one moves out: columns 21 to 66 hold exactly the 46
  // characters, which puts the border at 67.
  EXPECT_EQ(top.substr(20, 1), "\xDA");
  EXPECT_EQ(top.substr(67, 1), "\xBF");
  EXPECT_EQ(session.names.make_file_name, "FILE.C");

  ClearPickedFiles(session.picked_files);
  AddPickedFile(session.picked_files, "C:\\" + std::string(80, 'W') + ".C", ViewedDirectory{});
  ChooseMakeFileName(session);
  EXPECT_NE(BarText().find("Window Too Narrow for Widest String"), std::string::npos) << BarText();
}

// The border acts at its ends: column 21 is one up, 22 a page up, 58 a page down and 59 one down.
// Clicks and keys share one queue, so each "-" acts on the entry the clicks before it reached.
TEST_F(MarkListTest, ClicksOnTheBottomBorderMoveAndPage) {
  Pick(40);
  // Rows 3..23, columns 20..60: the bottom border is row 23, inside columns 21..59.
  screen_->QueueMouse(win::kMouseLeft, 23, 21);  // one up: wraps to 39
  Keys({kMinus});                                 // unmarks 39, bar wraps to 0
  screen_->QueueMouse(win::kMouseLeft, 23, 58);  // a page down: 19
  screen_->QueueMouse(win::kMouseLeft, 23, 59);  // one down: 20
  Keys({kMinus});                                 // unmarks 20, bar to 21
  screen_->QueueMouse(win::kMouseLeft, 23, 22);  // a page up: 2
  Keys({kMinus});                                 // unmarks 2
  ViewPickedFiles(session);
  for (const char* gone : {"F39.C", "F20.C", "F2.C"}) {
    EXPECT_EQ(PickedPaths().find(std::string("\\") + gone), std::string::npos) << gone;
  }
  EXPECT_EQ(session.picked_files.Count(), 37u);
}

}  // namespace
}  // namespace veldo
