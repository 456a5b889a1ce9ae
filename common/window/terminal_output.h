// Encodes frames for an ANSI terminal: cursor moves only where a run does not follow
// the last one, SGR colour codes only when the attribute changes, glyphs through the
// code page 437 table. Pure (appends to a string), so counting what a frame costs is
// a matter of measuring the string.
#pragma once

#include <cstdint>
#include <string>

#include "common/window/cell_buffer.h"

namespace win {

enum class ColourMode {
  kColour16,    // foreground 0..15 (bright as 90..97), background 0..7
  kColour8,     // bright foreground as bold
  kMonochrome,  // reverse video, bold and underline (mono_attributes.h)
};

// The SGR sequence for a PC attribute: the red and blue bits swap (PC 1 = blue,
// ANSI 1 = red). Blink is not shown.
std::string AttrToSgr(std::uint8_t attr, ColourMode mode);

class TerminalEncoder {
 public:
  TerminalEncoder(ColourMode mode, bool utf8) : mode_(mode), utf8_(utf8) {}

  void Cells(int row, int col, const Cell* cells, int count, std::string* out);
  void Caret(int row, int col, bool visible, std::string* out);
  // Forget the terminal's state (cursor, attribute): the next output states it all.
  void Reset();
  // Clear the terminal to blanks (and Reset()).
  void ClearScreen(std::string* out);

  ColourMode mode() const { return mode_; }
  bool utf8() const { return utf8_; }

 private:
  void MoveTo(int row, int col, std::string* out);
  ColourMode mode_;
  bool utf8_;
  int row_ = -1, col_ = -1;  // where the terminal cursor stands, -1 unknown
  int attr_ = -1;            // attribute in force, -1 unknown
  int caret_visible_ = -1;
};

}  // namespace win
