/*
 * Keeps two cell buffers for a kit: cells, which drawing changes, and shown, which holds what the
 * backend was last sent. A drawing call changes cells and ends in NoteDrawn, which may send a
 * frame; FlushScreenNow compares the two buffers and passes on the runs that differ. Drawing has
 * an effect only between StartScreen and EndScreen. While the screen is suspended, drawing still
 * goes into cells, and the frames wait for ResumeScreen.
 */
#include "common/window/screen.h"

#include <chrono>

#include "common/window/internal.h"
#include "common/window/status.h"
#include "common/window/window.h"

namespace win {

namespace {

using internal::Clock;
using internal::ScreenState;
constexpr auto kFrameTime = std::chrono::milliseconds(16);
// Unchanged cells between two changed runs shorter than this are sent along, which
// is cheaper than a cursor move.
constexpr int kJoinGap = 4;

ScreenState& S(Kit& kit) { return kit.state().screen; }

}  // namespace

namespace internal {
// The first drawing after a flush starts the clock, and a later one sends the frame once 16 ms
// have passed: of drawings at 0, 5 and 17 ms the third does it. A last drawing is not sent by
// itself, so a flush must follow.
void NoteDrawn(Kit& kit) {
  ScreenState& s = S(kit);
  if (!s.backend) return;
  auto now = Clock::now();
  if (!s.pending) {
    s.pending = true;
    s.pending_since = now;
  } else if (now - s.pending_since >= kFrameTime) {
    FlushScreenNow(kit);
  }
}
}  // namespace internal

void StartScreen(Kit& kit, std::unique_ptr<Backend> backend) {
  EndScreen(kit);
  ScreenState& s = S(kit);
  internal::ResetKeyboard(kit);
  internal::ResetWindows(kit);
  if (!backend) return;
  s.backend = std::move(backend);
  s.cells = CellBuffer(s.backend->rows(), s.backend->cols());
  s.shown = CellBuffer(s.backend->rows(), s.backend->cols());
  // The blank shown buffer says nothing of what the display really holds, and comparing with it
  // would skip blank cells; so the first flush sends every cell.
  s.full_redraw = true;
  s.cursor_row = s.cursor_col = 0;
  s.cursor_visible = true;
  s.caret_sent = false;
  s.pending = false;
  s.mouse = false;
  s.suspended = 0;
  internal::AttachTerminal(*s.backend, &kit);
  SetLastStatus(kit, kOk);
}

// The windows close and the last frame goes out while the backend still exists, and the kit is
// detached before the backend is destroyed. A second call returns at the null backend.
void EndScreen(Kit& kit) {
  ScreenState& s = S(kit);
  if (!s.backend) return;
  CloseAllWindows(kit);
  FlushScreenNow(kit);
  internal::AttachTerminal(*s.backend, nullptr);
  s.backend.reset();
  internal::ResetKeyboard(kit);
}

bool ScreenStarted(Kit& kit) { return S(kit).backend != nullptr; }
Backend* ScreenBackend(Kit& kit) { return S(kit).backend.get(); }
int ScreenRows(Kit& kit) { return S(kit).cells.rows(); }
int ScreenCols(Kit& kit) { return S(kit).cells.cols(); }
Rect ScreenRect(Kit& kit) { return S(kit).cells.Grid(); }
CellBuffer& ScreenCells(Kit& kit) { return S(kit).cells; }

namespace {
bool Drawable(Kit& kit) {
  if (S(kit).backend) return true;
  SetLastStatus(kit, kNoScreen);
  return false;
}
}  // namespace

void PrintAt(Kit& kit, int row, int col, std::string_view text, std::uint8_t attr) {
  if (!Drawable(kit)) return;
  S(kit).cells.Print(row, col, text, attr);
  internal::NoteDrawn(kit);
}

void PutCharAt(Kit& kit, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (!Drawable(kit)) return;
  S(kit).cells.Put(row, col, Cell{ch, attr});
  internal::NoteDrawn(kit);
}

void SetAttrAt(Kit& kit, int row, int col, int count, std::uint8_t attr) {
  if (!Drawable(kit)) return;
  S(kit).cells.SetAttr(row, col, count, attr);
  internal::NoteDrawn(kit);
}

void FillRect(Kit& kit, const Rect& area, std::uint8_t ch, std::uint8_t attr) {
  if (!Drawable(kit)) return;
  S(kit).cells.Fill(area, ch, attr);
  internal::NoteDrawn(kit);
}

void ClearScreen(Kit& kit, std::uint8_t attr) {
  if (!Drawable(kit)) return;
  S(kit).cells.Clear(attr);
  internal::NoteDrawn(kit);
}

Cell CellAt(Kit& kit, int row, int col) { return S(kit).cells.At(row, col); }
std::string ScreenRowText(Kit& kit, int row) { return S(kit).cells.RowText(row); }

void WriteConsole(Kit& kit, std::string_view text, std::uint8_t attr) {
  if (!Drawable(kit)) return;
  ScreenState& s = S(kit);
  CellBuffer& b = s.cells;
  // On 25 rows, rows 1 to 24 are copied, shifted to 0 to 23 and written back; the bottom row is
  // then blanked in attr.
  auto scroll = [&] {
    const Rect grid = b.Grid();
    CellRect rest = b.Save({1, 0, grid.bottom, grid.right});
    rest.bounds = rest.bounds.Moved(-1, 0);
    b.Restore(rest);
    b.Fill({grid.bottom, 0, grid.bottom, grid.right}, ' ', attr);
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
      case '\a': RingBell(kit); break;
      case '\b': if (s.cursor_col > 0) --s.cursor_col; break;
      default:
        // The wrap waits for the next character, so on 80 columns a full row followed by '\n' in
        // the same call goes down one row, not two.
        if (s.cursor_col >= b.cols()) newline();
        b.Put(s.cursor_row, s.cursor_col, Cell{static_cast<std::uint8_t>(ch), attr});
        ++s.cursor_col;
        break;
    }
  }
  if (s.cursor_col >= b.cols()) newline();
  internal::NoteDrawn(kit);
}

