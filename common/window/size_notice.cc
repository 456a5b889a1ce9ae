/*
 * Builds the lines of the size notice as plain data with positions; drawing them is left to the
 * caller. SizeNotice wraps its two sentences separately, so each starts on a new line, then keeps
 * as many lines as there are rows and centres them.
 */
#include "common/window/size_notice.h"

#include <algorithm>

namespace win {

namespace {

std::string Size(int cols, int rows) { return std::to_string(cols) + "x" + std::to_string(rows); }

// Splits `text` at blanks into lines of at most `width` characters.
void Wrap(const std::string& text, int width, std::vector<std::string>* lines) {
  // SizeNotice has already returned on a width of 0 or less, so the cast cannot wrap.
  const size_t w = static_cast<size_t>(width);
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i).substr(0, w);
    i = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > w) {
      lines->push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines->push_back(line);
}

}  // namespace

std::vector<NoticeLine> SizeNotice(int rows, int cols, int need_rows, int need_cols) {
  std::vector<NoticeLine> out;
  if (rows <= 0 || cols <= 0) return out;
  std::vector<std::string> lines;
  Wrap("Please enlarge the terminal to " + Size(need_cols, need_rows), cols, &lines);
  Wrap("It is now " + Size(cols, rows) + ".", cols, &lines);
  const int shown = std::min(static_cast<int>(lines.size()), rows);
  // At 40x10, sentences of 36 and 16 characters land on rows 4 and 5, at columns 2 and 12.
  const int top = (rows - shown) / 2;
  for (int i = 0; i < shown; ++i) {
    const std::string& text = lines[static_cast<size_t>(i)];
    out.push_back({top + i, (cols - static_cast<int>(text.size())) / 2, text});
  }
  return out;
}

}  // namespace win
