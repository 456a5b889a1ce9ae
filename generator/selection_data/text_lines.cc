/*
 * Joins the pieces of a line until its line feed arrives, then drops the line end.
 */
#include "generator/selection_data/text_lines.h"

namespace veldo {

bool ReadWholeLine(dos::File& file, std::string* line) {
  line->clear();
  std::string piece;
  bool any = false;
  while (file.Gets(&piece, 4096)) {
    any = true;
    if (piece.back() == '\n') {
      piece.pop_back();
      line->append(piece);
      // Checked on the joined line, since the carriage return can end one piece and the line feed
      // begin the next.
      if (!line->empty() && line->back() == '\r') line->pop_back();
      return true;
    }
    line->append(piece);
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return any;
}

}  // namespace veldo
