/*
 * Drives the main menu by script on a headless screen. A test queues keys and callbacks, then
 * starts the menu, which takes them in the order queued; the callbacks copy screen cells or
 * session values in mid-run, and the assertions look at those copies once the menu has ended.
 * Setup changes are checked in the session's record and its changed flag, and in the saved
 * veldo.ini where saving is the point. Expected positions are zero-based rows and columns, so the
 * status bar is row 24.
 */
#include "generator/ui/main_menu.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "common/dos/system.h"
#include "common/window/help.h"
#include "common/window/keys.h"
#include "common/window/window.h"
#include "generator/core/help_bar.h"
#include "generator/core/setup_file.h"
#include "generator/ui/colour_items.h"
#include "tests/generator/core/core_fixture.h"

namespace veldo::testing {
namespace {

using win::CharKey;

// Adds to the core fixture a saved setup, the real help file and an installed menu, so that each
// test starts with nothing picked open and the queue empty of its own keys.
class MainMenuTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before its drive and session are used.
    if (HasFatalFailure()) return;
    SetupRecord r = InstallerDefaults();
    // The tests expect 0x17 on a disabled item and 0x1B on an enabled one; the local scope test
    // depends on the two being different.
    r.colour_menu_window = 0x17;  // tells disabled items from enabled ones
    PutGlobal(r);
    std::ifstream help(VELDO_SOURCE_DIR "/data/help/veldo.hlp", std::ios::binary);
    std::stringstream text;
    text << help.rdbuf();
    Put("SHARED/veldo.hlp", text.str());
    // Reads back the record that PutGlobal stored, so it has to follow it; a test that changes the
    // stored setup calls LoadSetup again.
    LoadSetup(session);
    session.app.screen_up = true;
    session.app.beep_allowed = true;
    InstallMainMenu(session);
  }
  // Adds to the queue without running anything, so several Keys and Check calls in a row make one
  // script.
  void Keys(std::initializer_list<win::KeyCode> keys) { screen_->QueueKeys(keys); }
  // The callback runs later, inside the menu run, once the keys queued before it have been read.
  // What it captures by reference must therefore still exist at that time.
  void Check(std::function<void()> fn) { screen_->QueueCall(std::move(fn)); }
  // Runs the menu with the keys queued so far; when they run out every read is Esc,
  // which closes the menus one by one and ends the menu system.
  void RunMenu() { RunMainMenu(session); }
};

// A text expected from one cell rightwards. Its length sets how many cells are compared, so
// trailing blanks count: "0  " checks three cells.
struct ItemAt {
  int row, col;
  std::string text;
};

// The keys that lead from the bare bar to one pull-down, and a selection of its items, not
// necessarily every row.
struct PullDownCase {
  const char* name;
  std::vector<win::KeyCode> open;
  std::vector<ItemAt> items;
};

// Each case runs the menu from the start. The "bar" case queues no keys, so its callback sees the
// bar before anything is opened.
TEST_F(MainMenuTest, EveryPullDownShowsItsItemsAtTheirRowsAndColumns) {
  const PullDownCase cases[] = {
      {"bar", {}, {{1, 2, "F1: HELP"}, {1, 18, "MAKE"}, {1, 32, "SETUP"}, {1, 49, "TOOLBOX"},
                   {1, 67, "QUIT"}, {1, 75, "0  "}}},
      {"MAKE", {win::kAltM}, {{3, 14, "Pick"}, {4, 14, "Reset"}, {5, 14, "Edit Old File"},
                              {6, 14, "Macros"}, {7, 14, "Text Editor"}, {8, 14, "File Names"},
                              {9, 14, "View Picked Files"}, {10, 14, "VELDO-FORGE===>"}}},
      {"Macros", {win::kAltM, CharKey('m')}, {{7, 29, "Lang 1"}, {8, 29, "Lang 2"},
                                              {9, 29, "Lang 3"}, {10, 29, "Linker"},
                                              {11, 29, "Librarian"}}},
      {"SETUP", {win::kAltS}, {{3, 33, "Color"}, {4, 33, "Build"}, {5, 33, "Settings"},
                                          {6, 33, "Libraries"}, {7, 33, "Save"}}},
      {"Color", {win::kAltS, CharKey('c')}, {{4, 42, "Main Screen Background "}, {5, 42, "Message Bar            "},
                               {6, 42, "Menu Frame"}, {10, 42, "Menu Bar"},
                               {13, 42, "Help Frame"}, {15, 42, "Help Bar               "},
                               {16, 42, "Background Char:     \xB0"}}},
      {"Build", {win::kAltS, CharKey('b')},
       {{5, 42, "Make Files             Yes"}, {6, 42, "PC-Lint                Yes"},
        {7, 42, "Clear+                 Yes"}, {8, 42, "Map Files              Yes"}}},
      {"Libraries", {win::kAltS, CharKey('l')},
       {{8, 42, "Libs 1"}, {9, 42, "Libs 2"}, {10, 42, "Libs 3"}, {11, 42, "Special"}}},
      {"TOOLBOX", {win::kAltT}, {{3, 50, "Information"}, {4, 50, "Lang Defs"}, {5, 50, "Shell Out"}}},
      {"Lang Defs", {win::kAltT, CharKey('l')}, {{5, 62, "Lang 1"}, {7, 62, "Lang 3"},
                                                 {8, 62, "Linker"}, {9, 62, "Librarian"}}},
      {"QUIT", {win::kAltQ}, {{3, 68, "Yes "}, {4, 68, "No  "}}},
  };
  for (const PullDownCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (win::KeyCode k : c.open) screen_->QueueKey(k);
    // Stays empty if the callback is not reached, so the comparison of whole vectors fails then
    // too, and a mismatch shows all texts of the pull-down together.
    std::vector<std::string> seen;
    Check([&] {
      for (const ItemAt& item : c.items) {
        seen.push_back(Text(item.row, item.col, static_cast<int>(item.text.size())));
      }
    });
    RunMenu();
    std::vector<std::string> expected;
    for (const ItemAt& item : c.items) expected.push_back(item.text);
    EXPECT_EQ(seen, expected);
  }
}

