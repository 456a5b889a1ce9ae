#include "install/viewer_text.h"

#include <algorithm>

namespace installer {

namespace {

constexpr size_t kTabWidth = 8;

// Appends the display rows of one physical line (its line feed left off): the line is
// laid out on rows of 77 columns, a tab filling blanks up to the next multiple of 8
// columns of its row (at most to the row's end); a character that finds its row full
// starts the next row. Each row is then shown up to its first carriage return. False
// when the viewer is full and rows remain.
bool AddDisplayRows(std::string_view line, ViewerText* out) {
  std::string row;
  auto finish_row = [&]() {
    if (out->lines.size() == kViewerMaxLines) return false;
    out->lines.push_back(row.substr(0, row.find('\r')));
    row.clear();
    return true;
  };
  for (char ch : line) {
    if (row.size() == kViewerLineWidth && !finish_row()) return false;
    if (ch == '\t') {
      row.append(std::min(kTabWidth - row.size() % kTabWidth, kViewerLineWidth - row.size()), ' ');
    } else {
      row.push_back(ch);
    }
  }
  return finish_row();
}

}  // namespace

ViewerText LoadViewerText(std::string_view text) {
  ViewerText out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    size_t line_end = end == std::string_view::npos ? text.size() : end;
    if (!AddDisplayRows(text.substr(pos, line_end - pos), &out)) {
      out.too_long = true;
      break;
    }
    pos = line_end + 1;  // past the line feed (or the end)
  }
  return out;
}

ViewerState StartViewer(int rows, long line_count) {
  ViewerState s;
  s.page = rows - 6;
  s.thumb_top = 2;
  s.thumb_bottom = rows - 7;
  s.thumb = s.thumb_top;
  s.line_count = line_count;
  return s;
}

long PageStart(const ViewerState& s, long first) {
  long start = first;
  if (s.line_count - first < s.page) start = s.line_count <= s.page ? 0 : s.line_count - s.page;
  return start < 0 ? 0 : start;
}

PageRange ShowPageRange(ViewerState* s, long first) {
  long start = PageStart(*s, first);
  long end = std::min(start + s->page, s->line_count);
  if (end < start) end = start;
  s->next_line = end;
  return {start, end};
}

int ThumbPosition(const ViewerState& s, int percent, long start) {
  int thumb = s.thumb_top + static_cast<int>((s.thumb_bottom - s.thumb_top) * percent * 0.01);
  if (start == 0 && percent == 0) {
    thumb = s.thumb_top;
  } else if (start > 0 && (thumb < s.thumb_top + 1 || percent == 0)) {
    thumb = s.thumb_top + 1;
  }
  if (percent == 100) thumb = s.thumb_bottom;
  return thumb;
}

bool ApplyViewerKey(ViewerState* s, win::KeyCode key) {
  switch (key) {
    case win::kHome:
      s->next_line = 0;
      s->percent = 0;
      return true;
    case win::kEnd:
      s->next_line = s->line_count - s->page + 1;
      s->percent = 100;
      return true;
    case win::kUp: s->next_line -= s->page + 1; break;
    case win::kDown: s->next_line -= s->page - 1; break;
    case win::kPgUp: s->next_line -= 2L * s->page; break;
    case win::kPgDn: break;
    default: return false;
  }
  s->percent = s->line_count > 0 ? static_cast<int>(s->next_line * 100 / s->line_count) : 0;
  if (s->next_line < 0) {
    s->next_line = 0;
    s->percent = 0;
  }
  if (s->next_line >= s->line_count - s->page) s->percent = 100;
  if (s->line_count == 0) s->percent = 0;  // an empty text has no position to show
  return true;
}

}  // namespace installer
