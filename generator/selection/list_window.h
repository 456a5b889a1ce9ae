// One column of texts in a bordered window with a highlight bar that scrolls: the
// drawing shared by the directory list and the mark list. The caller opens the window
// and reads the keys; this keeps the bar in view and draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/window/window.h"

namespace veldo {

struct ListWindow {
  explicit ListWindow(win::Kit& kit) : window(kit) {}

  win::Window window;
  const std::vector<std::string>* entries = nullptr;
  int first = 0;    // entry on the first inside row
  int current = 0;  // entry under the bar
  std::uint8_t text_attr = 0x07;
  std::uint8_t bar_attr = 0x70;
  std::string title;        // centred in the top border when narrower than the inside
  std::string bottom_text;  // in the bottom border from bottom_col
  int bottom_col = 1;
  bool always_arrows = false;  // scroll arrows drawn even when everything fits

  int count() const { return entries ? static_cast<int>(entries->size()) : 0; }
  int rows() const { return window.rows(); }

  // Moves the bar (clamped) and scrolls so that it is in view.
  void MoveTo(int index);
  // Draws the border decorations and the visible entries.
  void Draw();
  // The entry on the inside row of a screen position, or -1.
  int EntryAt(int screen_row, int screen_col) const;
};

}  // namespace veldo
