/*
 * Shows the setup review and the library review on a headless screen and checks their texts,
 * colours, box drawing and key handling. The review draws the session's setup record and then
 * waits for a key, so the checks are queued to run during that wait. Digits 1 to 3 open a second
 * window for the libraries of one memory model; other keys close the review, which must leave no
 * window open and its open flag cleared.
 */
#include "generator/ui/review_screens.h"

#include <functional>

#include "common/window/keyboard.h"
#include "common/window/keys.h"
#include "common/window/window.h"
#include "tests/generator/core/core_fixture.h"

namespace veldo::testing {
namespace {

using win::CharKey;

// Window (3, 0) with a border: inside row r, column c is screen row r + 4, column c + 1.
constexpr int kTop = 4, kLeft = 1;

class ReviewTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    if (HasFatalFailure()) return;
    // The loop below writes the colours as an array starting at colour_main_background, so the
    // twelve fields must be neighbouring bytes in the record. They get the values 0x21 to 0x2C.
    SetupRecord r = InstallerDefaults();
    // Every colour different, so each text shows which one it was drawn in.
    for (int i = 0; i < 12; ++i) (&r.colour_main_background)[i] = static_cast<uint8_t>(0x21 + i);
    ScreenUp(r);
    // The review prints this banner among its settings, where the first test looks for it.
    session.template_script.status_banner = "VELDO-FORGE";
  }
  // Takes positions inside the window, as the drawing code counts them: inside row 12, column 8 is
  // screen row 16, column 9.
  std::string At(int row, int col, int len) { return Text(kTop + row, kLeft + col, len); }
  uint8_t AttrAt(int row, int col) { return Attr(kTop + row, kLeft + col); }
  // Returns an unsigned byte, so line-drawing characters above 127 compare with their plain
  // numbers.
  uint8_t CharAt(int row, int col) {
    return static_cast<uint8_t>(Row(kTop + row)[kLeft + col]);
  }
  // Shows the review, runs `check` while it waits, then closes it with a key.
  void WhileShown(std::function<void()> check) {
    // The check must be queued before the key. The other way round, the key would close the review
    // first and the check would read a screen without it.
    screen_->QueueCall(std::move(check));
    screen_->QueueKey(win::kSpace);
    ShowSetupReview(session);
  }
  // Refers to the live record, so expected colours follow what the session really holds.
  const SetupRecord& R() const { return session.setup.record; }
};

TEST_F(ReviewTest, TextsAndColoursOfTheSetupPage) {
  struct Expect {
    int row, col;
    std::string text;
    uint8_t attr;
  };
  // Each entry gives a text, its place and the colour it must have. Choice_2 and Menu are listed
  // without their first letter, because that letter has the selection colour and is checked
  // separately.
  std::vector<Expect> expected = {
      {1, 5, " Build These Files  ", R().colour_help_bar},
      {4, 5, "       Make file:  ", R().colour_message_text},
      {8, 5, "     Clear+ file:", R().colour_message_text},
      {1, 33, "                 Colors                 ", R().colour_help_bar},
      {4, 48, "Choice_1", R().colour_menu_bar},
      {4, 58, "hoice_2", R().colour_menu_text},
      {6, 54, "enu", R().colour_menu_text},
      {7, 53, "Item   ", R().colour_menu_bar},
      {10, 46, " Message and Info Bar      ", R().colour_message_bar},
      {3, 34, "Message", R().colour_message_frame},
      {4, 34, "Text...", R().colour_message_text},
      {8, 34, " Help ", R().colour_help_frame},
      {9, 34, "Text...", R().colour_help_text},
      {12, 8, "Executable Files  ", R().colour_help_text},
      {12, 30, "Backups:", R().colour_help_text},
      {12, 42, "On", R().colour_help_text},
      {13, 30, "Lib DEPS:", R().colour_help_text},
      {13, 42, "OBJ", R().colour_help_text},
      {14, 30, "File Names:", R().colour_help_text},
      {14, 42, "Code", R().colour_help_text},
      {13, 8, "Find Deps: ", R().colour_help_text},
      {13, 21, "ON ", R().colour_help_text},
      {14, 8, "Sound: ", R().colour_help_text},
      {14, 21, "ON ", R().colour_help_text},
      {12, 50, "VELDO-FORGE", R().colour_help_text},
      {13, 50, "View ALL Directories", R().colour_help_text},
      {14, 50, "View CODE Files Only", R().colour_help_text},
      {16, 50, "Using GLOBAL Setup", R().colour_menu_text},
  };
  std::vector<std::string> texts;
  std::vector<int> attrs;
  std::string title, bottom;
  uint8_t letter_c = 0, letter_m = 0;
  WhileShown([&] {
    for (const Expect& e : expected) {
      texts.push_back(At(e.row, e.col, static_cast<int>(e.text.size())));
      // The colour is taken from the last cell of the text: Text... at column 34 has seven
      // characters, so column 40 is read.
      attrs.push_back(AttrAt(e.row, e.col + static_cast<int>(e.text.size()) - 1));
    }
    title = Row(3);
    bottom = Row(23);
    // Column 57 is the C just before hoice_2, and column 53 in the next line is the M just before
    // enu.
    letter_c = AttrAt(4, 57);
    letter_m = AttrAt(6, 53);
  });
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(texts[i], expected[i].text) << i;
    EXPECT_EQ(attrs[i], expected[i].attr) << expected[i].text;
  }
  EXPECT_EQ(letter_c, R().colour_menu_selection_letter);
  EXPECT_EQ(letter_m, R().colour_menu_selection_letter);
  EXPECT_NE(title.find("[ Setup Review Screen: ]"), std::string::npos);
  EXPECT_EQ(bottom.substr(6, 66),
            "[ 1, 2, or 3 to Review Libraries or Press Any Key to Quit Review ]");
  // Both must be back to their resting state, or a later call could take the review for still
  // being open.
  EXPECT_FALSE(session.review.review_open);
  EXPECT_EQ(win::WindowCount(kit), 0);
}