// An attribute holds the background in its high four bits and the foreground in the low four: 0x1B
// and 0x1E share background 1, and only the key letter's foreground differs.
TEST_F(MainMenuTest, MenusUseTheSetupColours) {
  Keys({win::kAltM});
  uint8_t frame = 0, first = 0, letter = 0, text = 0, bar_text = 0;
  Check([&] {
    frame = Attr(2, 13);
    first = Attr(3, 14);    // "Pick", highlighted first
    letter = Attr(4, 14);   // the R of "Reset"
    text = Attr(4, 15);
    bar_text = Attr(1, 33);  // "SETUP" on the bar
  });
  RunMenu();
  EXPECT_EQ(frame, 0x1B);
  EXPECT_EQ(first, 0x31);
  EXPECT_EQ(letter, 0x1E);
  EXPECT_EQ(text, 0x1B);
  EXPECT_EQ(bar_text, 0x1B);
}

TEST_F(MainMenuTest, ColourChangeRebuildsAndReopensColorOnTheChangedItem) {
  // Menu Frame is the third colour item: two steps down, choose, one foreground right.
  Keys({win::kAltS, CharKey('c'), win::kDown, win::kDown, win::kEnter, win::kRight, win::kEnter});
  uint8_t frame_after = 0, highlighted = 0, first_item = 0;
  Check([&] {
    frame_after = Attr(3, 41);   // the Color window's corner, in the new frame colour
    highlighted = Attr(6, 42);   // "Menu Frame"
    first_item = Attr(4, 42);
  });
  RunMenu();
  // One step right raises the foreground from 0xB to 0xC and leaves the background at 1, so 0x1B
  // becomes 0x1C.
  EXPECT_EQ(session.setup.record.colour_menu_frame, 0x1C);
  EXPECT_TRUE(session.setup.setup_changed);
  EXPECT_EQ(frame_after, 0x1C);
  EXPECT_EQ(highlighted, 0x31);
  EXPECT_EQ(first_item, 0x1B);
  EXPECT_EQ(session.main_menu.colour_reentry, 0);
}

// Esc in the colour choice drops the step already made to the right; the changed flag must stay
// clear as well.
TEST_F(MainMenuTest, CancelledColourChangesNothing) {
  Keys({win::kAltS, CharKey('c'), win::kEnter, win::kRight, win::kEsc});
  RunMenu();
  EXPECT_EQ(session.setup.record.colour_main_background, 0x13);
  EXPECT_FALSE(session.setup.setup_changed);
}

