// The colour chooser: a window of the 128 foreground/background combinations (16
// foregrounds across, 8 backgrounds down) with a sample line. The arrows move (Left and
// Right change the foreground, Up and Down the background, wrapping), Home/End the
// first/last foreground, Enter chooses, Esc cancels; a left click on a combination
// chooses it.
#pragma once

#include <cstdint>
#include <string>

#include "common/window/kit.h"

namespace win {

struct ColourChooserSpec {
  int row = 5, col = 5;           // top left corner of the window
  std::uint8_t start = 0x07;      // highlighted first (blink bit ignored)
  std::string title{};            // centred in the top border; "" for none
  std::uint8_t frame_attr = 0x07; // border and title
  std::uint8_t text_attr = 0x07;  // the sample line's label
};

// The chosen attribute (0x00..0x7F), or 0x80 or more when cancelled or when the window
// cannot be opened (LastStatus() tells which).
int ChooseColour(Kit& kit, const ColourChooserSpec& spec);

// The title the next ChooseColour shows when its spec has none.
void SetColourChooserTitle(Kit& kit, std::string title);

}  // namespace win
