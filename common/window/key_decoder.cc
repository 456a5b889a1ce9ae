/*
 * Turns the bytes a terminal sends into key codes with PC scan codes, and mouse reports into mouse
 * keys with a position. Feed appends to a buffer, and Next takes keys off its front, leaving an
 * unfinished sequence for later bytes. Flush settles such a rest as final, which is how a lone ESC
 * byte becomes the Esc key. Parse and ParseEscape change nothing in the buffer: they report a
 * result and a length, and Next or Flush erases that many bytes. Sequences that stand for no key
 * are consumed silently.
 */
#include "common/window/key_decoder.h"

#include <vector>

#include "common/window/cp437.h"

namespace win {

namespace {

constexpr unsigned char kEscByte = 0x1B;
constexpr size_t kMaxSequence = 64;  // a longer unterminated CSI is dropped

// xterm modifier parameter: 1 + (shift 1, alt 2, ctrl 4).
struct Mods {
  bool shift = false, alt = false, ctrl = false;
};
Mods ParseMods(int param) {
  Mods m;
  if (param < 2) return m;
  // Parameter 6 gives bits 5, which is Shift and Ctrl; 1 or less means no modifier.
  int bits = param - 1;
  m.shift = bits & 1;
  m.alt = bits & 2;
  m.ctrl = bits & 4;
  return m;
}

// Cursor and editing keys: plain, Ctrl, Alt.
struct NavKey {
  KeyCode plain, ctrl, alt;
};
constexpr NavKey kNavUp{kUp, 0x8D00, 0x9800};
constexpr NavKey kNavDown{kDown, 0x9100, 0xA000};
constexpr NavKey kNavLeft{kLeft, kCtrlLeft, 0x9B00};
constexpr NavKey kNavRight{kRight, kCtrlRight, 0x9D00};
constexpr NavKey kNavHome{kHome, kCtrlHome, 0x9700};
constexpr NavKey kNavEnd{kEnd, kCtrlEnd, 0x9F00};
constexpr NavKey kNavIns{kIns, 0x9200, 0xA200};
constexpr NavKey kNavDel{kDel, 0x9300, 0xA300};
constexpr NavKey kNavPgUp{kPgUp, kCtrlPgUp, 0x9900};
constexpr NavKey kNavPgDn{kPgDn, kCtrlPgDn, 0xA100};

// Ctrl wins over Alt, and Shift is ignored, so Shift+Up is plain Up.
KeyCode Nav(const NavKey& k, const Mods& m) {
  if (m.ctrl) return k.ctrl;
  if (m.alt) return k.alt;
  return k.plain;
}

// Function key n (1..12) with modifiers.
KeyCode FunctionKey(int n, const Mods& m) {
  if (n >= 1 && n <= 10) {
    // Each modifier has its own run of scan codes, with Ctrl before Alt before Shift. Shift+F5 is
    // 0x54 + 4 = 0x58, giving key code 0x5800.
    unsigned base = m.ctrl ? 0x5E : m.alt ? 0x68 : m.shift ? 0x54 : 0x3B;
    return static_cast<KeyCode>((base + n - 1) << 8);
  }
  if (n == 11 || n == 12) {
    // F11 and F12 lie outside those runs and have pairs of their own: Ctrl+F12 is 0x8A00.
    unsigned base = m.ctrl ? 0x89 : m.alt ? 0x8B : m.shift ? 0x87 : 0x85;
    return static_cast<KeyCode>((base + n - 11) << 8);
  }
  // 0 means no key; callers skip the sequence.
  return 0;
}

// A key given as a Unicode code point with modifiers (CSI u, modifyOtherKeys).
KeyCode CodePointKey(long code, const Mods& m) {
  switch (code) {
    case 13: return m.ctrl ? kCtrlEnter : m.alt ? 0x1C00 : kEnter;
    case 9: return m.shift ? kShiftTab : m.ctrl ? 0x9400 : kTab;
    case 27: return kEsc;
    case 8: case 127: return m.ctrl ? 0x0E7F : m.alt ? 0x0E00 : kBackspace;
    case 32: return kSpace;
    default: break;
  }
  if (code < 0x20 || code > 0x7E) {
    auto cp = UnicodeToCp437(static_cast<char32_t>(code));
    // A character that code page 437 lacks gives 0 and so no key.
    return cp ? CharKey(*cp) : 0;
  }
  char c = static_cast<char>(code);
  // Alt is tried before Ctrl, so a letter with both gives the Alt key. Where AltKey has none, the
  // character goes on to the tests below.
  if (m.alt) {
    KeyCode k = AltKey(c);
    if (k) return k;
  }
  if (m.ctrl) {
    char u = AsciiUpper(c);
    // Ctrl+C is 'C' (0x43) less '@' (0x40), control character 3. Characters outside this range,
    // such as digits, come out as typed.
    if (u >= '@' && u <= '_') return CharKey(static_cast<unsigned char>(u - '@'));
  }
  if (m.shift && c >= 'a' && c <= 'z') c = AsciiUpper(c);
  return CharKey(static_cast<unsigned char>(c));
}

// Parameters of a CSI sequence: numbers separated by ';' (a ':' sub-parameter keeps
// only its first number).
std::vector<long> SplitParams(std::string_view p) {
  std::vector<long> out;
  // -1 marks an empty parameter, so "1;;5" gives 1, -1, 5 and an empty string gives a single -1.
  // Param turns these into its default.
  long cur = -1;
  bool sub = false;
  for (char c : p) {
    if (c >= '0' && c <= '9') {
      if (!sub) cur = (cur < 0 ? 0 : cur) * 10 + (c - '0');
      // Capped after each digit, so a long run of digits cannot overflow.
      if (cur > 1000000) cur = 1000000;
    } else if (c == ';') {
      out.push_back(cur);
      cur = -1;
      sub = false;
    } else if (c == ':') {
      sub = true;
    }
  }
  out.push_back(cur);
  return out;
}

long Param(const std::vector<long>& p, size_t i, long def) {
  return (i < p.size() && p[i] >= 0) ? p[i] : def;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) { buf_.append(bytes); }

std::optional<DecodedKey> KeyDecoder::Next() {
  while (!buf_.empty()) {
    DecodedKey key;
    size_t used = 0;
    // Skipped sequences keep the loop going, so nullopt means that the buffer is empty or ends in
    // an unfinished sequence.
    Result r = Parse(&key, &used, false);
    if (r == Result::kNeedMore) return std::nullopt;
    buf_.erase(0, used);
    if (r == Result::kKey) return key;
  }
  return std::nullopt;
}

std::optional<DecodedKey> KeyDecoder::Flush() {
  while (!buf_.empty()) {
    DecodedKey key;
    size_t used = 0;
    Result r = Parse(&key, &used, true);
    // At least one byte goes each time, so the loop must end.
    if (used == 0) used = 1;
    buf_.erase(0, used);
    if (r == Result::kKey) return key;
  }
  return std::nullopt;
}

KeyDecoder::Result KeyDecoder::Parse(DecodedKey* key, size_t* used, bool final) const {
  // Needs a non-empty buffer; both callers test for it.
  unsigned char b = static_cast<unsigned char>(buf_[0]);
  if (b == kEscByte) return ParseEscape(key, used, final);
  // Without UTF-8 each high byte is taken as a character code as it stands.
  if (b < 0x80 || !utf8_) {
    key->key = CharKey(b);
    *used = 1;
    return Result::kKey;
  }
  size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  if (len == 1) {  // a stray continuation byte
    *used = 1;
    return Result::kSkip;
  }
  if (buf_.size() < len) {
    if (!final) return Result::kNeedMore;
    *used = buf_.size();
    return Result::kSkip;
  }
  // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four. C3
  // A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
  char32_t cp = b & (0x7F >> len);
  for (size_t i = 1; i < len; ++i) {
    unsigned char c = static_cast<unsigned char>(buf_[i]);
    // Decoding resumes at the byte that failed: E2 82 41 loses E2 82, and 41 is then read as "A".
    if ((c & 0xC0) != 0x80) {  // broken sequence: drop the lead byte only
      *used = i;
      return Result::kSkip;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  *used = len;
  auto ch = UnicodeToCp437(cp);
  if (!ch) return Result::kSkip;
  key->key = CharKey(*ch);
  return Result::kKey;
}

KeyDecoder::Result KeyDecoder::ParseEscape(DecodedKey* key, size_t* used, bool final) const {
  const std::string& s = buf_;
  if (s.size() == 1) {
    // A single ESC may be the key or the start of a sequence; only Flush may decide for the key.
    if (!final) return Result::kNeedMore;
    key->key = kEsc;
    *used = 1;
    return Result::kKey;
  }
  unsigned char second = static_cast<unsigned char>(s[1]);
  // Takes the ESC byte alone, so the bytes after it are decoded as keys of their own.
  auto lone_esc = [&] {
    key->key = kEsc;
    *used = 1;
    return Result::kKey;
  };

  if (second == 'O') {  // SS3
    if (s.size() < 3) {
      if (!final) return Result::kNeedMore;
      key->key = AltKey('O');
      *used = 2;
      return Result::kKey;
    }
    *used = 3;
    switch (s[2]) {
      case 'P': key->key = kF1; return Result::kKey;
      case 'Q': key->key = kF2; return Result::kKey;
      case 'R': key->key = kF3; return Result::kKey;
      case 'S': key->key = kF4; return Result::kKey;
      case 'A': key->key = kUp; return Result::kKey;
      case 'B': key->key = kDown; return Result::kKey;
      case 'C': key->key = kRight; return Result::kKey;
      case 'D': key->key = kLeft; return Result::kKey;
      case 'H': key->key = kHome; return Result::kKey;
      case 'F': key->key = kEnd; return Result::kKey;
      case 'M': key->key = kEnter; return Result::kKey;
      case 'k': key->key = kPadPlus; return Result::kKey;
      case 'm': key->key = kPadMinus; return Result::kKey;
      default:
        if (s[2] >= 'j' && s[2] <= 'y') {  // other keypad characters
          // The letters run parallel to the characters from '*' on: 'p' is 6 past 'j' and gives
          // '0', 'y' gives '9'. Plus and minus are caught above as keypad keys.
          key->key = CharKey(static_cast<unsigned char>(s[2] - 'j' + '*'));
          return Result::kKey;
        }
        return Result::kSkip;
    }
  }

  if (second != '[') {
    // The second ESC may begin a sequence itself: ESC ESC [ A is Esc, then Up.
    if (second == kEscByte) return lone_esc();
    // ESC + key: the key with Alt.
    KeyCode alt = AltKey(static_cast<char>(second));
    if (alt) {
      key->key = alt;
      *used = 2;
      return Result::kKey;
    }
    if (second == '\r') {  // Alt+Enter
      key->key = 0x1C00;
      *used = 2;
      return Result::kKey;
    }
    if (second == 0x7F) {  // Alt+Backspace
      key->key = 0x0E00;
      *used = 2;
      return Result::kKey;
    }
    if (second > 0x20 && second < 0x7F) {  // Alt + punctuation: the key's scan code
      // Clearing the low byte removes the character and leaves the scan code.
      key->key = static_cast<KeyCode>(CharKey(second) & 0xFF00);
      *used = 2;
      return Result::kKey;
    }
    // A control byte or anything else after ESC: Esc typed quickly before that key.
    return lone_esc();
  }

  // CSI.
  if (s.size() < 3) {
    if (!final) return Result::kNeedMore;
    return lone_esc();
  }
  if (s[2] == 'M') {  // X10 mouse: CSI M b x y
    if (s.size() < 6) {
      if (!final) return Result::kNeedMore;
      return lone_esc();
    }
    *used = 6;
    int b = static_cast<unsigned char>(s[3]) - 32;
    // Coordinates are sent as 32 plus a position counted from 1, so taking off 33 gives one
    // counted from 0. The unsigned cast keeps far columns from turning negative.
    int x = static_cast<unsigned char>(s[4]) - 33;
    int y = static_cast<unsigned char>(s[5]) - 33;
    // Bit 64 is the wheel, passed on as Up or Down without a position. It is tested first, since
    // the button tests below would misread its low bits.
    if (b & 64) {
      key->key = (b & 1) ? kDown : kUp;
      return Result::kKey;
    }
    if ((b & 3) == 3 || (b & 32)) return Result::kSkip;  // release or motion
    if ((b & 3) == 1) return Result::kSkip;              // middle button
    key->key = (b & 3) == 0 ? kMouseLeft : kMouseRight;
    key->mouse_row = y;
    key->mouse_col = x;
    return Result::kKey;
  }
  size_t i = 2;
  char priv = 0;
  // These marks also fall in the parameter range 0x30 to 0x3F, so they are taken off before the
  // parameters are scanned.
  if (s[i] == '<' || s[i] == '>' || s[i] == '?' || s[i] == '=') priv = s[i++];
  size_t params_begin = i;
  while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x30 &&
         static_cast<unsigned char>(s[i]) <= 0x3F)
    ++i;
  size_t params_end = i;
  while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x20 &&
         static_cast<unsigned char>(s[i]) <= 0x2F)
    ++i;
  if (i >= s.size()) {
    // At 64 bytes without a final byte the waiting stops: Esc is returned and the rest is decoded
    // as ordinary keys.
    if (!final && s.size() < kMaxSequence) return Result::kNeedMore;
    return lone_esc();
  }
  unsigned char fin = static_cast<unsigned char>(s[i]);
  if (fin < 0x40 || fin > 0x7E) return lone_esc();
  *used = i + 1;
  std::vector<long> p = SplitParams(std::string_view(s).substr(params_begin, params_end - params_begin));

  if (priv == '<') {  // SGR mouse: CSI < b ; x ; y M (press) / m (release)
    if (fin != 'M' && fin != 'm') return Result::kSkip;
    // Positions are plain decimals counted from 1: "<0;10;5M" is a left click at row 4, column 9.
    long b = Param(p, 0, 0), x = Param(p, 1, 1), y = Param(p, 2, 1);
    if (b & 64) {
      if (fin == 'm') return Result::kSkip;
      key->key = (b & 1) ? kDown : kUp;
      return Result::kKey;
    }
    if (fin == 'm' || (b & 32)) return Result::kSkip;
    int button = static_cast<int>(b & 3);
    if (button == 1 || button == 3) return Result::kSkip;
    key->key = button == 0 ? kMouseLeft : kMouseRight;
    key->mouse_row = static_cast<int>(y - 1);
    key->mouse_col = static_cast<int>(x - 1);
    return Result::kKey;
  }
  if (priv != 0) return Result::kSkip;  // replies to queries and the like

  // The modifier is the second parameter: ESC [ 1 ; 5 C is Ctrl+Right. When it is missing the
  // default 1 means none.
  Mods m = ParseMods(static_cast<int>(Param(p, 1, 1)));
  switch (fin) {
    case 'A': key->key = Nav(kNavUp, m); return Result::kKey;
    case 'B': key->key = Nav(kNavDown, m); return Result::kKey;
    case 'C': key->key = Nav(kNavRight, m); return Result::kKey;
    case 'D': key->key = Nav(kNavLeft, m); return Result::kKey;
    case 'H': key->key = Nav(kNavHome, m); return Result::kKey;
    case 'F': key->key = Nav(kNavEnd, m); return Result::kKey;
    case 'E': key->key = 0x4C00; return Result::kKey;  // keypad 5
    case 'P': key->key = FunctionKey(1, m); return Result::kKey;
    case 'Q': key->key = FunctionKey(2, m); return Result::kKey;
    case 'R': key->key = FunctionKey(3, m); return Result::kKey;
    case 'S': key->key = FunctionKey(4, m); return Result::kKey;
    case 'Z': key->key = kShiftTab; return Result::kKey;
    case 'u': {
      // "97;5u" is 'a' with Ctrl, control character 1.
      KeyCode k = CodePointKey(Param(p, 0, 0), m);
      if (!k) return Result::kSkip;
      key->key = k;
      return Result::kKey;
    }
    case '~': {
      long n = Param(p, 0, 0);
      KeyCode k = 0;
      switch (n) {
        case 1: case 7: k = Nav(kNavHome, m); break;
        case 4: case 8: k = Nav(kNavEnd, m); break;
        case 2: k = Nav(kNavIns, m); break;
        case 3: k = Nav(kNavDel, m); break;
        case 5: k = Nav(kNavPgUp, m); break;
        case 6: k = Nav(kNavPgDn, m); break;
        case 11: case 12: case 13: case 14: case 15:
          // The numbers have gaps at 16 and 22, so the offset grows by one after each: 15 is F5,
          // 17 is F6, 21 is F10 and 23 is F11.
          k = FunctionKey(static_cast<int>(n - 10), m);
          break;
        case 17: case 18: case 19: case 20: case 21:
          k = FunctionKey(static_cast<int>(n - 11), m);
          break;
        case 23: case 24: k = FunctionKey(static_cast<int>(n - 12), m); break;
        case 27:  // modifyOtherKeys: CSI 27 ; mods ; code ~
          // Here the code comes third: "27;5;13~" is Ctrl+Enter.
          k = CodePointKey(Param(p, 2, 0), ParseMods(static_cast<int>(Param(p, 1, 1))));
          break;
        default: break;
      }
      if (!k) return Result::kSkip;
      key->key = k;
      return Result::kKey;
    }
    default:
      return Result::kSkip;
  }
}

std::vector<DecodedKey> DecodeKeys(std::string_view bytes, bool utf8) {
  KeyDecoder d(utf8);
  d.Feed(bytes);
  std::vector<DecodedKey> out;
  for (;;) {
    if (auto k = d.Next()) {
      out.push_back(*k);
      continue;
    }
    if (!d.HasPartial()) break;
    // Flush may use up only the ESC, so the loop returns to Next for what follows: ESC [ at the
    // end gives Esc and then "[".
    if (auto k = d.Flush()) out.push_back(*k);
  }
  return out;
}

}  // namespace win
