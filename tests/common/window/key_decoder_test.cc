/*
 * Feeds terminal byte strings to the key decoder and compares the key codes and mouse cells that
 * come out. Most cases decode a complete string in one call; others feed a KeyDecoder in pieces,
 * where Next gives finished keys and Flush settles bytes still held when nothing more arrives. The
 * last test ties the two ways together by requiring the same keys from both on generated input.
 */
#include "common/window/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace win {
namespace {

struct Case {
  const char* name;
  std::string bytes;
  std::vector<KeyCode> keys;
};

// Keeps the key codes and leaves out the mouse cells, which have a test of their own.
std::vector<KeyCode> Codes(const std::string& bytes) {
  std::vector<KeyCode> out;
  for (const auto& k : DecodeKeys(bytes)) out.push_back(k.key);
  return out;
}

TEST(KeyDecoder, EscapeStringsGiveBiosCodes) {
  // A code holds the scan code in its high byte and the character in its low byte: s is 0x1F73 and
  // S is 0x1F53, the same key. Alt keys have a zero low byte. In the CSI forms the modifier
  // parameter is one more than a bit sum of Shift 1, Alt 2 and Ctrl 4, so 5 means Ctrl and 3 means
  // Alt. Some literals are split because a hex escape would otherwise swallow a following digit or
  // the letter f.
  const std::vector<Case> cases = {
      {"lone ESC", "\x1b", {kEsc}},
      {"two ESCs", "\x1b\x1b", {kEsc, kEsc}},
      {"Alt-x", "\x1bx", {kAltX}},
      {"Alt-X", "\x1bX", {kAltX}},
      {"Alt-m", "\x1bm", {kAltM}},
      {"Alt-1", "\x1b" "1", {0x7800}},
      {"Alt+Backspace", "\x1b\x7f", {0x0E00}},
      {"Alt+comma", "\x1b,", {0x3300}},
      {"Esc quickly before Ctrl+Enter", "\x1b\n", {kEsc, kCtrlEnter}},
      {"Esc quickly before Alt-f", "\x1b\x1b" "f", {kEsc, kAltF}},
      {"letters keep scan codes", "sS", {0x1F73, 0x1F53}},
      {"digits and space", "0 9", {0x0B30, kSpace, 0x0A39}},
      {"Enter (CR)", "\r", {kEnter}},
      {"Ctrl+Enter as LF", "\n", {kCtrlEnter}},
      {"Ctrl+Enter CSI u", "\x1b[13;5u", {kCtrlEnter}},
      {"Ctrl+Enter modifyOtherKeys", "\x1b[27;5;13~", {kCtrlEnter}},
      {"Esc as CSI u", "\x1b[27u", {kEsc}},
      {"Alt-x as CSI u", "\x1b[120;3u", {kAltX}},
      {"Ctrl-y as CSI u", "\x1b[121;5u", {kCtrlY}},
      {"shifted letter with alternate key", "\x1b[97:65;2u", {0x1E41}},
      {"Tab, Shift+Tab", "\t\x1b[Z", {kTab, kShiftTab}},
      {"Backspace as DEL and BS", "\x7f\x08", {kBackspace, kBackspace}},
      {"Ctrl-Y", "\x19", {kCtrlY}},
      {"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {kUp, kDown, kRight, kLeft}},
      {"arrows SS3", "\x1bOA\x1bOD", {kUp, kLeft}},
      {"Ctrl+Left", "\x1b[1;5D", {kCtrlLeft}},
      {"Home End forms", "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       {kHome, kEnd, kHome, kEnd, kHome, kEnd}},
      {"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {kIns, kDel, kPgUp, kPgDn}},
      {"F1 forms", "\x1bOP\x1b[11~\x1b[P", {kF1, kF1, kF1}},
      {"F5 F10 F12", "\x1b[15~\x1b[21~\x1b[24~", {kF5, kF10, kF12}},
      {"Shift+F1", "\x1b[1;2P", {0x5400}},
      {"keypad plus and minus", "\x1bOk\x1bOm", {kPadPlus, kPadMinus}},
      {"UTF-8 shade maps to CP437", "\xe2\x96\x91", {0x00B0}},
      {"UTF-8 e acute", "\xc3\xa9", {0x0082}},
      {"bracketed paste markers dropped", "\x1b[200~a\x1b[201~", {0x1E61}},
      {"unknown CSI dropped", "\x1b[99zq", {0x1071}},
      {"device reply dropped", "\x1b[?1;2cq", {0x1071}},
  };
  for (const auto& c : cases) EXPECT_EQ(Codes(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, MouseReportsCarryTheCell) {
  // SGR reports give the column first and count from 1, so "11;6" is row 5, column 10. The older
  // form adds 32 to each value, which makes column 10 the byte 33 + 10. Wheel steps become arrow
  // keys and carry -1 for both row and column, as they name no cell.
  const std::vector<std::pair<std::string, std::vector<DecodedKey>>> cases = {
      {"\x1b[<0;11;6M", {{kMouseLeft, 5, 10}}},
      {"\x1b[<2;1;1M", {{kMouseRight, 0, 0}}},
      {"\x1b[<0;11;6M\x1b[<0;11;6m", {{kMouseLeft, 5, 10}}},  // release dropped
      {"\x1b[<64;3;3M\x1b[<65;3;3M", {{kUp, -1, -1}, {kDown, -1, -1}}},
      {"\x1b[<32;5;5M", {}},                                    // motion dropped
      {"\x1b[<1;5;5M", {}},                                     // middle button
      {std::string("\x1b[M") + char(32) + char(33 + 10) + char(33 + 5), {{kMouseLeft, 5, 10}}},
      {std::string("\x1b[M") + char(35) + char(40) + char(40), {}},  // X10 release
  };
  for (const auto& [bytes, keys] : cases) EXPECT_EQ(DecodeKeys(bytes), keys);
}

TEST(KeyDecoder, HeldEscWaitsForMoreBytesUntilFlushed) {
  KeyDecoder d;
  // A single ESC byte may be the key itself or the start of a sequence, so nothing is given out
  // yet.
  d.Feed("\x1b");
  EXPECT_FALSE(d.Next());
  EXPECT_TRUE(d.HasPartial());
  d.Feed("[1;5");  // a sequence split across reads
  EXPECT_FALSE(d.Next());
  d.Feed("A");
  auto k = d.Next();
  ASSERT_TRUE(k);
  EXPECT_EQ(k->key, 0x8D00);  // Ctrl+Up
  EXPECT_FALSE(d.HasPartial());

  d.Feed("\x1b");
  EXPECT_FALSE(d.Next());
  k = d.Flush();  // no byte followed within the delay: a lone Esc, not Alt
  ASSERT_TRUE(k);
  EXPECT_EQ(k->key, kEsc);

  d.Feed("\xc3");  // half a UTF-8 character
  EXPECT_FALSE(d.Next());
  d.Feed("\xa9");
  k = d.Next();
  ASSERT_TRUE(k);
  EXPECT_EQ(k->key, 0x0082);
}

TEST(KeyDecoder, NonUtf8BytesAreCharacters) {
  // With UTF-8 off the byte stands for itself; as UTF-8, 0xE9 would open a three-byte character
  // and be held back.
  auto keys = DecodeKeys("\xe9", false);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].key, 0x00E9);
}

TEST(KeyCodes, CharAndAltHelpers) {
  EXPECT_EQ(CharKey('s'), 0x1F73);
  EXPECT_EQ(CharKey('c'), 0x2E63);
  EXPECT_EQ(CharKey('+'), 0x0D2B);
  EXPECT_EQ(CharKey('-'), 0x0C2D);
  EXPECT_EQ(CharKey(0x19), kCtrlY);
  EXPECT_EQ(AltKey('q'), kAltQ);
  EXPECT_EQ(AltKey('G'), kAltG);
  // Zero means that there is no such Alt key, and in the other direction that the code is not an
  // Alt letter.
  EXPECT_EQ(AltKey('#'), 0);
  EXPECT_EQ(AltKeyChar(kAltL), 'L');
  EXPECT_EQ(AltKeyChar(CharKey('l')), 0);
}

}  // namespace
}  // namespace win

namespace win {
namespace {

// Any byte string decodes to an end, whether fed at once or byte by byte, and both ways
// give the same keys.
TEST(KeyDecoder, ArbitraryBytesAlwaysFinishTheSameWay) {
  // The fixed seed gives the same 500 strings on each run, so the round number in a failure is
  // enough to find the input again.
  unsigned seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245 + 12345;
    return static_cast<unsigned char>(seed >> 16);
  };
  // About half the bytes come from this set, so that introducers, digits and final bytes meet
  // often enough to form whole and broken sequences.
  const std::string alphabet = "\x1b[O<;:~Mmu0123456789AZPa\r\n\x7f\xc3\xa9\xe2\x96";
  for (int round = 0; round < 500; ++round) {
    std::string bytes;
    int n = next() % 40;
    for (int i = 0; i < n; ++i)
      bytes += (next() & 1) ? alphabet[next() % alphabet.size()] : static_cast<char>(next());
    std::vector<DecodedKey> whole = DecodeKeys(bytes);
    KeyDecoder d;
    std::vector<DecodedKey> piecewise;
    for (char c : bytes) {
      d.Feed(std::string_view(&c, 1));
      while (auto k = d.Next()) piecewise.push_back(*k);
    }
    // Flush may give no key while bytes are still held, so the loop asks HasPartial and not Flush
    // whether it is done. Settling the first held bytes can free keys behind them, hence the inner
    // Next loop.
    while (d.HasPartial())
      if (auto k = d.Flush()) {
        piecewise.push_back(*k);
        while (auto more = d.Next()) piecewise.push_back(*more);
      }
    EXPECT_EQ(whole, piecewise) << "round " << round;
  }
}

}  // namespace
}  // namespace win
