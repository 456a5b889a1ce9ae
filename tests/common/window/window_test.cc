/*
 * Checks windows by what they leave on the screen: drawing and clipping inside a frame, putting
 * covered cells back, refusing impossible bounds, centring, moving ownership and closing. The
 * fixture's tests open windows on a shared kit() and read the cells back as text or attributes. A
 * window closes when its object goes out of scope, so the braces in these tests decide when the
 * cells beneath return.
 */
#include "common/window/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/window/cp437.h"
#include "kit_fixture.h"

namespace win {
namespace {

using WindowTest = KitTest;

// Box characters drawn as plain ASCII for readable expectations.
std::string Plain(std::string s) {
  for (char& c : s) {
    // Where char is signed, 0xDA would be negative and match no case, hence the cast.
    switch (static_cast<unsigned char>(c)) {
      case 0xDA: case 0xBF: case 0xC0: case 0xD9: case 0xC9: case 0xBB: case 0xC8: case 0xBC:
        c = '+';
        break;
      case 0xC4: c = '-'; break;
      case 0xCD: c = '='; break;
      case 0xB3: c = '|'; break;
      case 0xBA: c = 'H'; break;
      default: break;
    }
  }
  return s;
}

TEST_F(WindowTest, DrawsBordersTitlesAndClippedText) {
  // Rows 2 to 6 and columns 3 to 14 make 5 by 12, so the border leaves 3 by 10 inside. Printing
  // counts from the inside corner: mid starts at (10 - 3) / 2 = 3, and 12345 at column 8 has room
  // for two digits.
  Window w(kit(), {{2, 3, 6, 14}, kSingleBorder, 0x1F, 0x17});
  ASSERT_TRUE(w.is_open());
  w.Title("[ T ]");
  w.Print(0, 0, "hello world, cut");
  w.PrintCentred(1, "mid");
  w.Printf(2, 8, 0x17, "%d", 12345);
  w.Print(7, 0, "outside");  // ignored
  EXPECT_EQ(Plain(Rows(2, 3, 6, 14)),
            "+--[ T ]---+\n"
            "|hello worl|\n"
            "|   mid    |\n"
            "|        12|\n"
            "+----------+\n");
  EXPECT_EQ(ScreenCells(kit()).At(2, 3).attr, 0x1F);
  EXPECT_EQ(ScreenCells(kit()).At(3, 4).attr, 0x17);

  Window d(kit(), {{10, 0, 12, 9}, kDoubleBorder, 0x07, 0x07});
  d.Title("[R]", TitlePosition::kRight);
  // Border calls count from the outer corner instead: ab lands in column 2 of the frame, and the
  // arrow in column 9 replaces the right edge.
  d.BottomText(2, "ab", 0x07);
  d.BorderChar(1, 9, glyph::kArrowUp, 0x07);
  EXPECT_EQ(Plain(Rows(10, 0, 12, 9)),
            "+=====[R]+\n"
            "H        \x18\n"
            "+=ab=====+\n");
}

TEST_F(WindowTest, NestedWindowsPutBackExactlyWhatTheyCovered) {
  // Neighbouring cells differ in letter and attribute, so a cell put back in the wrong place shows
  // up.
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c)
      PutCharAt(kit(), r, c, static_cast<std::uint8_t>('a' + (r * 7 + c) % 26), static_cast<std::uint8_t>(r + c));
  CellRect before = ScreenCells(kit()).Save({0, 0, 24, 79});
  {
    Window a(kit(), {{1, 1, 20, 60}, kDoubleBorder, 0x1F, 0x1E});
    a.Print(0, 0, "first");
    Window b(kit(), {{5, 10, 15, 70}, kSingleBorder, 0x2F, 0x2E});
    {
      // This one covers the whole screen; its closing brace has to bring back the two windows
      // below it.
      Window c(kit(), {{0, 0, 24, 79}, kNoBorder, 0x07, 0x30});
      c.Clear();
    }
    EXPECT_EQ(ScreenCells(kit()).At(6, 11).attr, 0x2E);
    // Closing a window below the top one keeps the top one on the screen and puts
    // back the rest.
    a.Close();
    // Row 6, column 11 lies in both windows and stays with the upper one. Row 1, column 1 lay
    // under the closed one alone, so its first content returns; in the saved cells it is at 1 * 80
    // + 1 = 81.
    EXPECT_EQ(ScreenCells(kit()).At(6, 11).attr, 0x2E);
    EXPECT_EQ(ScreenCells(kit()).At(1, 1), before.cells[1 * 80 + 1]);
    EXPECT_EQ(WindowCount(kit()), 1);
  }
  // The last window opened over the other's cells, yet its closing must leave the original
  // pattern, not those cells.
  EXPECT_EQ(ScreenCells(kit()).Save({0, 0, 24, 79}).cells, before.cells);
  EXPECT_EQ(WindowCount(kit()), 0);
}

TEST_F(WindowTest, ImpossibleWindowsReportStatusesAndNeverDraw) {
  struct Case {
    WindowSpec spec;
    int status;
  } cases[] = {
      {{{0, 0, 24, 80}, kSingleBorder, 7, 7}, kInvalidCoordinates},   // past the right edge
      {{{-1, 0, 5, 10}, kSingleBorder, 7, 7}, kInvalidCoordinates},
      {{{5, 5, 4, 10}, kSingleBorder, 7, 7}, kInvalidCoordinates},    // bottom above top
      {{{5, 5, 6, 10}, kSingleBorder, 7, 7}, kInvalidCoordinates},    // no inside
      {{{5, 5, 10, 10}, 3, 7, 7}, kInvalidBorder},
      {{{5, 5, 5, 5}, kNoBorder, 7, 7}, kOk},                          // one cell
  };
  for (const auto& c : cases) {
    Window w(kit(), c.spec);
    EXPECT_EQ(w.status(), c.status);
    // The final case also shows that a successful opening replaces the status left by the failure
    // before it.
    EXPECT_EQ(LastStatus(kit()), c.status);
    EXPECT_EQ(w.is_open(), c.status == kOk);
    w.Print(0, 0, "x");  // harmless on a closed window
  }
  EXPECT_EQ(StatusText(kInvalidCoordinates), "Invalid Window Coordinates");
  EXPECT_EQ(StatusText(kTooNarrow), "Window Too Narrow for Widest String");
}

TEST_F(WindowTest, CentringMovesTheWindow) {
  Window w(kit(), {{4, 8, 22, 70}, kSingleBorder, 7, 7, kCentreHorizontal});
  EXPECT_EQ(w.bounds(), (Rect{4, 8, 22, 70}));  // 63 wide on 80 columns: (80 - 63) / 2
  Window v(kit(), {{4, 8, 20, 70}, kSingleBorder, 7, 7, kCentreBoth});
  EXPECT_EQ(v.bounds(), (Rect{4, 8, 20, 70}));  // 17 high on 25 rows
  // 3 rows on 25 give a top of (25 - 3) / 2 = 11, and 10 columns on 80 a left of 35.
  Window small(kit(), {{0, 0, 2, 9}, kSingleBorder, 7, 7, kCentreBoth});
  EXPECT_EQ(small.bounds(), (Rect{11, 35, 13, 44}));
}

TEST_F(WindowTest, WindowsMoveAndCloseOnce) {
  std::vector<Window> ws;
  ws.emplace_back(kit(), WindowSpec{{1, 1, 5, 5}});
  // Growing the vector may move the first window to new storage, which must not close it.
  ws.emplace_back(kit(), WindowSpec{{2, 2, 6, 6}});
  Window moved = std::move(ws[0]);
  EXPECT_FALSE(ws[0].is_open());
  EXPECT_TRUE(moved.is_open());
  // Two objects are destroyed but one window closes, because the first element was emptied by the
  // move.
  ws.clear();
  EXPECT_EQ(WindowCount(kit()), 1);
  moved.Close();
  moved.Close();
  EXPECT_EQ(WindowCount(kit()), 0);
}

TEST(WindowFatal, ReportGoesToStderrWithStatus255) {
  // OpenRequired ends the process on failure, so the block runs in a child process and must build
  // its own Kit there.
  EXPECT_EXIT(
      {
        Kit kit;
        StartHeadlessScreen(kit);
        Window w(kit);
        OpenRequired(w, {{0, 0, 30, 90}});
      },
      ::testing::ExitedWithCode(255), "\a\nTCXL window error : Invalid Window Coordinates!\a\n");
}

TEST_F(WindowTest, ConsoleOutputScrollsAtTheBottom) {
  SetCursor(kit(), 23, 0);
  // Three lines from row 23 need rows 23 to 25, one past the bottom, so the screen scrolls up once
  // and one ends in row 22.
  WriteConsole(kit(), "one\ntwo\nthree", 0x07);
  EXPECT_EQ(Row(22).substr(0, 3), "one");
  EXPECT_EQ(Row(23).substr(0, 3), "two");
  EXPECT_EQ(Row(24).substr(0, 5), "three");
  EXPECT_EQ(CursorRow(kit()), 24);
  EXPECT_EQ(CursorCol(kit()), 5);
}

}  // namespace
}  // namespace win
