/*
 * Checks the wording, wrapping and position of the notice shown on a terminal that is too small.
 * SizeNotice takes the present rows and columns, then the needed ones. Exact cases are followed by
 * a sweep over sizes that checks only the bounds.
 */
#include "common/window/size_notice.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(SizeNotice, CentredOnTheTerminal) {
  auto lines = SizeNotice(20, 70, 25, 80);
  ASSERT_EQ(lines.size(), 2u);
  // Two lines on 20 rows start at (20 - 2) / 2 = 9, and 36 characters on 70 columns at (70 - 36) /
  // 2 = 17.
  EXPECT_EQ(lines[0], (NoticeLine{9, 17, "Please enlarge the terminal to 80x25"}));
  EXPECT_EQ(lines[1], (NoticeLine{10, 27, "It is now 70x20."}));
  // The size needed is the screen's, not a fixed one.
  EXPECT_EQ(SizeNotice(30, 100, 40, 132)[0].text, "Please enlarge the terminal to 132x40");
}

TEST(SizeNotice, NarrowAndLowTerminals) {
  struct Case {
    int rows, cols;
    std::vector<NoticeLine> want;
  };
  // Lines that do not fit are dropped from the end, and a terminal without rows or columns gets
  // none.
  const Case cases[] = {
      {5, 30, {{1, 0, "Please enlarge the terminal to"}, {2, 12, "80x25"}, {3, 7, "It is now 30x5."}}},
      {2, 30, {{0, 0, "Please enlarge the terminal to"}, {1, 12, "80x25"}}},
      {1, 12, {{0, 3, "Please"}}},
      {3, 5, {{0, 0, "Pleas"}, {1, 0, "enlar"}, {2, 1, "the"}}},  // words cut to the width
      {1, 1, {{0, 0, "P"}}},
      {0, 40, {}},
      {10, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SizeNotice(c.rows, c.cols, 25, 80), c.want) << c.rows << "x" << c.cols;
  }
}

TEST(SizeNotice, EveryLineLiesOnTheTerminal) {
  for (int rows = 1; rows <= 25; ++rows) {
    for (int cols = 1; cols <= 80; ++cols) {
      for (const NoticeLine& l : SizeNotice(rows, cols, 25, 80)) {
        EXPECT_GE(l.row, 0);
        EXPECT_LT(l.row, rows);
        EXPECT_GE(l.col, 0);
        EXPECT_FALSE(l.text.empty());
        EXPECT_LE(l.col + static_cast<int>(l.text.size()), cols) << rows << "x" << cols;
      }
    }
  }
}

}  // namespace
}  // namespace win
