/*
 * Copies the screen's cells into a handle owned by the caller, clears the screen, and can later
 * write the copy back. It also has a key wait that leaves the cursor alone and an exit path that
 * restores the screen before ending the program.
 */
#include "common/window/screen_save.h"

#include <cstdio>
#include <new>

#include "common/window/internal.h"
#include "common/window/keyboard.h"
#include "common/window/screen.h"

namespace win {

SavedScreenHandle SaveScreen(Kit& kit, std::uint8_t attr) {
  SavedScreenHandle handle;
  try {
    handle = std::make_unique<SavedScreen>();
  } catch (const std::bad_alloc&) {
    std::fputs("\nFar Heap Exhausted!\n", stdout);
    return nullptr;
  }
  const CellBuffer& b = ScreenCells(kit);
  handle->rows = b.rows();
  handle->cols = b.cols();
  handle->cursor_row = CursorRow(kit);
  handle->cursor_col = CursorCol(kit);
  try {
    // Two bytes per cell, character then attribute, plus a closing zero: 25 by 80 takes 4001.
    // Reserving them here keeps the loop below from allocating outside the try.
    handle->bytes.reserve(static_cast<size_t>(b.rows()) * b.cols() * 2 + 1);
  } catch (const std::bad_alloc&) {
    std::fputs("\nOut of memory!\n", stdout);
    return nullptr;
  }
  for (const Cell& c : b.cells()) {
    handle->bytes.push_back(c.ch);
    handle->bytes.push_back(c.attr);
  }
  handle->bytes.push_back(0);
  ClearScreen(kit, attr);
  SetCursor(kit, 0, 0);
  kit.state().screen_save.screen_saved = true;
  return handle;
}

void RestoreScreen(Kit& kit, SavedScreenHandle& handle) {
  if (!kit.state().screen_save.screen_saved || !handle) return;
  CellBuffer& b = ScreenCells(kit);
  // Only the area common to both sizes is written, while the index uses the saved width: with 80
  // saved columns, row 1 starts at byte 160.
  int rows = std::min(handle->rows, b.rows()), cols = std::min(handle->cols, b.cols());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      size_t i = (static_cast<size_t>(r) * handle->cols + c) * 2;
      b.Put(r, c, Cell{handle->bytes[i], handle->bytes[i + 1]});
    }
  handle.reset();
  FlushScreen(kit);
}

bool ScreenSaved(Kit& kit) { return kit.state().screen_save.screen_saved; }
void ResetScreenSaved(Kit& kit) { kit.state().screen_save.screen_saved = false; }

KeyCode WaitKey(Kit& kit) {
  bool visible = CursorVisible(kit);
  int row = CursorRow(kit), col = CursorCol(kit);
  KeyCode k = GetKey(kit);
  SetCursor(kit, row, col);
  if (visible) {
    ShowCursor(kit);
  } else {
    HideCursor(kit);
  }
  return k;
}

// The screen must be restored while the backend is still there, and EndScreen releases the
// terminal before the message is handed to EndProgram.
void FatalExit(Kit& kit, SavedScreenHandle& handle, std::string_view message, int status) {
  RestoreScreen(kit, handle);
  EndScreen(kit);
  ProgramEnd end;
  end.text = std::string(message);
  end.status = status;
  end.stream = ProgramEnd::Stream::kStandardOutput;
  EndProgram(kit, end);
}

}  // namespace win
