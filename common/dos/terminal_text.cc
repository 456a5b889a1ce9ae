/*
 * Text bound for a terminal is decoded one UTF-8 sequence at a time, and the length and code point
 * found decide whether its bytes are copied or replaced by one '?'.
 */
#include "common/dos/terminal_text.h"

#include <unistd.h>

namespace dos {

namespace {

// Length of the valid UTF-8 sequence at text[i] (1 to 4), or 0 when the bytes there
// are no valid sequence (overlong forms, surrogates and code points past U+10FFFF
// included). Sets *code_point.
size_t Utf8SequenceAt(std::string_view text, size_t i, char32_t* code_point) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length;
  char32_t cp;
  if (lead < 0x80) {
    *code_point = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // The lead byte alone does not rule out overlong forms: E0 80 80 decodes to 0, below the 0x800
  // where three bytes become necessary.
  if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  *code_point = cp;
  return length;
}

}  // namespace

std::string ShowControlsAsQuestionMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t length = Utf8SequenceAt(text, i, &cp);
    if (length == 0) {
      out += '?';
      // Only one byte is skipped, so decoding resumes at the very next: E2 41 gives '?' and then
      // 'A'.
      ++i;
      continue;
    }
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F))
      out += '?';
    else
      out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::string TextForStream(std::FILE* stream, std::string_view text) {
  if (isatty(fileno(stream))) return ShowControlsAsQuestionMarks(text);
  return std::string(text);
}

}  // namespace dos