// Reads columns 46 to 72 of three rows, where the menu bar box, the pull-down box below it and the
// background fill meet. The order of drawing matters: the pull-down box has to come after both
// others to leave its joints in the bar box's bottom line and its sides on the fill.
TEST_F(ReviewTest, BoxesAndFillAreDrawnInTheirOverlappingOrder) {
  std::vector<uint8_t> row5, row6, row9;
  uint8_t fill_attr = 0, box_attr = 0;
  WhileShown([&] {
    for (int c = 46; c <= 72; ++c) {
      row5.push_back(CharAt(5, c));
      row6.push_back(CharAt(6, c));
      row9.push_back(CharAt(9, c));
    }
    fill_attr = AttrAt(9, 46);
    box_attr = AttrAt(6, 52);
  });
  // The 27 cells are the lower edge of the bar box. The two 210 characters, at offsets 6 and 14,
  // are tees from which the pull-down box hangs, at columns 52 and 60.
  std::vector<uint8_t> bottom = {211, 196, 196, 196, 196, 196, 210, 196, 196, 196, 196, 196, 196,
                                 196, 210};
  bottom.insert(bottom.end(), 11, 196);
  bottom.push_back(189);
  EXPECT_EQ(row5, bottom);
  // The row is fill, character 176, except for the box: its sides stand at offsets 6 and 14, right
  // under the tees, with the seven cells of the menu text between them.
  std::vector<uint8_t> six(27, 176);
  six[6] = 186;
  six[14] = 186;
  for (int i = 7; i <= 13; ++i) six[i] = static_cast<uint8_t>("Menu   "[i - 7]);
  EXPECT_EQ(row6, six);
  EXPECT_EQ(row9, std::vector<uint8_t>(27, 176));
  EXPECT_EQ(fill_attr, R().colour_main_background);
  EXPECT_EQ(box_attr, R().colour_menu_frame);
}

// Turns each setting away from the value shown in the first test, so both texts of every pair are
// covered. The local scope is set in the session and not in the record.
TEST_F(ReviewTest, CheckMarksFollowTheBuildSlotsAndSettingsTheirTexts) {
  SetupRecord& r = session.setup.record;
  StoreSlot(r.build_response, 3, "N");
  StoreSlot(r.build_clear, 3, "N");
  r.target_kind = 5;
  r.backups = 0;
  r.lib_deps_obj = 0;
  r.name_from_code = 0;
  r.multi_deps = 0;
  r.sound = 0;
  r.all_dirs = 0;
  r.all_files = 1;
  r.background_char = 0x0020;
  session.setup.local_setup_active = true;
  std::vector<uint8_t> checks;
  std::vector<std::string> texts;
  uint8_t blank_fill = 0, blank_attr = 0;
  WhileShown([&] {
    // Column 24 holds the mark for each kind of build file, 251 where it is built and a blank
    // where it is not. Response and Clear+ are off, so the second and fifth rows are blank.
    for (int row = 4; row <= 8; ++row) checks.push_back(CharAt(row, 24));
    texts = {At(12, 8, 18), At(12, 42, 3), At(13, 42, 4), At(14, 42, 6), At(13, 21, 3),
             At(14, 21, 3), At(13, 50, 20), At(14, 50, 20), At(16, 50, 17)};
    // A blank as background character still has to be drawn in the background colour, so character
    // and colour are both checked.
    blank_fill = CharAt(7, 46);
    blank_attr = AttrAt(7, 46);
  });
  EXPECT_EQ(checks, (std::vector<uint8_t>{251, ' ', 251, 251, ' '}));  // make, resp, map, lint, clear
  EXPECT_EQ(texts, (std::vector<std::string>{"Libraries         ", "Off", "Code", "Unique", "OFF",
                                             "OFF", " View One Directory ", "   View ALL Files   ",
                                             "Using LOCAL Setup"}));
  EXPECT_EQ(blank_fill, ' ');
  EXPECT_EQ(blank_attr, R().colour_main_background);
}

