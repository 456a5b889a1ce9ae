// The notice a terminal shows while it is smaller than the screen a program draws:
// "Please enlarge the terminal to 80x25" and the size it has, centred, each sentence
// wrapped at blanks to the terminal's width (a word wider than that is cut). On a
// terminal too low for every line, the first lines show.
#pragma once

#include <string>
#include <vector>

namespace win {

struct NoticeLine {
  int row = 0, col = 0;  // 0-based, on the terminal
  std::string text;
  friend bool operator==(const NoticeLine&, const NoticeLine&) = default;
};

// For a terminal of rows x cols and a screen of need_rows x need_cols.
std::vector<NoticeLine> SizeNotice(int rows, int cols, int need_rows, int need_cols);

}  // namespace win
