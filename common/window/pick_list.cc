/*
 * Checks the request, opens a window no taller than its entries need, then loops: scroll to the
 * highlighted entry, draw the rows, report a move, wait for a key. Two numbers drive it: current,
 * the highlighted entry, and first, the entry in the top row; keys change only current, and first
 * follows at the head of the next pass. The cursor and help category are set aside before the loop
 * and put back after it, so a new way out must leave through the loop's end and not return
 * directly.
 */
#include "common/window/pick_list.h"

#include <algorithm>
#include <new>

#include "common/window/cp437.h"
#include "common/window/help.h"
#include "common/window/keyboard.h"
#include "common/window/screen.h"
#include "common/window/status.h"

namespace win {

int PickList(Kit& kit, const std::vector<std::string>& entries, const PickListSpec& spec) {
  auto Fail = [&kit](int status) {
    SetLastStatus(kit, status);
    return -1;
  };
  if (!ScreenStarted(kit)) return Fail(kNoScreen);
  if (entries.empty()) return Fail(kEmpty);
  if (spec.border < kNoBorder || spec.border > kDoubleBorder) return Fail(kInvalidBorder);
  const int frame = spec.border ? 2 : 0;
  const Rect inside = spec.bounds.Inset(frame / 2);
  const int inside_rows = inside.height();
  const int inside_cols = inside.width();
  if (inside_rows < 1 || inside_cols < 1) return Fail(kInvalidCoordinates);
  size_t widest = 0;
  for (const auto& e : entries) widest = std::max(widest, e.size());
  if (static_cast<int>(widest) > inside_cols) return Fail(kTooNarrow);

  const int count = static_cast<int>(entries.size());
  WindowSpec ws;
  ws.bounds = spec.bounds;
  // With bounds rows 2 to 11, a border and 3 entries, bottom is 2 + 2 + 3 - 1 = 6: five rows,
  // three of them inside.
  ws.bounds.bottom = spec.bounds.top + frame + std::min(inside_rows, count) - 1;
  ws.border = spec.border;
  ws.border_attr = spec.border_attr;
  ws.inside_attr = spec.text_attr;
  ws.centring = spec.centring;
  Window w(kit);
  try {
    if (int st = w.Open(ws); st != kOk) return Fail(st);
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemory);
  }
  auto draw_title = [&] {
    if (!spec.title.empty() && static_cast<int>(spec.title.size()) < w.cols())
      w.Title(spec.title, spec.title_position, spec.border_attr);
  };
  draw_title();

  const int rows = w.rows();
  int current = std::clamp(spec.start, 0, count - 1);
  // A start further down than the window is high appears in the bottom row: with 5 rows, 20
  // entries and start 7, first is 3.
  int first = std::clamp(current - rows + 1, 0, std::max(0, count - rows));
  bool saved_visible = CursorVisible(kit);
  int saved_help = HelpCategory(kit);
  HideCursor(kit);
  SetHelpCategory(kit, spec.help);
  int reported = -1;
  int result = -1;
  int status = kEscape;

  for (;;) {
    if (current < first) first = current;
    if (current >= first + rows) first = current - rows + 1;
    for (int r = 0; r < rows; ++r) {
      int i = first + r;
      std::string line = i < count ? entries[static_cast<size_t>(i)] : std::string();
      // Padding to the full width lets the bar span the row and wipes a longer entry shown there
      // before.
      line.resize(static_cast<size_t>(w.cols()), ' ');
      w.Print(r, 0, line, i == current ? spec.bar_attr : spec.text_attr);
    }
    if (spec.border && count > rows) {
      const Rect shown = w.bounds();
      const int last_col = shown.width() - 1;
      // A new border removes the arrows of an earlier pass; the title lies in it and must follow.
      w.DrawBorder();
      draw_title();
      if (first > 0) w.BorderChar(1, last_col, glyph::kArrowUp, spec.border_attr);
      if (first + rows < count) w.BorderChar(shown.height() - 2, last_col, glyph::kArrowDown, spec.border_attr);
    }
    if (spec.on_move && reported != current) {
      reported = current;
      spec.on_move(current);
    }
    KeyCode key = GetKey(kit);
    if (key == kEsc || key == kMouseRight) break;
    if (key == kEnter) {
      result = current;
      status = kOk;
      break;
    }
    switch (key) {
      case kUp: case kLeft: current = std::max(0, current - 1); continue;
      case kDown: case kRight: current = std::min(count - 1, current + 1); continue;
      case kPgUp: current = std::max(0, current - rows); continue;
      case kPgDn: current = std::min(count - 1, current + rows); continue;
      case kHome: current = 0; continue;
      case kEnd: current = count - 1; continue;
      case kMouseLeft: {
        const Rect shown = w.bounds();
        const int row = MouseRow(kit), col = MouseCol(kit);
        const int r = row - w.ScreenRow(0), c = col - w.ScreenCol(0);
        if (r >= 0 && r < rows && c >= 0 && c < w.cols() && first + r < count) {
          result = first + r;
          status = kOk;
        } else if (row == shown.top && shown.Contains(row, col)) {
          current = std::max(0, current - 1);
        } else if (row == shown.bottom && shown.Contains(row, col)) {
          current = std::min(count - 1, current + 1);
        }
        break;
      }
      default: {
        unsigned char ch = KeyChar(key);
        if (ch <= 0x20 || ch == 0x7F) continue;
        char u = AsciiUpper(static_cast<char>(ch));
        // Counting from 1 tries the current entry last: with 5 entries and current 3 the order is
        // 4, 0, 1, 2, 3. Typing a letter again thus walks through its entries.
        for (int k = 1; k <= count; ++k) {
          int i = (current + k) % count;
          const std::string& e = entries[static_cast<size_t>(i)];
          if (!e.empty() && AsciiUpper(e[0]) == u) {
            current = i;
            break;
          }
        }
        continue;
      }
    }
    // Only a left click gets here, since the other cases continue the loop; kOk means it chose an
    // entry.
    if (status == kOk) break;
  }
  if (saved_visible) ShowCursor(kit);
  SetHelpCategory(kit, saved_help);
  SetLastStatus(kit, status);
  return result;
}

}  // namespace win
