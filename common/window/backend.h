// The contract between the screen and what shows it. The screen keeps the cell buffer
// and a copy of what was last flushed; a backend only receives the runs of cells that
// changed, the caret, and the end of each frame, and supplies input events.
#pragma once

#include "common/window/cell_buffer.h"
#include "common/window/keys.h"

namespace win {

struct InputEvent {
  enum class Kind { kNone, kKey, kResize };
  Kind kind = Kind::kNone;
  KeyCode key = 0;
  // The cell of a mouse click (kMouseLeft / kMouseRight), else -1.
  int mouse_row = -1, mouse_col = -1;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Size of the display the screen buffer is made for.
  virtual int rows() const = 0;
  virtual int cols() const = 0;

  // One frame: any number of DrawCells (each a run of cells on one row that differ
  // from what the backend last showed), one SetCaret, then EndFrame to push it out.
  virtual void DrawCells(int row, int col, const Cell* cells, int count) = 0;
  virtual void SetCaret(int row, int col, bool visible) = 0;
  virtual void EndFrame() = 0;
  // The backend lost what it showed (after a child or a resize): it clears its
  // display; the screen then draws every cell again.
  virtual void Invalidate() {}

  // Waits up to timeout_ms (negative: without limit) for one event; kNone on timeout.
  virtual InputEvent ReadInput(int timeout_ms) = 0;

  // Hands the display to a child program and takes it back.
  virtual void Suspend() {}
  virtual void Resume() {}

  virtual void SetMouseEnabled(bool /*on*/) {}
  virtual void Bell() {}
};

}  // namespace win
