/*
 * Turns cells and caret requests into escape sequences appended to the caller's string, while
 * remembering where that output leaves the terminal. Cells and Caret compare with this record and
 * write just the differences, so the string must reach the terminal whole and in order; after
 * foreign output the record is wrong until Reset.
 */
#include "common/window/terminal_output.h"

#include "common/window/cp437.h"
#include "common/window/mono_attributes.h"

namespace win {

namespace {

// PC colour bits are blue 1, green 2, red 4; ANSI's are red 1, green 2, blue 4.
int SwapRedBlue(int c) { return (c & 2) | ((c & 1) << 2) | ((c & 4) >> 2); }

void AppendInt(std::string* out, int v) { *out += std::to_string(v); }

}  // namespace

// The leading 0 clears what the previous sequence set, so each stands alone. Attribute 0x1F is
// foreground 15 on background 1: 0;97;44 with 16 colours, 0;1;37;44 with 8.
std::string AttrToSgr(std::uint8_t attr, ColourMode mode) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  std::string s = "\x1b[0";
  switch (mode) {
    case ColourMode::kColour16:
      s += ';';
      AppendInt(&s, (fg & 8 ? 90 : 30) + SwapRedBlue(fg & 7));
      s += ';';
      AppendInt(&s, 40 + SwapRedBlue(bg));
      break;
    case ColourMode::kColour8:
      if (fg & 8) s += ";1";
      s += ';';
      AppendInt(&s, 30 + SwapRedBlue(fg & 7));
      s += ';';
      AppendInt(&s, 40 + SwapRedBlue(bg));
      break;
    case ColourMode::kMonochrome: {
      MonoRendition r = MonoRenditionOf(attr);
      if (r.bold) s += ";1";
      if (r.underline) s += ";4";
      if (r.reverse) s += ";7";
      break;
    }
  }
  s += 'm';
  return s;
}

void TerminalEncoder::MoveTo(int row, int col, std::string* out) {
  if (row == row_ && col == col_) return;
  *out += "\x1b[";
  AppendInt(out, row + 1);
  *out += ';';
  AppendInt(out, col + 1);
  *out += 'H';
  row_ = row;
  col_ = col;
}

void TerminalEncoder::Cells(int row, int col, const Cell* cells, int count, std::string* out) {
  if (count <= 0) return;
  MoveTo(row, col, out);
  for (int i = 0; i < count; ++i) {
    const Cell& c = cells[i];
    if (c.attr != attr_) {
      *out += AttrToSgr(c.attr, mode_);
      attr_ = c.attr;
    }
    if (utf8_) {
      *out += Cp437ToUtf8(c.ch);
    } else {
      *out += Cp437ToAscii(c.ch);
    }
  }
  // Counts one column per cell. After a run to the right edge col_ equals the width, which no
  // valid column matches, so the next run gets a move.
  col_ += count;
}

void TerminalEncoder::Caret(int row, int col, bool visible, std::string* out) {
  if (visible) MoveTo(row, col, out);
  int v = visible ? 1 : 0;
  if (v != caret_visible_) {
    *out += visible ? "\x1b[?25h" : "\x1b[?25l";
    caret_visible_ = v;
  }
}

void TerminalEncoder::Reset() {
  row_ = col_ = -1;
  attr_ = -1;
  caret_visible_ = -1;
}

void TerminalEncoder::ClearScreen(std::string* out) {
  *out += "\x1b[0m\x1b[H\x1b[2J";
  Reset();
}

}  // namespace win
