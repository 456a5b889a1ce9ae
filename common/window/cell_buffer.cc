/*
 * Holds the screen as one row-major array of cells, cell (row, col) at row * cols + col, beside
 * one dirty column range per row. The drawing calls clip first, then write the cells and widen the
 * row's range through Touch, so a flush can skip untouched rows. Any new way of writing cells has
 * to call Touch as well, or the change may never be shown.
 */
#include "common/window/cell_buffer.h"

#include <algorithm>

namespace win {

// Negative sizes become 0. The vectors are sized from rows_ and cols_, so those two must stay
// declared before them. A new grid starts wholly dirty.
CellBuffer::CellBuffer(int rows, int cols, Cell fill)
    : rows_(std::max(rows, 0)),
      cols_(std::max(cols, 0)),
      cells_(static_cast<size_t>(rows_) * cols_, fill),
      dirty_(rows_, DirtyRange{0, cols_ - 1}) {}

Cell CellBuffer::At(int row, int col) const {
  if (!Contains(row, col)) return Cell{};
  return cells_[static_cast<size_t>(row) * cols_ + col];
}

// Keeps a single span per row: writes at columns 2 and 70 give 2..70, with the unwritten cells
// between. The row is not checked here; callers pass one inside the grid.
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
    // The part left of the grid is dropped from the text: "ABCDE" at column -3 skips 3 bytes and
    // puts "DE" in columns 0 and 1.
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
  int end = std::min(cols_, col + count);
  if (end <= start) return;
  for (int c = start; c < end; ++c) cells_[static_cast<size_t>(row) * cols_ + c].attr = attr;
  Touch(row, start, end - 1);
}

void CellBuffer::Fill(const Rect& area, std::uint8_t ch, std::uint8_t attr) {
  const Rect r = Intersection(area, Grid());
  if (r.empty()) return;
  for (int row = r.top; row <= r.bottom; ++row) {
    std::fill_n(&cells_[static_cast<size_t>(row) * cols_ + r.left], r.width(), Cell{ch, attr});
    Touch(row, r.left, r.right);
  }
}

void CellBuffer::Clear(std::uint8_t attr) { Fill(Grid(), ' ', attr); }

CellRect CellBuffer::Save(const Rect& area) const {
  CellRect rect;
  rect.bounds = Intersection(area, Grid());
  if (rect.bounds.empty()) {
    // Bounds that miss the grid are set to end just before they start, and Restore does nothing
    // with them.
    rect.bounds.bottom = rect.bounds.top - 1;
    rect.bounds.right = rect.bounds.left - 1;
    return rect;
  }
  const Rect& b = rect.bounds;
  rect.cells.reserve(static_cast<size_t>(b.height()) * b.width());
  for (int r = b.top; r <= b.bottom; ++r) {
    const Cell* p = &cells_[static_cast<size_t>(r) * cols_ + b.left];
    rect.cells.insert(rect.cells.end(), p, p + b.width());
  }
  return rect;
}

void CellBuffer::Restore(const CellRect& rect) {
  const Rect& b = rect.bounds;
  if (b.empty()) return;
  // The bounds index into the cells below, so both must agree: 2 rows by 3 columns need exactly 6
  // cells.
  if (rect.cells.size() != static_cast<size_t>(b.height()) * b.width()) return;
  for (int r = b.top; r <= b.bottom; ++r) {
    if (r < 0 || r >= rows_) continue;
    for (int c = b.left; c <= b.right; ++c) {
      // Clipped again because the grid may have been resized since Save. The source index uses the
      // rectangle's own width, so skipped cells do not shift the others.
      if (c < 0 || c >= cols_) continue;
      cells_[static_cast<size_t>(r) * cols_ + c] =
          rect.cells[static_cast<size_t>(r - b.top) * b.width() + (c - b.left)];
    }
    Touch(r, std::max(b.left, 0), std::min(b.right, cols_ - 1));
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

std::string CellBuffer::Text(const Rect& area) const {
  std::string out;
  for (int r = std::max(area.top, 0); r <= std::min(area.bottom, rows_ - 1); ++r) {
    out += RowText(r, area.left, area.right);
    out += '\n';
  }
  return out;
}

void CellBuffer::ResetDirty() {
  // A low end above the high one marks the row as untouched, which Touch tests before merging.
  for (auto& d : dirty_) d = {cols_, -1};
}

void CellBuffer::MarkAllDirty() {
  for (auto& d : dirty_) d = {0, cols_ - 1};
}

void CellBuffer::Resize(int rows, int cols) {
  // The new buffer is dirty throughout, so after the move the next flush covers the whole grid.
  CellBuffer bigger(rows, cols);
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c) bigger.cells_[static_cast<size_t>(r) * bigger.cols_ + c] = At(r, c);
  *this = std::move(bigger);
}

}  // namespace win
