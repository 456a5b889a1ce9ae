// Links between the kit's own files; not for use outside common/window.
#pragma once

namespace win::internal {

// After drawing: sends the frame when drawing has gone on for a frame's time.
void NoteDrawn();

// The inside of the active (top) window on the screen, or the whole screen.
struct Area {
  int top = 0, left = 0, rows = 0, cols = 0;
};
Area ActiveArea();

// Fresh state for a new screen.
void ResetKeyboard();
void ResetWindows();

}  // namespace win::internal
