/*
 * Opens a window from a Frame and a colour set: FrameSpec merges the two into the spec, and the
 * title follows in a separate call once the window is open.
 */
#include "common/window/framed_window.h"

namespace win {
namespace {

// With an empty title there is no Title call, so the border stays as opening drew it.
void WriteTitle(Window& window, const Frame& frame, const FrameColours& colours) {
  if (!frame.title.empty()) window.Title(frame.title, frame.title_position, colours.title);
}

}  // namespace

WindowSpec FrameSpec(const Frame& frame, const FrameColours& colours) {
  WindowSpec spec;
  spec.bounds = frame.bounds;
  spec.border = frame.border;
  spec.border_attr = colours.border;
  spec.inside_attr = colours.inside;
  spec.centring = frame.centring;
  return spec;
}

int OpenFramed(Window& window, const Frame& frame, const FrameColours& colours) {
  const int status = window.Open(FrameSpec(frame, colours));
  // A failed open returns its status with nothing written.
  if (status == kOk) WriteTitle(window, frame, colours);
  return status;
}

void OpenFramedRequired(Window& window, const Frame& frame, const FrameColours& colours) {
  OpenRequired(window, FrameSpec(frame, colours));
  WriteTitle(window, frame, colours);
}

Window FramedWindow(Kit& kit, const Frame& frame, const FrameColours& colours) {
  Window window(kit);
  OpenFramedRequired(window, frame, colours);
  return window;
}

}  // namespace win
