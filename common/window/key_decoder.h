// Turns the bytes a terminal sends into BIOS key codes. Pure: no I/O, no clock. The
// caller feeds bytes, takes complete keys, and calls Flush() when no byte followed
// within the Esc delay, so that a held ESC becomes Esc (and ESC + key is Alt + key).
//
// Understood: printable ASCII and UTF-8 (mapped to code page 437), control bytes,
// ESC + key as Alt, CSI and SS3 cursor, editing and function keys with xterm
// modifiers, CSI Z (Shift+Tab), xterm modifyOtherKeys (CSI 27;m;c~) and CSI u
// (CSI c;m u) forms (Ctrl+Enter -> 0x1C0A), SGR mouse (CSI < b;x;y M) and X10 mouse
// (CSI M b x y). Wheel turns become Up and Down; releases and motion are dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/window/keys.h"

namespace win {

struct DecodedKey {
  KeyCode key = 0;
  int mouse_row = -1, mouse_col = -1;  // 0-based cell of a click
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

class KeyDecoder {
 public:
  // utf8: bytes >= 0x80 are UTF-8 sequences; otherwise each is one character.
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  void Feed(std::string_view bytes);
  // The next complete key; nullopt when nothing is buffered or only the start of a
  // sequence that more bytes may complete (see HasPartial).
  std::optional<DecodedKey> Next();
  bool HasPartial() const { return !buf_.empty(); }
  // The wait for more bytes timed out: decode what is held as it stands.
  std::optional<DecodedKey> Flush();

 private:
  enum class Result { kKey, kNeedMore, kSkip };
  Result Parse(DecodedKey* key, size_t* used, bool final) const;
  Result ParseEscape(DecodedKey* key, size_t* used, bool final) const;
  bool utf8_;
  std::string buf_;
};

// Decodes a whole byte string as if a timeout followed it (for tables of cases).
std::vector<DecodedKey> DecodeKeys(std::string_view bytes, bool utf8 = true);

}  // namespace win
