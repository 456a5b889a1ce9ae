// Host names shown on a terminal as plain text: a name may hold any byte but '/' and
// NUL, and control bytes in it would be read by the terminal as commands (clear the
// screen, set the title). As ls does, each such byte is shown as '?'.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace dos {

// The text with every control byte (below 0x20, 0x7F), every C1 control (U+0080 to
// U+009F) and every byte that is not part of a valid UTF-8 sequence shown as '?'.
// Valid printable UTF-8 passes unchanged.
std::string ShowControlsAsQuestionMarks(std::string_view text);

// The text as it should go to `stream`: with controls shown as '?' when the stream is a
// terminal, unchanged otherwise (a file or a pipe gets the name as it is, as from ls).
std::string TextForStream(std::FILE* stream, std::string_view text);

}  // namespace dos
