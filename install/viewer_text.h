// The text viewer's model: the file cut into display lines, and the paging and scroll
// mark arithmetic of the browse loop. No screen inside; text_viewer.cc draws it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/window/keys.h"

namespace installer {

constexpr size_t kViewerLineWidth = 77;
constexpr size_t kViewerMaxLines = 1000;

struct ViewerText {
  std::vector<std::string> lines;  // each at most 77 characters
  bool too_long = false;           // more than 1000 lines: the first 1000 are kept
};

// Cuts the text (as text mode reads it) into display lines: a physical line wider than
// 77 columns continues in the following lines; each piece is shown up to its first
// carriage return. A tab fills blanks up to the next multiple of 8 columns of its
// display line. A line of exactly 77 columns is one display line.
ViewerText LoadViewerText(std::string_view text);

// The browse position. `page` is the number of text rows; `thumb_top` and
// `thumb_bottom` the range of the scroll mark on the right border, counted from the
// window's top border row.
struct ViewerState {
  int page = 0;
  long next_line = 0;  // the line after the last one shown
  int percent = 0;
  int thumb = 0;
  int thumb_top = 0, thumb_bottom = 0;
  long line_count = 0;
};

// The state for a screen of `rows` rows, before the first page is shown.
ViewerState StartViewer(int rows, long line_count);

// The first line a page shown from `first` starts at: a page never runs past the end
// of the text when the text is longer than a page.
long PageStart(const ViewerState& s, long first);
// ShowPage's bookkeeping: the lines [start, end) to show; sets next_line to end.
struct PageRange {
  long start, end;
};
PageRange ShowPageRange(ViewerState* s, long first);

// Where the mark goes for `percent` when the page starts at `start`.
int ThumbPosition(const ViewerState& s, int percent, long start);

// Applies a movement key (Home, End, Up, Down, PgUp, PgDn) to next_line and percent.
// False for any other key (nothing changed).
bool ApplyViewerKey(ViewerState* s, win::KeyCode key);

}  // namespace installer
