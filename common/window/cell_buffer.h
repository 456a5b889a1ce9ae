// The screen as a grid of cells: one code page 437 character byte and one PC text
// attribute per cell (background * 16 + foreground, 0x80 blink). Every drawing call
// clips to the grid; positions outside it are ignored, never an error.
//
// The buffer records, per row, the range of columns written since the last
// TakeDirty(), so that a flush compares only what may have changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/window/rect.h"

namespace win {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A saved rectangle of cells: where they stood and the cells, row by row.
struct CellRect {
  Rect bounds{0, 0, -1, -1};
  std::vector<Cell> cells{};
  int rows() const { return bounds.height(); }
  int cols() const { return bounds.width(); }
};

class CellBuffer {
 public:
  CellBuffer() = default;
  CellBuffer(int rows, int cols, Cell fill = Cell{});

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  // The whole grid: rows 0..rows-1, columns 0..cols-1.
  Rect Grid() const { return {0, 0, rows_ - 1, cols_ - 1}; }
  bool Contains(int row, int col) const { return Grid().Contains(row, col); }

  // A blank in attribute 0x07 for positions outside the grid.
  Cell At(int row, int col) const;
  void Put(int row, int col, Cell cell);
  // Writes the bytes of text from (row, col) to the right, cut at the right edge.
  void Print(int row, int col, std::string_view text, std::uint8_t attr);
  // Changes only the attributes of a run of cells.
  void SetAttr(int row, int col, int count, std::uint8_t attr);
  void Fill(const Rect& area, std::uint8_t ch, std::uint8_t attr);
  void Clear(std::uint8_t attr);

  // Copies a rectangle (clipped to the grid) and writes one back.
  CellRect Save(const Rect& area) const;
  void Restore(const CellRect& rect);
  // The whole grid, row by row.
  const std::vector<Cell>& cells() const { return cells_; }

  // The character bytes of a row, or of columns left..right of it.
  std::string RowText(int row) const;
  std::string RowText(int row, int left, int right) const;
  // The rows of an area, each cut to its columns and ended by '\n'.
  std::string Text(const Rect& area) const;

  // Dirty tracking: columns [lo, hi] of each row written since the last reset
  // (lo > hi when untouched).
  struct DirtyRange {
    int lo, hi;
  };
  const std::vector<DirtyRange>& dirty() const { return dirty_; }
  void ResetDirty();
  void MarkAllDirty();

  // New size; the content is kept where it fits and the rest is blank.
  void Resize(int rows, int cols);

 private:
  void Touch(int row, int lo, int hi);
  int rows_ = 0, cols_ = 0;
  std::vector<Cell> cells_;
  std::vector<DirtyRange> dirty_;
};

}  // namespace win
