/*
 * Scrolls and paints a list that may be longer than its window, and turns a click back into an
 * entry. MoveTo changes current and first together, and Draw and EntryAt both count rows from
 * first. A click therefore means the entry seen on the screen only while no MoveTo has come after
 * the last Draw.
 */
#include "generator/selection/list_window.h"

#include <algorithm>

#include "common/window/cp437.h"

namespace veldo {

void ListWindow::MoveTo(int index) {
  const int n = count();
  if (n == 0) return;
  current = std::clamp(index, 0, n - 1);
  if (current < first) first = current;
  if (current >= first + rows()) first = current - rows() + 1;
  // Keeps the last page full: with 10 entries and 4 rows first stops at 6, and it is 0 when
  // everything fits.
  first = std::clamp(first, 0, std::max(0, n - rows()));
}

void ListWindow::Draw() {
  if (!window.is_open()) return;
  const std::uint8_t frame = window.border_attr();
  window.DrawBorder();
  if (!title.empty() && static_cast<int>(title.size()) < window.cols()) {
    window.Title(title, win::TitlePosition::kCentre, frame);
  }
  if (!bottom_text.empty()) window.BottomText(bottom_col, bottom_text, frame);
  const int last_col = window.bounds().width() - 1;
  const int last_row = window.bounds().height() - 1;
  if (always_arrows || count() > rows()) {
    window.BorderChar(1, last_col, win::glyph::kArrowUp, frame);
    window.BorderChar(last_row - 1, last_col, win::glyph::kArrowDown, frame);
  }
  for (int r = 0; r < rows(); ++r) {
    const int i = first + r;
    std::string line = i < count() ? (*entries)[static_cast<size_t>(i)] : std::string();
    line.resize(static_cast<size_t>(window.cols()), ' ');
    window.Print(r, 0, line, i == current ? bar_attr : text_attr);
  }
}

int ListWindow::EntryAt(int screen_row, int screen_col) const {
  const int r = screen_row - window.ScreenRow(0);
  const int c = screen_col - window.ScreenCol(0);
  if (r < 0 || r >= rows() || c < 0 || c >= window.cols()) return -1;
  const int i = first + r;
  return i < count() ? i : -1;
}

}  // namespace veldo
