/*
 * Cuts text into rows in one pass, moving the row buffer out at each line feed or full width.
 */
#include "generator/definitions/tool_help.h"

namespace veldo {

std::vector<std::string> WrapToolHelp(std::string_view text, size_t width, size_t max_rows) {
  std::vector<std::string> rows;
  if (width == 0) return rows;
  std::string row;
  for (char c : text) {
    if (rows.size() >= max_rows) return rows;
    if (c == '\n') {
      rows.push_back(std::move(row));
      // A moved-from string has unspecified contents, so it is emptied before reuse.
      row.clear();
      continue;
    }
    row.push_back(static_cast<unsigned char>(c) < 32 ? ' ' : c);
    if (row.size() == width) {
      rows.push_back(std::move(row));
      row.clear();
    }
  }
  if (!row.empty() && rows.size() < max_rows) rows.push_back(std::move(row));
  return rows;
}

}  // namespace veldo
