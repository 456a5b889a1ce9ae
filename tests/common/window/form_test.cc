/*
 * Drives the form through scripted keys: a test queues its input, runs the form, then reads the
 * string buffers the fields are bound to. Calls queued between keys look at the screen while the
 * form is still running. Covered are picture rules, editing keys, movement, cancelling, help and
 * leave checks.
 */
#include "common/window/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/window/help.h"
#include "common/window/keyboard.h"
#include "common/window/window.h"
#include "kit_fixture.h"

namespace win {
namespace {

constexpr std::uint8_t kField = 0x1E, kActive = 0x30;

class FormTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The border takes one cell, so field row 0, column 0 appears at screen row 5, column 9 (4 + 1
    // and 8 + 1). The screen checks below count from there.
    window_.Open({{4, 8, 12, 70}, kSingleBorder, 0x1B, 0x1B});
  }
  void TearDown() override {
    window_.Close();
    KitTest::TearDown();
  }
  // Runs a one-field form over the given start text and typed keys.
  std::string Edit(const std::string& picture, std::string start, std::vector<KeyCode> keys,
                   bool upper = false, int* status = nullptr) {
    // The form writes through the pointer to the by-value parameter, so the returned string is the
    // edited text and the caller's argument stays as it was.
    Form f(kit(), kField, kActive);
    f.AddField({.row = 1, .col = 2, .buffer = &start, .picture = picture, .upper_case = upper});
    // Run takes its input from this queue, so the keys must be there beforehand and end with one
    // that finishes the form. Enter does so here because the only field is also the last.
    for (KeyCode k : keys) screen().QueueKey(k);
    int st = f.Run();
    if (status) *status = st;
    return start;
  }
  static std::vector<KeyCode> Typed(const std::string& s, KeyCode end = kEnter) {
    std::vector<KeyCode> keys;
    for (char c : s) keys.push_back(CharKey(static_cast<unsigned char>(c)));
    keys.push_back(end);
    return keys;
  }
  Window window_{kit()};
};

TEST_F(FormTest, PicturesTakeOnlyTheirCharacters) {
  struct Case {
    const char* picture;
    const char* start;
    const char* typed;
    bool upper;
    const char* result;
  } cases[] = {
      {"*****", "", "a b!?", false, "a b!?"},
      {"***", "", "abcdef", false, "abf"},   // the last position takes the overflow
      {"??", "VF", "c", true, "CF"},
      {"Y", "N", "x", true, "N"},            // refused
      {"Y", "N", "y", false, "Y"},           // y is Y
      {"####", "", "1a2b3", false, "123"},
      {"<Nn123>", "N", "4", false, "N"},
      {"<Nn123>", "N", "2", false, "2"},
      {"<Nn123>", "1", "n", false, "n"},
      {"<Nn123>", "1", "n", true, "N"},      // upper-casing comes first
      {"*****", "", "mixed", true, "MIXED"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Edit(c.picture, c.start, Typed(c.typed), c.upper), c.result)
        << c.picture << " " << c.typed;
  // A bracketed set fills a single position however many characters it lists, so this picture is
  // one set plus two digits, 3 wide.
  EXPECT_EQ(Form::PictureWidth("<Nn123>##"), 3);
  // The index counts positions, not picture characters: position 1 of "#<ab>" is the whole set,
  // position 0 the digit.
  EXPECT_TRUE(Form::Accepts("#<ab>", 1, 'b'));
  EXPECT_FALSE(Form::Accepts("#<ab>", 0, 'b'));
}

TEST_F(FormTest, EditingKeys) {
  // Overwrite from the first position; Ins inserts; Backspace, Del, Home, End, arrows.
  EXPECT_EQ(Edit("**********", "abcdef", {CharKey('X'), kEnter}), "Xbcdef");
  EXPECT_EQ(Edit("**********", "abcdef", {kIns, CharKey('X'), kEnter}), "Xabcdef");
  EXPECT_EQ(Edit("**********", "abcdef", {kRight, kRight, kBackspace, kEnter}), "acdef");
  EXPECT_EQ(Edit("**********", "abcdef", {kRight, kDel, kDel, kEnter}), "adef");
  // End stands behind the last character, so g is appended to give "abcdefg"; Home then returns to
  // the a, which Z overwrites.
  EXPECT_EQ(Edit("**********", "abcdef", {kEnd, CharKey('g'), kHome, CharKey('Z'), kEnter}), "Zbcdefg");
  // Ctrl+Y empties the whole field even from the second position; otherwise the a would survive
  // before the q.
  EXPECT_EQ(Edit("**********", "abcdef", {kRight, kCtrlY, CharKey('q'), kEnter}), "q");
  // At the first position both Left and Backspace do nothing.
  EXPECT_EQ(Edit("****", "ab", {kLeft, kBackspace, kEnter}), "ab");
}

TEST_F(FormTest, EscPutsEveryFieldBack) {
  std::string a = "first", b = "second";
  Form f(kit(), kField, kActive);
  f.AddField({.row = 0, .col = 0, .buffer = &a, .picture = "**********"});
  f.AddField({.row = 1, .col = 0, .buffer = &b, .picture = "**********"});
  screen().QueueKeys({CharKey('X'), kTab, CharKey('Y')});
  // Looks before Esc is read, proving that the second field really had been changed; without it, a
  // form that ignored typing would pass too.
  screen().QueueCall([this] { EXPECT_EQ(ScreenCells(kit()).RowText(6, 9, 18), "Yecond    "); });
  screen().QueueKey(kEsc);
  EXPECT_EQ(f.Run(), kEscape);
  EXPECT_EQ(f.last_key(), kEsc);
  EXPECT_EQ(a, "first");
  EXPECT_EQ(b, "second");
  EXPECT_EQ(ScreenCells(kit()).RowText(5, 9, 18), "first     ");
  EXPECT_EQ(ScreenCells(kit()).At(5, 9).attr, kField);
}

TEST_F(FormTest, MovingBetweenFieldsAndAccepting) {
  std::string a = "a", b = "b", c = "c";
  Form f(kit(), kField, kActive);
  f.AddField({.row = 0, .col = 0, .buffer = &a, .picture = "***", .tag = 7});
  f.AddField({.row = 1, .col = 0, .buffer = &b, .picture = "***", .tag = 8});
  f.AddField({.row = 2, .col = 0, .buffer = &c, .picture = "***", .tag = 9});
  // Start on the second field; Up goes back, Shift+Tab wraps to the last; Enter on the
  // last field accepts.
  screen().QueueKeys({CharKey('2'), kUp, CharKey('1'), kShiftTab, CharKey('3')});
  // Runs after the wrap to the third field: 4 + 1 + 2 puts it on screen row 7, where both the
  // active colour and the cursor must be.
  screen().QueueCall([this] {
    EXPECT_EQ(ScreenCells(kit()).At(7, 9).attr, kActive);
    EXPECT_EQ(CursorRow(kit()), 7);
  });
  screen().QueueKey(kEnter);
  EXPECT_EQ(f.RunFromTag(8), kOk);
  EXPECT_EQ(a, "1");
  EXPECT_EQ(b, "2");
  EXPECT_EQ(c, "3");
  // Ctrl+Enter accepts from any field.
  screen().QueueKeys({CharKey('x'), kCtrlEnter});
  // The same form runs again on the buffers the first run left, this time started by field index
  // instead of tag.
  EXPECT_EQ(f.Run(0), kOk);
  EXPECT_EQ(f.last_key(), kCtrlEnter);
  EXPECT_EQ(a, "x");
}

TEST_F(FormTest, UntouchedFieldsKeepTheirBuffers) {
  std::string longer = "longer than the field   ", other = "x";
  Form f(kit(), kField, kActive);
  f.AddField({.row = 0, .col = 0, .buffer = &longer, .picture = "*****"});
  f.AddField({.row = 1, .col = 0, .buffer = &other, .picture = "*****"});
  // Tab passes through the first field without typing. Its 24 characters exceed the five-wide
  // picture, so storing the displayed text back would cut them.
  screen().QueueKeys({kTab, CharKey('y'), kEnter});
  EXPECT_EQ(f.Run(), kOk);
  EXPECT_EQ(longer, "longer than the field   ");
  EXPECT_EQ(other, "y");
}

TEST_F(FormTest, HotKeysHelpAndLeaveChecks) {
  std::string a = "", b = "";
  Form f(kit(), kField, kActive);
  f.AddField({.row = 0, .col = 0, .buffer = &a, .picture = "###", .help = 3319});
  f.AddField({.row = 1, .col = 0, .buffer = &b, .picture = "###", .help = 3320});
  std::vector<int> shown;
  // The handler reads the category when F1 is pressed, so the recorded numbers tell which field
  // was active.
  SetHelpKey(kit(), kF1, [&] { shown.push_back(HelpCategory(kit())); });
  int hot = 0;
  SetHotKey(kit(), kAltL, [&] { ++hot; });
  // The first field refuses to be left empty.
  f.set_on_leave([](int index, std::string& text) { return index != 0 || !text.empty(); });
  // The first Tab is refused because the field is empty, so the 5 still lands in it and the second
  // Tab gets through. F1 then reports 3320, and Ctrl+Enter accepts although the second field is
  // empty, since the check covers index 0 alone.
  screen().QueueKeys({kF1, kTab, kAltL, CharKey('5'), kTab, kF1, kCtrlEnter});
  EXPECT_EQ(f.Run(), kOk);
  EXPECT_EQ(shown, (std::vector<int>{3319, 3320}));
  EXPECT_EQ(hot, 1);
  EXPECT_EQ(a, "5");
}

}  // namespace
}  // namespace win