// Only recorded: pending is not set, so with nothing drawn FlushScreen does not send a cursor
// move, while FlushScreenNow does.
void SetCursor(Kit& kit, int row, int col) {
  S(kit).cursor_row = row;
  S(kit).cursor_col = col;
}
int CursorRow(Kit& kit) { return S(kit).cursor_row; }
int CursorCol(Kit& kit) { return S(kit).cursor_col; }
void HideCursor(Kit& kit) { S(kit).cursor_visible = false; }
void ShowCursor(Kit& kit) { S(kit).cursor_visible = true; }
bool CursorVisible(Kit& kit) { return S(kit).cursor_visible; }

void ShowMouse(Kit& kit) {
  ScreenState& s = S(kit);
  s.mouse = true;
  if (s.backend) s.backend->SetMouseEnabled(true);
}
void HideMouse(Kit& kit) {
  ScreenState& s = S(kit);
  s.mouse = false;
  if (s.backend) s.backend->SetMouseEnabled(false);
}

void FlushScreen(Kit& kit) {
  ScreenState& s = S(kit);
  if (!s.backend || !s.pending) return;
  if (Clock::now() - s.last_frame >= kFrameTime) FlushScreenNow(kit);
}

void FlushScreenNow(Kit& kit) {
  ScreenState& s = S(kit);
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
      // Short gaps join two changes into one run. Changes in columns 10 and 14 have three
      // unchanged cells between them and go out as 10 to 14; with 10 and 15 the gap reaches four,
      // and the run ends at 10.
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
  // Sending cells moves the terminal's cursor, so the caret is placed again after them. With
  // neither cells nor caret changed, the backend gets no call.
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

void RedrawScreen(Kit& kit) {
  ScreenState& s = S(kit);
  if (!s.backend) return;
  s.backend->Invalidate();
  s.full_redraw = true;
  s.caret_sent = false;
  FlushScreenNow(kit);
}

void RingBell(Kit& kit) {
  if (S(kit).backend) S(kit).backend->Bell();
}

void SuspendScreen(Kit& kit) {
  ScreenState& s = S(kit);
  if (!s.backend) return;
  // Suspensions nest, and only the first reaches the backend. FlushScreenNow does nothing while
  // suspended is set, so the count goes back to 0 for the last frame.
  if (s.suspended++ == 0) {
    s.suspended = 0;
    FlushScreenNow(kit);
    s.suspended = 1;
    s.backend->Suspend();
  }
}

void ResumeScreen(Kit& kit) {
  ScreenState& s = S(kit);
  if (!s.backend || s.suspended == 0) return;
  // After two suspensions the first resume only counts from 2 to 1. The last one sets the mouse
  // reports again, which the terminal backend switches off in Suspend, and redraws everything a
  // child program may have overwritten.
  if (--s.suspended == 0) {
    s.backend->Resume();
    s.backend->SetMouseEnabled(s.mouse);
    RedrawScreen(kit);
  }
}

// Both hooks hold a reference to the kit, so it must outlive them.
dos::ChildHooks LendTerminal(Kit& kit) {
  return {[&kit] { SuspendScreen(kit); }, [&kit] { ResumeScreen(kit); }};
}

}  // namespace win