// Each Enter moves to the next character, and four of them come back to the first: 0xB0, 0xB1,
// 0xB2, blank, 0xB0. The script sends no arrow keys in between, so it works only if Color reopens
// on this same item every time.
TEST_F(MainMenuTest, BackgroundCharacterStepsAndReopensOnItsItem) {
  Keys({win::kAltS, CharKey('c'), win::kUp});  // the bar wraps to the last item
  std::vector<uint16_t> words;
  std::vector<uint8_t> shown, highlight;
  for (int i = 0; i < 4; ++i) {
    Keys({win::kEnter});
    Check([&] {
      words.push_back(session.setup.record.background_char);
      // The item starts at column 42 and its character follows 21 cells of label and blanks, hence
      // 63. The low byte of the stored word is what shows: 0xFFB1 gives 177.
      shown.push_back(static_cast<uint8_t>(Row(16)[63]));
      highlight.push_back(Attr(16, 42));
    });
  }
  RunMenu();
  EXPECT_EQ(words, (std::vector<uint16_t>{0xFFB1, 0xFFB2, 0x0020, 0xFFB0}));
  EXPECT_EQ(shown, (std::vector<uint8_t>{177, 178, ' ', 176}));
  EXPECT_EQ(highlight, (std::vector<uint8_t>(4, 0x31)));
}

TEST_F(MainMenuTest, LocalScopeLeavesOnlyMessageBarToChooseUntilAltG) {
  SetupRecord global = InstallerDefaults();
  global.colour_menu_window = 0x17;
  global.use_local_setup = 1;
  PutGlobal(global);
  // The local file holds the same colours as the global one, so any difference between the two
  // samples comes from items being enabled, not from another palette.
  Put("PROJ/veldo.ini", SetupToBytes(global));
  LoadSetup(session);
  // Without an active local setup the rest would prove nothing, so the test stops here.
  ASSERT_TRUE(session.setup.local_setup_active);

  Keys({win::kAltS, CharKey('c')});
  std::vector<uint8_t> local_attrs, global_attrs;
  auto item_attrs = [this](std::vector<uint8_t>* out) {
    // Rows 4 to 16 are the thirteen Color items. Column 50 is clear of their first column, where a
    // key letter can have an attribute of its own.
    for (int row = 4; row <= 16; ++row) out->push_back(Attr(row, 50));
  };
  Check([&] { item_attrs(&local_attrs); });
  // Esc closes Color only; after Alt-G the plain letter opens it again, with no second Alt-S.
  Keys({win::kEsc, win::kAltG, CharKey('c')});
  Check([&] { item_attrs(&global_attrs); });
  RunMenu();

  // Index 1 is row 5, as the samples begin at row 4.
  std::vector<uint8_t> disabled(13, 0x17);
  disabled[1] = 0x31;  // Message Bar, the only item left, carries the bar
  EXPECT_EQ(local_attrs, disabled);
  EXPECT_FALSE(session.setup.local_setup_active);
  std::vector<uint8_t> enabled(13, 0x1B);
  enabled[1] = 0x31;  // the bar stays where it was
  EXPECT_EQ(global_attrs, enabled);
}

// The bar stays on PC-Lint after the first toggle, so a second Enter alone turns it back. The
// changed flag remains set although the value ends where it began.
TEST_F(MainMenuTest, BuildItemToggledTwiceReturnsToItsTextAndValue) {
  Keys({win::kAltS, CharKey('b'), win::kDown, win::kEnter});
  std::string once, twice;
  char lint_once = 0;
  Check([&] {
    once = Text(6, 42, 26);
    // Copied in mid-run because the second toggle has put "Y" back by the time the assertions are
    // made.
    lint_once = session.setup.record.build_lint[0];
  });
  Keys({win::kEnter});
  Check([&] { twice = Text(6, 42, 26); });
  RunMenu();
  EXPECT_EQ(once, "PC-Lint                 No");
  EXPECT_EQ(lint_once, 'N');
  EXPECT_EQ(twice, "PC-Lint                Yes");
  EXPECT_STREQ(session.setup.record.build_lint, "Y");
  EXPECT_TRUE(session.setup.setup_changed);
}

TEST_F(MainMenuTest, BuildTextsFollowTheSetupAndOutOfRangeSpareWordIsReset) {
  StoreSlot(session.setup.record.build_map, 3, "N");
  session.setup.record.spare_1698 = 9;
  EXPECT_EQ(BuildItemText(session.setup.record, 326), "Map Files               No");
  EXPECT_EQ(BuildItemText(session.setup.record, 321), "Make Files             Yes");
  session.setup.record.background_char = 0x4141;
  EXPECT_EQ(BackgroundItemText(session.setup.record), "Background Char:      ");
  // No keys are queued, so the menu only opens and closes; that run is what brings the 9 back to
  // 0.
  RunMenu();
  EXPECT_EQ(session.setup.record.spare_1698, 0);
}

