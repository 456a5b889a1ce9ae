/*
 * Tests the list a user picks one entry from, with scripted keys and clicks. PickList returns the
 * index of the chosen entry, or -1 for both a cancel and a refusal; LastStatus then tells which it
 * was.
 */
#include "common/window/pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.h"

namespace win {
namespace {

using PickListTest = KitTest;

constexpr std::uint8_t kBar = 0x70, kText = 0x1F;

// Numbered from 0, so a name on the screen shows its index.
std::vector<std::string> Names(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back("file" + std::to_string(i) + ".c");
  return v;
}

PickListSpec Spec() {
  PickListSpec s;
  s.bounds = {3, 20, 8, 40};  // four inside rows
  s.border_attr = 0x1B;
  s.text_attr = kText;
  s.bar_attr = kBar;
  s.title = "[ Files ]";
  return s;
}

TEST_F(PickListTest, MovesScrollsAndChooses) {
  auto names = Names(10);
  // Down past the window scrolls; PgDn, End, Home, Up clamp.
  screen().QueueKeys({kDown, kDown, kDown, kDown});
  // The fourth Down reaches entry 4, one more than rows 4 to 7 can show from the top. Entries 1 to
  // 4 are now visible, with the bar on the last row.
  screen().QueueCall([this] {
    EXPECT_EQ(ScreenCells(kit()).RowText(4, 21, 27), "file1.c");  // scrolled by one
    EXPECT_EQ(ScreenCells(kit()).At(7, 21).attr, kBar);
    EXPECT_EQ(ScreenCells(kit()).At(7, 40), (Cell{0x19, 0x1B}));   // more below
    EXPECT_EQ(ScreenCells(kit()).At(4, 40), (Cell{0x18, 0x1B}));   // more above
  });
  // The page downs stop at the last entry, 9, and Up gives 8.
  screen().QueueKeys({kPgDn, kPgDn, kUp, kEnter});
  EXPECT_EQ(PickList(kit(), names, Spec()), 8);
  EXPECT_EQ(LastStatus(kit()), kOk);
  // Unlike a menu, the list does not wrap: Down at the end and Up at the top stay put.
  screen().QueueKeys({kEnd, kDown, kHome, kUp, kEnter});
  EXPECT_EQ(PickList(kit(), names, Spec()), 0);
  EXPECT_EQ(WindowCount(kit()), 0);
}

TEST_F(PickListTest, TypedLetterJumpsToTheNextEntryWithIt) {
  std::vector<std::string> names = {"alpha", "Beta", "bravo", "charlie", "BOX"};
  // Each search starts after the current entry and ignores case.
  screen().QueueKeys({CharKey('b'), CharKey('B'), CharKey('b'), CharKey('b'), kEnter});
  EXPECT_EQ(PickList(kit(), names, Spec()), 1);  // Beta, bravo, BOX, wraps to Beta
}

TEST_F(PickListTest, EscAndMouse) {
  auto names = Names(3);
  screen().QueueKey(kEsc);
  EXPECT_EQ(PickList(kit(), names, Spec()), -1);
  EXPECT_EQ(LastStatus(kit()), kEscape);
  // The window shrank to three entries: rows 4..6 inside.
  screen().QueueMouse(kMouseLeft, 6, 25);
  EXPECT_EQ(PickList(kit(), names, Spec()), 2);
  screen().QueueMouse(kMouseRight, 0, 0);
  EXPECT_EQ(PickList(kit(), names, Spec()), -1);
}

TEST_F(PickListTest, RefusesWhatItCannotShow) {
  PickListSpec narrow = Spec();
  // Leaves only four inside columns, 21 to 24.
  narrow.bounds.right = 25;
  EXPECT_EQ(PickList(kit(), {"a much longer name"}, narrow), -1);
  EXPECT_EQ(LastStatus(kit()), kTooNarrow);
  EXPECT_EQ(PickList(kit(), {}, Spec()), -1);
  EXPECT_EQ(LastStatus(kit()), kEmpty);
  PickListSpec off = Spec();
  off.bounds.right = 90;
  EXPECT_EQ(PickList(kit(), {"x"}, off), -1);
  EXPECT_EQ(LastStatus(kit()), kInvalidCoordinates);
  PickListSpec border = Spec();
  // The window would fit, so only the border can be refused.
  border.border = 7;
  EXPECT_EQ(PickList(kit(), {"x"}, border), -1);
  EXPECT_EQ(LastStatus(kit()), kInvalidBorder);
  EXPECT_EQ(WindowCount(kit()), 0);
}

}  // namespace
}  // namespace win
