// How a PC attribute looks on a terminal without colours. A colour screen tells text
// apart by its ink and its ground; a monochrome terminal has only reverse video, bold
// and underline, so each attribute is given the three by what its colours look like:
//
// - reverse: the ground is lit and the ink is darker than it, or the ink is one of the
//   dark colours (black, blue, red, magenta) on a lit ground: dark writing on a lit
//   field, such as a selection bar or a message bar;
// - bold: the ink is one of the bright colours (dark grey, the dim one of them, is not);
// - underline: the ink has a warm hue (red, magenta, brown, and their bright forms), so
//   that yellow or magenta letters stand out from cyan or white text on the same ground.
//
// Grey text on black stays plain, white on black bold and black on grey reverse, as
// they always were. Blink is not shown.
#pragma once

#include <cstdint>

namespace win {

struct MonoRendition {
  bool reverse = false;
  bool bold = false;
  bool underline = false;
  friend bool operator==(const MonoRendition&, const MonoRendition&) = default;
};

MonoRendition MonoRenditionOf(std::uint8_t attr);

// The luma (0..255) of one of the sixteen PC colours as a VGA screen shows them.
int PcColourLuma(int colour);

}  // namespace win