TEST_F(MainMenuTest, AltLTwiceRestoresTheBarAndKeepsTheChange) {
  Keys({win::kAltL});
  std::string libraries;
  // The target field takes 20 cells from column 20, after four blanks and the 16 cells of
  // "ALT-h:Help Bar  ".
  Check([&] { libraries = Text(24, 20, 20); });
  Keys({win::kAltL});
  std::string executables;
  Check([&] { executables = Text(24, 20, 20); });
  RunMenu();
  EXPECT_EQ(libraries, "|     Libraries    |");
  EXPECT_EQ(executables, "| Executable Files |");
  EXPECT_EQ(session.setup.record.target_kind, 1);
  EXPECT_TRUE(session.setup.setup_changed);
}

TEST_F(MainMenuTest, HotKeysSwitchTheBarAndTheIdleHookRestoresItAfterAMessage) {
  std::string key_help, notice, message, restored;
  Keys({win::kAltH});
  Check([&] { key_help = Row(24); });
  Keys({win::kAltC});
  Check([&] {
    notice = Row(24);
    ShowBarMessage(session, "No files to process.");
    message = Row(24);
    // Moves the message's start 80 ticks back, about 4.4 seconds at 18.2 ticks a second, so no
    // real waiting is needed. The row changes only at the next key wait.
    session.app.bar_message.Show(dos::Ticks() - 80);  // as if four and a half seconds had passed
  });
  Keys({win::kRight});  // any key wait runs the idle hook
  Check([&] { restored = Row(24); });
  RunMenu();
  EXPECT_EQ(key_help.substr(0, 14), "     ALT  -c:c");
  EXPECT_NE(notice.find("VELDO-FORGE 3.00"), std::string::npos);
  EXPECT_NE(message.find("ALT-h:Help Bar  | No files to process."), std::string::npos);
  // What returns is the bar that the message covered, here the Alt-C notice, not the bar the menu
  // started with.
  EXPECT_EQ(restored, notice);
}

// The fixture stores a setup and a help file but no template, so the message is already up at the
// first key read.
TEST_F(MainMenuTest, MissingTemplateIsSaidThenTheSetupBarFollows) {
  std::string message, later;
  Check([&] {
    message = Row(24);
    session.app.bar_message.Show(dos::Ticks() - 80);
  });
  Keys({win::kRight});
  Check([&] { later = Row(24); });
  RunMenu();
  EXPECT_NE(message.find("Can't find template file.  Using defaults."), std::string::npos);
  EXPECT_EQ(later.substr(4, 36), "ALT-h:Help Bar  | Executable Files |");
  EXPECT_EQ(session.template_script.status_banner, "VELDO-FORGE");
}

TEST_F(MainMenuTest, InformationWindowNamesTheProductAndIsNotOpenedTwice) {
  Keys({win::kAltI, win::kAltI});
  std::string title, third;
  int windows = 0;
  Check([&] {
    title = Row(3);
    third = Row(6);
    windows = win::WindowCount(kit);
  });
  Keys({win::kSpace});
  int after = -1;
  Check([&] { after = win::WindowCount(kit); });
  RunMenu();
  EXPECT_NE(title.find("[ Programmer's VELDO-FORGE ]"), std::string::npos);
  std::string version = "VELDO-FORGE Version 3.00";
  // The text is 24 long and centred in the 78 cells inside the frame: (78 - 24) / 2 = 27, plus 1
  // for the left border gives column 28.
  EXPECT_EQ(third.find(version), (78 - version.size()) / 2 + 1) << third;
  // Space closes the window, and the count drops by exactly one although Alt-I was pressed twice.
  EXPECT_EQ(windows, after + 1);
  EXPECT_FALSE(session.main_menu.info_open);
}

TEST_F(MainMenuTest, F1ShowsTheHighlightedItemsTopic) {
  // Down moves from Pick to Reset, whose topic is then looked for. The screen is copied before Esc
  // takes the help away.
  Keys({win::kAltM, win::kDown, win::kF1});
  std::string shown;
  Check([&] { shown = ScreenText(); });
  Keys({win::kEsc});
  RunMenu();
  EXPECT_NE(shown.find("Forgets every picked file"), std::string::npos) << shown;
}

