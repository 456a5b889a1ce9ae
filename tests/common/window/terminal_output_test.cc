#include "common/window/terminal_output.h"

#include <gtest/gtest.h>

#include "common/window/cp437.h"

namespace win {
namespace {

TEST(TerminalOutput, AttributesSwapRedAndBlue) {
  // PC 0x1E: yellow (6 + bright) on blue (1) -> ANSI bright yellow 93 on blue 44.
  EXPECT_EQ(AttrToSgr(0x1E, ColourMode::kColour16), "\x1b[0;93;44m");
  // PC 0x4C: bright red (4 + 8) on red (4) -> ANSI 91 on 41.
  EXPECT_EQ(AttrToSgr(0x4C, ColourMode::kColour16), "\x1b[0;91;41m");
  EXPECT_EQ(AttrToSgr(0x13, ColourMode::kColour16), "\x1b[0;36;44m");
  EXPECT_EQ(AttrToSgr(0x1E, ColourMode::kColour8), "\x1b[0;1;33;44m");
  EXPECT_EQ(AttrToSgr(0x70, ColourMode::kMonochrome), "\x1b[0;7m");
  EXPECT_EQ(AttrToSgr(0x0F, ColourMode::kMonochrome), "\x1b[0;1m");
  EXPECT_EQ(AttrToSgr(0x07, ColourMode::kMonochrome), "\x1b[0m");
  EXPECT_EQ(AttrToSgr(0x87, ColourMode::kColour16), "\x1b[0;37;40m");  // blink not shown
}

TEST(TerminalOutput, RunsMoveOnlyWhenNeededAndColourOnlyOnChange) {
  TerminalEncoder enc(ColourMode::kColour16, true);
  std::string out;
  Cell run[3] = {{'a', 0x07}, {'b', 0x07}, {0xC4, 0x1F}};
  enc.Cells(2, 4, run, 3, &out);
  EXPECT_EQ(out, "\x1b[3;5H\x1b[0;37;40mab\x1b[0;97;44m\xe2\x94\x80");
  out.clear();
  Cell next[1] = {{'c', 0x1F}};
  enc.Cells(2, 7, next, 1, &out);  // follows on: no move, same colour
  EXPECT_EQ(out, "c");
}

TEST(TerminalOutput, AsciiStandInsWithoutUtf8) {
  TerminalEncoder enc(ColourMode::kColour16, false);
  std::string out;
  Cell run[4] = {{0xC9, 7}, {0xCD, 7}, {0xBA, 7}, {0xB0, 7}};
  enc.Cells(0, 0, run, 4, &out);
  EXPECT_NE(out.find("+-|:"), std::string::npos);
}

TEST(Cp437, GlyphTableRoundTrips) {
  EXPECT_EQ(Cp437ToUtf8(0xB0), "\xe2\x96\x91");  // light shade
  EXPECT_EQ(Cp437ToUtf8(0xC9), "\xe2\x95\x94");  // double top left
  EXPECT_EQ(Cp437ToUtf8(0xFB), "\xe2\x88\x9a");  // check mark (square root)
  EXPECT_EQ(Cp437ToUtf8('A'), "A");
  for (int ch = 0x20; ch < 0xFF; ++ch) {
    std::string_view u = Cp437ToUtf8(static_cast<std::uint8_t>(ch));
    // Decode the UTF-8 and map it back.
    char32_t cp = 0;
    unsigned char b0 = static_cast<unsigned char>(u[0]);
    if (u.size() == 1) cp = b0;
    if (u.size() == 2) cp = (b0 & 0x1F) << 6 | (u[1] & 0x3F);
    if (u.size() == 3) cp = (b0 & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F);
    auto back = UnicodeToCp437(cp);
    ASSERT_TRUE(back) << ch;
    EXPECT_EQ(*back, ch);
    char a = Cp437ToAscii(static_cast<std::uint8_t>(ch));
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << ch;
  }
}

}  // namespace
}  // namespace win
