// A rectangle of character cells: rows top..bottom and columns left..right, both ends
// counted in. The kit takes one wherever a place on the screen is given: a window's
// frame, a fill, a pick list, a menu, the help window, a saved region of cells.
// Plain data; it says nothing about what is drawn there.
#pragma once

#include <algorithm>

namespace win {

struct Rect {
  int top = 0, left = 0, bottom = 0, right = 0;

  constexpr int height() const { return bottom - top + 1; }
  constexpr int width() const { return right - left + 1; }
  // No cell at all (bottom above top or right before left).
  constexpr bool empty() const { return height() <= 0 || width() <= 0; }
  constexpr bool Contains(int row, int col) const {
    return row >= top && row <= bottom && col >= left && col <= right;
  }

  // The one row `row` across the rectangle's columns.
  constexpr Rect Row(int row) const { return {row, left, row, right}; }
  // `by` cells in from every side: the inside of a frame one cell thick is Inset(1).
  constexpr Rect Inset(int by) const { return {top + by, left + by, bottom - by, right - by}; }
  // The same size, `rows` further down and `cols` further right.
  constexpr Rect Moved(int rows, int cols) const {
    return {top + rows, left + cols, bottom + rows, right + cols};
  }
  // The same size and rows, in the middle of `area` from left to right (an odd cell
  // left over goes to the right); a rectangle wider than the area starts left of it.
  constexpr Rect CentredAcross(const Rect& area) const {
    return Moved(0, area.left + (area.width() - width()) / 2 - left);
  }
  // The same size and columns, in the middle of `area` from top to bottom.
  constexpr Rect CentredDown(const Rect& area) const {
    return Moved(area.top + (area.height() - height()) / 2 - top, 0);
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The rectangle of `height` rows and `width` columns whose top left cell is (top, left).
constexpr Rect RectOfSize(int top, int left, int height, int width) {
  return {top, left, top + height - 1, left + width - 1};
}

// The cells that lie in both; empty() when they do not meet.
constexpr Rect Intersection(const Rect& a, const Rect& b) {
  return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
          std::min(a.right, b.right)};
}

}  // namespace win
