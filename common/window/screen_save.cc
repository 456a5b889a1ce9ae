#include "common/window/screen_save.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "common/window/keyboard.h"
#include "common/window/screen.h"

namespace win {

namespace {
struct ScreenSaveState {
  bool screen_saved = false;
};
ScreenSaveState& State() {
  static ScreenSaveState state;
  return state;
}
}  // namespace

SavedScreenHandle SaveScreen(std::uint8_t attr) {
  SavedScreenHandle handle;
  try {
    handle = std::make_unique<SavedScreen>();
  } catch (const std::bad_alloc&) {
    std::fputs("\nFar Heap Exhausted!\n", stdout);
    return nullptr;
  }
  const CellBuffer& b = ScreenCells();
  handle->rows = b.rows();
  handle->cols = b.cols();
  handle->cursor_row = CursorRow();
  handle->cursor_col = CursorCol();
  try {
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
  ClearScreen(attr);
  SetCursor(0, 0);
  State().screen_saved = true;
  return handle;
}

void RestoreScreen(SavedScreenHandle& handle) {
  if (!State().screen_saved || !handle) return;
  CellBuffer& b = ScreenCells();
  int rows = std::min(handle->rows, b.rows()), cols = std::min(handle->cols, b.cols());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      size_t i = (static_cast<size_t>(r) * handle->cols + c) * 2;
      b.Put(r, c, Cell{handle->bytes[i], handle->bytes[i + 1]});
    }
  handle.reset();
  FlushScreen();
}

bool ScreenSaved() { return State().screen_saved; }
void ResetScreenSaved() { State().screen_saved = false; }

KeyCode WaitKey() {
  bool visible = CursorVisible();
  int row = CursorRow(), col = CursorCol();
  KeyCode k = GetKey();
  SetCursor(row, col);
  if (visible) {
    ShowCursor();
  } else {
    HideCursor();
  }
  return k;
}

void FatalExit(SavedScreenHandle& handle, std::string_view message, int status) {
  RestoreScreen(handle);
  EndScreen();
  std::fwrite(message.data(), 1, message.size(), stdout);
  std::fflush(stdout);
  std::exit(status);
}

}  // namespace win
