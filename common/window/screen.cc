#include "common/window/screen.h"

#include <chrono>
#include <cstdlib>

#include "common/window/internal.h"
#include "common/window/status.h"
#include "common/window/window.h"

namespace win {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrameTime = std::chrono::milliseconds(16);
// Unchanged cells between two changed runs shorter than this are sent along, which
// is cheaper than a cursor move.
constexpr int kJoinGap = 4;

struct ScreenState {
  std::unique_ptr<Backend> backend;
  CellBuffer cells{25, 80};
  CellBuffer shown;     // what the backend was last given
  bool full_redraw = true;
  int cursor_row = 0, cursor_col = 0;
  bool cursor_visible = true;
  bool caret_sent = false;
  int sent_row = -1, sent_col = -1;
  bool sent_visible = false;
  bool pending = false;  // drawn since the last flush
  Clock::time_point pending_since;
  Clock::time_point last_frame;
  bool mouse = false;
  bool exit_hook = false;
  int suspended = 0;
};

ScreenState& S() {
  static ScreenState state;
  return state;
}

void EndAtExit() { EndScreen(); }

}  // namespace

namespace internal {
void NoteDrawn() {
  ScreenState& s = S();
  if (!s.backend) return;
  auto now = Clock::now();
  if (!s.pending) {
    s.pending = true;
    s.pending_since = now;
  } else if (now - s.pending_since >= kFrameTime) {
    FlushScreenNow();
  }
}
}  // namespace internal

void StartScreen(std::unique_ptr<Backend> backend) {
  EndScreen();
  ScreenState& s = S();
  internal::ResetKeyboard();
  internal::ResetWindows();
  if (!backend) return;
  s.backend = std::move(backend);
  s.cells = CellBuffer(s.backend->rows(), s.backend->cols());
  s.shown = CellBuffer(s.backend->rows(), s.backend->cols());
  s.full_redraw = true;
  s.cursor_row = s.cursor_col = 0;
  s.cursor_visible = true;
  s.caret_sent = false;
  s.pending = false;
  s.mouse = false;
  s.suspended = 0;
  if (!s.exit_hook) {
    s.exit_hook = true;
    std::atexit(EndAtExit);
  }
  SetLastStatus(kOk);
}

void EndScreen() {
  ScreenState& s = S();
  if (!s.backend) return;
  CloseAllWindows();
  FlushScreenNow();
  s.backend.reset();
  internal::ResetKeyboard();
}

bool ScreenStarted() { return S().backend != nullptr; }
Backend* ScreenBackend() { return S().backend.get(); }
int ScreenRows() { return S().cells.rows(); }
int ScreenCols() { return S().cells.cols(); }
CellBuffer& ScreenCells() { return S().cells; }

namespace {
bool Drawable() {
  if (S().backend) return true;
  SetLastStatus(kNoScreen);
  return false;
}
}  // namespace

void PrintAt(int row, int col, std::string_view text, std::uint8_t attr) {
  if (!Drawable()) return;
  S().cells.Print(row, col, text, attr);
  internal::NoteDrawn();
}

void PutCharAt(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (!Drawable()) return;
  S().cells.Put(row, col, Cell{ch, attr});
  internal::NoteDrawn();
}

void SetAttrAt(int row, int col, int count, std::uint8_t attr) {
  if (!Drawable()) return;
  S().cells.SetAttr(row, col, count, attr);
  internal::NoteDrawn();
}

void FillRect(int top, int left, int bottom, int right, std::uint8_t ch, std::uint8_t attr) {
  if (!Drawable()) return;
  S().cells.Fill(top, left, bottom, right, ch, attr);
  internal::NoteDrawn();
}

void ClearScreen(std::uint8_t attr) {
  if (!Drawable()) return;
  S().cells.Clear(attr);
  internal::NoteDrawn();
}

Cell CellAt(int row, int col) { return S().cells.At(row, col); }
std::string ScreenRowText(int row) { return S().cells.RowText(row); }

