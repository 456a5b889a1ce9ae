/*
 * Stores the grid as one row-major vector, cell (row, col) at row * cols_ + col, next to one dirty
 * range per row. Each writing call clips its arguments first, then writes the cells, then reports
 * the clipped columns through Touch. A reader of dirty() takes the ranges and calls ResetDirty to
 * start the next round. Save and Restore carry a rectangle out of the grid and back.
 */
#include "common/window/cell_buffer.h"

#include <algorithm>

namespace win {

// Negative sizes become 0. The sizes are declared before the vectors, so they are set when the
// vectors are built from them. Every row starts fully dirty, so a first flush covers the whole
// grid.
CellBuffer::CellBuffer(int rows, int cols, Cell fill)
    : rows_(std::max(rows, 0)),
      cols_(std::max(cols, 0)),
      cells_(static_cast<size_t>(rows_) * cols_, fill),
      dirty_(rows_, DirtyRange{0, cols_ - 1}) {}

Cell CellBuffer::At(int row, int col) const {
  if (!Contains(row, col)) return Cell{};
  return cells_[static_cast<size_t>(row) * cols_ + col];
}

// One range per row has to hold all writes: after writes at columns 5 and 70 it is 5..70,
// including cells nobody changed. Callers pass a row inside the grid; it is not checked here.
void CellBuffer::Touch(int row, int lo, int hi) {
  DirtyRange& d = dirty_[row];
  if (d.lo > d.hi) {
    d = {lo, hi};
  } else {
    d.lo = std::min(d.lo, lo);
    d.hi = std::max(d.hi, hi);
  }
}

void CellBuffer::Put(int row, int col, Cell cell) {
  if (!Contains(row, col)) return;
  cells_[static_cast<size_t>(row) * cols_ + col] = cell;
  Touch(row, col, col);
}

void CellBuffer::Print(int row, int col, std::string_view text, std::uint8_t attr) {
  if (row < 0 || row >= rows_) return;
  int start = col;
  size_t skip = 0;
  if (start < 0) {
    // Text that starts left of the grid loses its first bytes: "Hello" at column -2 skips 2 and
    // writes "llo" to columns 0..2.
    skip = static_cast<size_t>(-start);
    if (skip >= text.size()) return;
    start = 0;
  }
  int end = std::min<long>(cols_, start + static_cast<long>(text.size() - skip));
  if (end <= start) return;
  Cell* p = &cells_[static_cast<size_t>(row) * cols_ + start];
  for (int c = start; c < end; ++c, ++p)
    *p = Cell{static_cast<std::uint8_t>(text[skip + (c - start)]), attr};
  Touch(row, start, end - 1);
}

void CellBuffer::SetAttr(int row, int col, int count, std::uint8_t attr) {
  if (row < 0 || row >= rows_) return;
  int start = std::max(col, 0);
  // The end comes from the unclipped column, so a run of 5 from column -3 changes only columns 0
  // and 1.
  int end = std::min(cols_, col + count);
  if (end <= start) return;
  for (int c = start; c < end; ++c) cells_[static_cast<size_t>(row) * cols_ + c].attr = attr;
  Touch(row, start, end - 1);
}

void CellBuffer::Fill(int top, int left, int bottom, int right, std::uint8_t ch,
                      std::uint8_t attr) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, rows_ - 1);
  right = std::min(right, cols_ - 1);
  if (top > bottom || left > right) return;
  for (int r = top; r <= bottom; ++r) {
    std::fill_n(&cells_[static_cast<size_t>(r) * cols_ + left], right - left + 1,
                Cell{ch, attr});
    Touch(r, left, right);
  }
}

void CellBuffer::Clear(std::uint8_t attr) { Fill(0, 0, rows_ - 1, cols_ - 1, ' ', attr); }

CellRect CellBuffer::Save(int top, int left, int bottom, int right) const {
  CellRect rect;
  rect.top = std::max(top, 0);
  rect.left = std::max(left, 0);
  rect.bottom = std::min(bottom, rows_ - 1);
  rect.right = std::min(right, cols_ - 1);
  if (rect.top > rect.bottom || rect.left > rect.right) {
    // An empty result gets rows() and cols() of 0, which Restore takes as nothing to do.
    rect.bottom = rect.top - 1;
    rect.right = rect.left - 1;
    return rect;
  }
  rect.cells.reserve(static_cast<size_t>(rect.rows()) * rect.cols());
  for (int r = rect.top; r <= rect.bottom; ++r) {
    const Cell* p = &cells_[static_cast<size_t>(r) * cols_ + rect.left];
    rect.cells.insert(rect.cells.end(), p, p + rect.cols());
  }
  return rect;
}

void CellBuffer::Restore(const CellRect& rect) {
  if (rect.rows() <= 0 || rect.cols() <= 0) return;
  // The cell count must match the corners, or the index below would run outside the saved cells.
  if (rect.cells.size() != static_cast<size_t>(rect.rows()) * rect.cols()) return;
  for (int r = rect.top; r <= rect.bottom; ++r) {
    if (r < 0 || r >= rows_) continue;
    for (int c = rect.left; c <= rect.right; ++c) {
      if (c < 0 || c >= cols_) continue;
      // The source index counts from the rectangle's own corner, not the clipped one, so a
      // rectangle that now hangs over an edge, say after Resize, still puts its cells in their old
      // places.
      cells_[static_cast<size_t>(r) * cols_ + c] =
          rect.cells[static_cast<size_t>(r - rect.top) * rect.cols() + (c - rect.left)];
    }
    Touch(r, std::max(rect.left, 0), std::min(rect.right, cols_ - 1));
  }
}

std::string CellBuffer::RowText(int row) const { return RowText(row, 0, cols_ - 1); }

std::string CellBuffer::RowText(int row, int left, int right) const {
  std::string out;
  if (row < 0 || row >= rows_) return out;
  left = std::max(left, 0);
  right = std::min(right, cols_ - 1);
  for (int c = left; c <= right; ++c)
    out += static_cast<char>(cells_[static_cast<size_t>(row) * cols_ + c].ch);
  return out;
}

std::string CellBuffer::Text(int top, int left, int bottom, int right) const {
  std::string out;
  for (int r = std::max(top, 0); r <= std::min(bottom, rows_ - 1); ++r) {
    out += RowText(r, left, right);
    out += '\n';
  }
  return out;
}

void CellBuffer::ResetDirty() {
  // lo > hi holds even for a grid with no columns (0 > -1), and Touch replaces such a range
  // instead of widening it.
  for (auto& d : dirty_) d = {cols_, -1};
}

void CellBuffer::MarkAllDirty() {
  for (auto& d : dirty_) d = {0, cols_ - 1};
}

void CellBuffer::Resize(int rows, int cols) {
  // The new grid comes from the constructor, so all its rows are dirty after the move. References
  // into the old cells must not be kept.
  CellBuffer bigger(rows, cols);
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c) bigger.cells_[static_cast<size_t>(r) * bigger.cols_ + c] = At(r, c);
  *this = std::move(bigger);
}

}  // namespace win
