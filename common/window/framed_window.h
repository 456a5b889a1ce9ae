// A framed window in a colour set: where it stands, its border and title, and the three
// colours of border, inside and title given once as a set, instead of a window spec,
// an Open and a Title call, each with its own attribute.
#pragma once

#include <cstdint>
#include <string>

#include "common/window/kit.h"
#include "common/window/rect.h"
#include "common/window/window.h"

namespace win {

// The colours of a framed window; a program keeps one set per kind of window (menus,
// messages, help) and gives it to every window of that kind.
struct FrameColours {
  std::uint8_t border = 0x07;
  std::uint8_t inside = 0x07;
  std::uint8_t title = 0x07;  // the title in the border
};

struct Frame {
  Rect bounds{};        // the outer frame on the screen
  std::string title{};  // none when empty
  TitlePosition title_position = TitlePosition::kCentre;
  int border = kDoubleBorder;
  int centring = kCentreNone;
};

// The window spec of the frame in the set's border and inside colours.
WindowSpec FrameSpec(const Frame& frame, const FrameColours& colours);

// Opens the window and writes the title (only when it opened); returns Window::Open's
// status.
int OpenFramed(Window& window, const Frame& frame, const FrameColours& colours);
// The same for a window a screen cannot do without: on failure the fatal window report
// (OpenRequired).
void OpenFramedRequired(Window& window, const Frame& frame, const FrameColours& colours);
// A new window on the kit, opened as by OpenFramedRequired.
Window FramedWindow(Kit& kit, const Frame& frame, const FrameColours& colours);

}  // namespace win