void WriteConsole(std::string_view text, std::uint8_t attr) {
  if (!Drawable()) return;
  ScreenState& s = S();
  CellBuffer& b = s.cells;
  auto scroll = [&] {
    CellRect rest = b.Save(1, 0, b.rows() - 1, b.cols() - 1);
    rest.top = 0;
    rest.bottom = b.rows() - 2;
    b.Restore(rest);
    b.Fill(b.rows() - 1, 0, b.rows() - 1, b.cols() - 1, ' ', attr);
  };
  auto newline = [&] {
    s.cursor_col = 0;
    if (++s.cursor_row >= b.rows()) {
      scroll();
      s.cursor_row = b.rows() - 1;
    }
  };
  for (char ch : text) {
    switch (ch) {
      case '\n': newline(); break;
      case '\r': s.cursor_col = 0; break;
      case '\a': RingBell(); break;
      case '\b': if (s.cursor_col > 0) --s.cursor_col; break;
      default:
        if (s.cursor_col >= b.cols()) newline();
        b.Put(s.cursor_row, s.cursor_col, Cell{static_cast<std::uint8_t>(ch), attr});
        ++s.cursor_col;
        break;
    }
  }
  if (s.cursor_col >= b.cols()) newline();
  internal::NoteDrawn();
}

void SetCursor(int row, int col) {
  S().cursor_row = row;
  S().cursor_col = col;
}
int CursorRow() { return S().cursor_row; }
int CursorCol() { return S().cursor_col; }
void HideCursor() { S().cursor_visible = false; }
void ShowCursor() { S().cursor_visible = true; }
bool CursorVisible() { return S().cursor_visible; }

void ShowMouse() {
  S().mouse = true;
  if (S().backend) S().backend->SetMouseEnabled(true);
}
void HideMouse() {
  S().mouse = false;
  if (S().backend) S().backend->SetMouseEnabled(false);
}

void FlushScreen() {
  ScreenState& s = S();
  if (!s.backend || !s.pending) return;
  if (Clock::now() - s.last_frame >= kFrameTime) FlushScreenNow();
}

void FlushScreenNow() {
  ScreenState& s = S();
  if (!s.backend || s.suspended) return;
  Backend& be = *s.backend;
  CellBuffer& cur = s.cells;
  CellBuffer& old = s.shown;
  bool sent = false;
  if (s.full_redraw) cur.MarkAllDirty();
  const int cols = cur.cols();
  const Cell* now_cells = cur.cells().data();
  for (int r = 0; r < cur.rows(); ++r) {
    auto d = cur.dirty()[r];
    if (d.lo > d.hi) continue;
    const Cell* a = now_cells + static_cast<size_t>(r) * cols;
    int c = d.lo;
    while (c <= d.hi) {
      if (!s.full_redraw && a[c] == old.At(r, c)) {
        ++c;
        continue;
      }
      int start = c, end = c;  // run of changed cells [start, end]
      int gap = 0;
      for (int k = c + 1; k <= d.hi; ++k) {
        if (s.full_redraw || !(a[k] == old.At(r, k))) {
          end = k;
          gap = 0;
        } else if (++gap >= kJoinGap) {
          break;
        }
      }
      be.DrawCells(r, start, a + start, end - start + 1);
      for (int k = start; k <= end; ++k) old.Put(r, k, a[k]);
      sent = true;
      c = end + 1;
    }
  }
  cur.ResetDirty();
  old.ResetDirty();
  bool caret_changed = !s.caret_sent || s.sent_row != s.cursor_row ||
                       s.sent_col != s.cursor_col || s.sent_visible != s.cursor_visible;
  if (caret_changed || sent) {
    be.SetCaret(s.cursor_row, s.cursor_col, s.cursor_visible);
    s.caret_sent = true;
    s.sent_row = s.cursor_row;
    s.sent_col = s.cursor_col;
    s.sent_visible = s.cursor_visible;
    be.EndFrame();
  }
  s.full_redraw = false;
  s.pending = false;
  s.last_frame = Clock::now();
}

void RedrawScreen() {
  ScreenState& s = S();
  if (!s.backend) return;
  s.backend->Invalidate();
  s.full_redraw = true;
  s.caret_sent = false;
  FlushScreenNow();
}

void RingBell() {
  if (S().backend) S().backend->Bell();
}

void SuspendScreen() {
  ScreenState& s = S();
  if (!s.backend) return;
  if (s.suspended++ == 0) {
    s.suspended = 0;
    FlushScreenNow();
    s.suspended = 1;
    s.backend->Suspend();
  }
}

void ResumeScreen() {
  ScreenState& s = S();
  if (!s.backend || s.suspended == 0) return;
  if (--s.suspended == 0) {
    s.backend->Resume();
    s.backend->SetMouseEnabled(s.mouse);
    RedrawScreen();
  }
}

}  // namespace win