TEST_F(ReviewTest, KeysOneToThreeOpenTheLibraryReviewAndComeBack) {
  SetupRecord& r = session.setup.record;
  // Slot n of a model is shown on screen row 8 + n, so slot 1 is on row 9 and slot 11 on row 19.
  // Index 1 is the model that key 2 opens.
  StoreSlot(r.model_libs[1][1], 30, "MLIBCE");
  StoreSlot(r.model_libs[1][11], 30, "GRAPHICS");
  std::string name, first, last, title, model3;
  int windows = 0;
  // The low byte is the character 2 and the high byte the key's scan code. CharKey('3') below is
  // the ordinary form, so digits are tested both ways.
  screen_->QueueKey(0x5032);  // keypad 2
  screen_->QueueCall([&] {
    // Library window (4, 1): inside row r, column c is screen row r + 5, column c + 2.
    name = Text(6, 26, 17);
    first = Text(9, 27, 6);
    last = Text(19, 27, 8);
    title = Row(4);
    windows = win::WindowCount(kit);
  });
  screen_->QueueKey(win::kEnter);  // closes the library review; the setup review waits
  int back = 0;
  screen_->QueueCall([&] { back = win::WindowCount(kit); });
  screen_->QueueKey(CharKey('3'));
  screen_->QueueCall([&] { model3 = Text(6, 26, 16); });
  // The first Esc closes the library window and the second the setup review under it.
  screen_->QueueKey(win::kEsc);
  screen_->QueueKey(win::kEsc);
  ShowSetupReview(session);
  EXPECT_EQ(name, "Mem Model: MEDIUM");
  EXPECT_EQ(first, "MLIBCE");
  EXPECT_EQ(last, "GRAPHICS");
  EXPECT_NE(title.find("[ Library Setup Review Screen: ]"), std::string::npos);
  // The library window lies on top of the setup review instead of replacing it, so two are open
  // here and one once it has closed.
  EXPECT_EQ(windows, 2);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(model3, "Mem Model: LARGE");
  EXPECT_EQ(screen_->pending(), 0u);
}

// The hot key calls ShowSetupReview from inside the key wait of the first call. The open flag must
// make that inner call return without a window, so the count stays 1 and a single Space ends
// everything.
TEST_F(ReviewTest, AltRWhileShownDoesNotOpenItAgain) {
  win::SetHotKey(kit, win::kAltR, [this] { ShowSetupReview(session); });
  int windows = -1;
  screen_->QueueKey(win::kAltR);
  screen_->QueueCall([&] { windows = win::WindowCount(kit); });
  screen_->QueueKey(win::kSpace);
  ShowSetupReview(session);
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(win::WindowCount(kit), 0);
  EXPECT_FALSE(session.review.review_open);
  EXPECT_EQ(screen_->pending(), 0u);
}

// Fills the whole record with arbitrary bytes, so texts may lack an ending zero and numbers may be
// out of range, and both reviews must still draw and close. The seed is fixed, so a failure comes
// back with the same bytes on the next run.
TEST_F(ReviewTest, RandomSetupBytesDrawWithoutHarm) {
  uint32_t seed = 12345;
  for (int round = 0; round < 10; ++round) {
    auto* bytes = reinterpret_cast<uint8_t*>(&session.setup.record);
    for (size_t i = 0; i < kSetupRecordSize; ++i) {
      // Unsigned arithmetic wraps here by design, and the byte is taken from bits 16 to 23 because
      // the lowest bits of such a generator repeat quickly.
      seed = seed * 1103515245 + 12345;
      bytes[i] = static_cast<uint8_t>(seed >> 16);
    }
    // The digit opens the library review and Space closes it; WhileShown then queues the key that
    // closes the setup review. All of them must be in the queue before the review starts.
    screen_->QueueKey(CharKey('1'));
    screen_->QueueKey(win::kSpace);
    WhileShown([] {});
  }
  EXPECT_EQ(win::WindowCount(kit), 0);
}

}  // namespace
}  // namespace veldo::testing