TEST_F(MainMenuTest, EveryHelpCategoryOfTheMenuHasATopic) {
  std::ifstream in(VELDO_SOURCE_DIR "/data/help/veldo.hlp", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  win::Menu bar = BuildMainMenuTree(session);
  // These four are added by hand to the categories found in the menu tree; the set keeps one of
  // each, however many items share it.
  std::set<int> categories = {12, 51, 52, 700};
  std::function<void(const win::Menu&)> walk = [&](const win::Menu& m) {
    for (const win::MenuItem& item : m.items) {
      categories.insert(item.help);
      // An item without a submenu ends the descent.
      if (item.submenu) walk(*item.submenu);
    }
  };
  walk(bar);
  for (int category : categories) {
    std::vector<std::string> lines;
    EXPECT_TRUE(win::FindHelpTopic(text.str(), category, &lines)) << category;
    EXPECT_GE(lines.size(), 2u) << category;
  }
}

TEST_F(MainMenuTest, ExitQuestionSavesOnYesAndRunsTheMenuAgainOnEsc) {
  session.setup.record.colour_help_bar = 0x47;
  session.setup.setup_changed = true;
  std::string description;
  Check([&] { description = Row(8); });
  Keys({CharKey('y')});
  AskSaveOnExit(session);
  EXPECT_NE(description.find("Save Current Setup"), std::string::npos);
  // Byte 11 of the saved file is the help bar colour, so this proves the record was written with
  // the new value.
  EXPECT_EQ(Get("SHARED/veldo.ini")[11], 0x47);
  EXPECT_FALSE(session.setup.setup_changed);

  // Saving cleared the flag, so it is set again for the second half, where Esc must leave it set
  // and bring the menu back.
  session.setup.setup_changed = true;
  Keys({win::kRight});
  Check([&] { description = Row(8); });
  Keys({win::kEsc});
  std::string bar;
  Check([&] { bar = Row(1); });
  Keys({win::kEsc});
  AskSaveOnExit(session);
  EXPECT_NE(description.find(" Don't Save Setup "), std::string::npos);
  EXPECT_NE(bar.find("F1: HELP"), std::string::npos);
  EXPECT_TRUE(session.setup.setup_changed);
}

TEST_F(MainMenuTest, QuitYesWithAChangedSetupAsksThenEndsWithStatus0) {
  // The block runs in a child process: its changes to the session do not reach this one, and the
  // saved file is what carries the result back. Status 7 would mean that the menu returned instead
  // of ending the program.
  EXPECT_EXIT(
      {
        session.setup.setup_changed = true;
        session.setup.record.colour_help_bar = 0x46;
        Keys({win::kAltQ, win::kEnter, CharKey('y')});
        RunMenu();
        std::exit(7);  // not reached: Yes ends the program
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Get("SHARED/veldo.ini")[11], 0x46);
}

TEST_F(MainMenuTest, QuitNoReturnsToTheBar) {
  Keys({win::kAltQ, win::kDown, win::kEnter});
  int windows = -1;
  Check([&] { windows = win::WindowCount(kit); });
  RunMenu();
  EXPECT_EQ(windows, 1);  // only the bar
}

// MAKE / Pick names the project once files are picked: the make-file name chooser
// when names come from the code, else the unique-names form, which the menu opens on
// picking's word.
TEST_F(MainMenuTest, PickEndsInTheNamingScreenOfTheSetup) {
  struct Case {
    const char* name;
    bool name_from_code;
    const char* title;
  };
  const Case cases[] = {
      {"names from the code", true, "[ Choose Make File Name ]"},
      {"unique names", false, "[ Choose Unique File Names ]"},
  };
  Put("SHARED/drives", "C:\r\n");
  // This list leaves out C:\SHARED, so End lands on C:\PROJ directly.
  Put("SHARED/C", "\\\r\nC:\\PROJ\r\n");
  Put("PROJ/MAIN.C", "x");
  SetupRecord& r = session.setup.record;
  SetSlot(r.source_ext_1, "c");
  r.all_dirs = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The session outlives each round, so the file picked in the first would otherwise still be
    // there in the second.
    ClearPickedFiles(session.picked_files);
    r.name_from_code = c.name_from_code ? 1 : 0;
    // Pick, drive C:, its last directory C:\PROJ, MAIN.C marked, back out of the
    // file view, the directory list and the drive menu.
    Keys({win::kAltM, win::kEnter, win::kEnter, win::kEnd, win::kEnter, CharKey('+'), win::kEsc,
          win::kEsc, win::kEsc});
    std::string shown;
    Check([&] { shown = ScreenText(); });
    RunMenu();
    EXPECT_NE(shown.find(c.title), std::string::npos) << shown;
    // The run ends by Esc out of the naming screen, and that must not lose the picked file.
    EXPECT_FALSE(session.picked_files.Empty());
  }
}

}  // namespace
}  // namespace veldo::testing
