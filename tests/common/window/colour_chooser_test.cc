/*
 * Drives the colour chooser with scripted keys, a click and screen checks that run while it waits,
 * then judges the value it returns: background in the high four bits, foreground in the low four.
 * The scripts are queued before ChooseColour because that call reads them before it returns.
 */
#include "common/window/colour_chooser.h"

#include <gtest/gtest.h>

#include "common/window/window.h"
#include "kit_fixture.h"

namespace win {
namespace {

using ColourChooserTest = KitTest;

TEST_F(ColourChooserTest, ArrowsChangeForegroundAndBackground) {
  ColourChooserSpec spec{.row = 5, .col = 5, .start = 0x1E, .title = "[ Menu Frame ]", .frame_attr = 0x1B};
  screen().QueueCall([this] {
    EXPECT_NE(ScreenCells(kit()).RowText(5).find("[ Menu Frame ]"), std::string::npos);
    // The start combination (background 1, foreground 14) is marked.
    EXPECT_EQ(ScreenCells(kit()).At(7, 6 + 14 * 3), (Cell{0x10, 0x1E}));
  });
  screen().QueueKeys({kRight, kRight, kDown, kEnter});  // fg 14 -> 0 (wraps), bg 1 -> 2
  EXPECT_EQ(ChooseColour(kit(), spec), 0x20);
  EXPECT_EQ(LastStatus(kit()), kOk);
  EXPECT_EQ(WindowCount(kit()), 0);
}

TEST_F(ColourChooserTest, EscCancelsWithAValueOf0x80OrMore) {
  // The mark has moved before Esc arrives, so the result shows that a half-made choice is dropped
  // and not returned as a colour.
  screen().QueueKeys({kLeft, kEsc});
  int r = ChooseColour(kit(), {.row = 5, .col = 5, .start = 0x07});
  EXPECT_GE(r, 0x80);
  EXPECT_EQ(LastStatus(kit()), kEscape);
}

TEST_F(ColourChooserTest, ClickChoosesAndTheDefaultTitleIsUsed) {
  SetColourChooserTitle(kit(), "[ Pick ]");
  screen().QueueCall([this] { EXPECT_NE(ScreenCells(kit()).RowText(5).find("[ Pick ]"), std::string::npos); });
  // Row 5 + 1 + background 3, column 5 + 1 + foreground 4 * 3.
  screen().QueueMouse(kMouseLeft, 9, 18);
  EXPECT_EQ(ChooseColour(kit(), {.row = 5, .col = 5, .start = 0x07}), 0x34);
  SetColourChooserTitle(kit(), "");
}

}  // namespace
}  // namespace win
