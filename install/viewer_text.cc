#include "install/viewer_text.h"

namespace installer {

ViewerText LoadViewerText(std::string_view text) {
  ViewerText out;
  size_t pos = 0;
  while (pos < text.size()) {
    if (out.lines.size() == kViewerMaxLines) {
      out.too_long = true;
      break;
    }
    size_t end = text.find('\n', pos);
    size_t line_end = end == std::string_view::npos ? text.size() : end;
    size_t piece = std::min(kViewerLineWidth, line_end - pos);
    std::string_view shown = text.substr(pos, piece);
    shown = shown.substr(0, shown.find('\r'));
    out.lines.emplace_back(shown);
    pos += piece;
    if (pos == line_end) pos = line_end + 1;  // past the line feed (or the end)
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
