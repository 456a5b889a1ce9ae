/*
 * Runs a modal window in which one attribute is picked from a grid of 8 backgrounds by 16
 * foregrounds. The choice is held as a separate fg and bg; each pass of the loop redraws the grid
 * and sample line from them, waits for a key and changes them or ends. The window belongs to the
 * call, while the default title lives in the kit's state and outlasts it.
 */
#include "common/window/colour_chooser.h"

#include <algorithm>
#include <cstdio>

#include "common/window/cp437.h"
#include "common/window/internal.h"
#include "common/window/keyboard.h"
#include "common/window/screen.h"
#include "common/window/status.h"
#include "common/window/window.h"

namespace win {

namespace {
constexpr int kCellWidth = 3;   // one combination: " x " in its own attribute
constexpr int kGridRows = 8;    // backgrounds
constexpr int kGridCols = 16;   // foregrounds
constexpr int kInsideRows = kGridRows + 2;  // grid, blank row, sample line
constexpr int kInsideCols = kGridCols * kCellWidth;
}  // namespace

void SetColourChooserTitle(Kit& kit, std::string title) {
  kit.state().chooser.default_title = std::move(title);
}

int ChooseColour(Kit& kit, const ColourChooserSpec& spec) {
  // The high bit marks a cancel and the low seven keep the start colour: 0x1F gives 0x9F. A chosen
  // colour cannot have that bit, as bg stays at most 7.
  const int cancelled = 0x80 | (spec.start & 0x7F);
  if (!ScreenStarted(kit)) {
    SetLastStatus(kit, kNoScreen);
    return cancelled;
  }
  WindowSpec ws;
  // Keep the whole chooser on the screen.
  const int top = std::clamp(spec.row, 0, std::max(0, ScreenRows(kit) - (kInsideRows + 2)));
  // With 80 columns, left is at most 80 - 50 = 30; a screen narrower than the window gives 0.
  const int left = std::clamp(spec.col, 0, std::max(0, ScreenCols(kit) - (kInsideCols + 2)));
  ws.bounds = RectOfSize(top, left, kInsideRows + 2, kInsideCols + 2);
  ws.border = kSingleBorder;
  ws.border_attr = spec.frame_attr;
  ws.inside_attr = spec.text_attr;
  Window w(kit);
  if (int st = w.Open(ws); st != kOk) return cancelled;
  const std::string& title = spec.title.empty() ? kit.state().chooser.default_title : spec.title;
  if (!title.empty()) w.Title(title, TitlePosition::kCentre, spec.frame_attr);
  bool saved_visible = CursorVisible(kit);
  HideCursor(kit);

  // A start of 0x1E splits into foreground 14 and background 1; the mask 0x07 drops the blink bit.
  int fg = spec.start & 0x0F, bg = (spec.start >> 4) & 0x07;
  int result = cancelled;
  // Result and status begin as a cancel, so leaving the loop early needs no further work.
  int status = kEscape;
  for (;;) {
    for (int b = 0; b < kGridRows; ++b)
      for (int f = 0; f < kGridCols; ++f) {
        std::uint8_t attr = static_cast<std::uint8_t>(b << 4 | f);
        bool here = b == bg && f == fg;
        // Arrow heads on both sides mark the current combination, all three characters in the
        // colour they stand for.
        char cell[3] = {here ? '\x10' : ' ', '\xFE', here ? '\x11' : ' '};
        w.Print(b, f * kCellWidth, std::string_view(cell, 3), attr);
      }
    std::uint8_t attr = static_cast<std::uint8_t>(bg << 4 | fg);
    w.ClearRow(kGridRows + 1);
    char code[8];
    std::snprintf(code, sizeof code, "%02X", attr);
    w.Print(kGridRows + 1, 1, std::string("Colour ") + code + ":", spec.text_attr);
    w.Print(kGridRows + 1, 12, "  Sample Text  ", attr);
    w.Print(kGridRows + 1, 29, "\x18\x19\x1B\x1A Enter Esc", spec.text_attr);
    KeyCode key = GetKey(kit);
    if (key == kEsc || key == kMouseRight) break;
    if (key == kEnter) {
      result = attr;
      status = kOk;
      break;
    }
    switch (key) {
      // One less than the count is added instead of subtracting 1, so the remainder is never
      // negative: from 0, (0 + 15) % 16 gives 15.
      case kLeft: fg = (fg + kGridCols - 1) % kGridCols; break;
      case kRight: fg = (fg + 1) % kGridCols; break;
      case kUp: bg = (bg + kGridRows - 1) % kGridRows; break;
      case kDown: bg = (bg + 1) % kGridRows; break;
      case kHome: fg = 0; break;
      case kEnd: fg = kGridCols - 1; break;
      case kMouseLeft: {
        // Screen position becomes a position inside the window; clicks outside the grid change
        // nothing. Inside column 10 is foreground 10 / 3 = 3.
        int r = MouseRow(kit) - w.ScreenRow(0), c = MouseCol(kit) - w.ScreenCol(0);
        if (r >= 0 && r < kGridRows && c >= 0 && c < kInsideCols) {
          bg = r;
          fg = c / kCellWidth;
          result = bg << 4 | fg;
          status = kOk;
        }
        break;
      }
      default: break;
    }
    // The break in the mouse case leaves only the switch, so a click that chose a colour ends the
    // loop here.
    if (status == kOk) break;
  }
  // The cursor is shown again only if it was visible on entry.
  if (saved_visible) ShowCursor(kit);
  SetLastStatus(kit, status);
  return result;
}

}  // namespace win
