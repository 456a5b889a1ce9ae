// A pick list: strings in one scrolling column inside a window; returns the index of
// the chosen string.
//
// Keys: Up/Left and Down/Right one entry, PgUp/PgDn one window height, Home/End the
// first/last entry (all clamped), a typed letter or digit jumps to the next entry that
// starts with it (either case, wrapping), Enter chooses, Esc leaves. Mouse: a left
// click on an entry chooses it, on the top or bottom border scrolls, a right click is
// Esc; the wheel moves. F1 shows the list's help category.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/window/rect.h"
#include "common/window/window.h"

namespace win {

struct PickListSpec {
  // Frame on the screen; when there are fewer entries than inside rows the window
  // shrinks to fit them (top stays).
  Rect bounds{};
  int border = kSingleBorder;
  int centring = kCentreNone;
  std::uint8_t border_attr = 0x07;
  std::uint8_t text_attr = 0x07;
  std::uint8_t bar_attr = 0x70;
  std::string title{};  // in the top border in border_attr when it fits
  TitlePosition title_position = TitlePosition::kCentre;
  int start = 0;      // entry highlighted first
  int help = 0;       // help category while the list is shown; 0: none
  // Called whenever the highlighted entry changes (and once at start).
  std::function<void(int index)> on_move{};
};

// Index of the chosen entry, or -1: LastStatus() is then kEscape (Esc), or the error
// (kEmpty for an empty list, kTooNarrow when the widest string does not fit inside,
// kInvalidCoordinates, kInvalidBorder, kNoMemory); StatusText() names the reason.
int PickList(Kit& kit, const std::vector<std::string>& entries, const PickListSpec& spec);

}  // namespace win
