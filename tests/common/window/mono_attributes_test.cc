/*
 * Checks how PC colour attributes are shown on a monochrome terminal: first as flags, then as
 * escape sequences, then as a rule over a range of attributes. Hand-picked attributes go through
 * MonoRenditionOf, and both the result and the expectation are turned into words before they are
 * compared. AttrToSgr is then checked for the codes that such flags become. The last test ties the
 * reverse flag to the luma of the two colours instead of to listed values.
 */
#include "common/window/mono_attributes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "common/window/terminal_output.h"

namespace win {
namespace {

// The flags are given by position as reverse, bold, underline, so reordering the members of
// MonoRendition would silently change what these constants mean.
constexpr MonoRendition kPlain{};
constexpr MonoRendition kBold{false, true, false};
constexpr MonoRendition kBoldUnder{false, true, true};
constexpr MonoRendition kUnder{false, false, true};
constexpr MonoRendition kReverse{true, false, false};
constexpr MonoRendition kReverseUnder{true, false, true};
constexpr MonoRendition kReverseBold{true, true, false};

// The words come in a fixed order, so two renditions give equal strings exactly when their three
// flags agree. Both sides of a comparison carry the same trailing space.
std::string Name(const MonoRendition& r) {
  std::string s;
  if (r.reverse) s += "reverse ";
  if (r.bold) s += "bold ";
  if (r.underline) s += "underline ";
  return s.empty() ? "plain" : s;
}

TEST(MonoAttributes, RenditionTable) {
  struct Case {
    // The low four bits are the ink, bits 4 to 6 the ground and bit 7 blink: 0x1E is ink 14 on
    // ground 1.
    std::uint8_t attr;
    MonoRendition want;
    const char* what;
  };
  const Case cases[] = {
      // The attributes of a monochrome setup: as they always were.
      {0x07, kPlain, "grey on black"},
      {0x0F, kBold, "white on black"},
      {0x70, kReverse, "black on grey"},
      {0x87, kPlain, "blinking grey on black: blink not shown"},
      // Ink and ground of a colour setup.
      {0x13, kPlain, "cyan on blue (desktop)"},
      {0x1B, kBold, "bright cyan on blue (menu text)"},
      {0x1E, kBoldUnder, "yellow on blue (hot letter)"},
      {0x31, kReverse, "blue on cyan (bar, message bar)"},
      {0x30, kReverse, "black on cyan (active field)"},
      {0x15, kReverseUnder, "magenta on blue: dark ink on a lit ground"},
      {0x51, kReverse, "blue on magenta (help selection)"},
      {0x50, kReverse, "black on magenta (help bar)"},
      {0x0D, kBoldUnder, "bright magenta on black (message frame)"},
      {0x09, kBold, "bright blue on black (message text)"},
      {0x03, kPlain, "cyan on black (help text)"},
      {0x04, kUnder, "red on black"},
      {0x06, kUnder, "brown on black"},
      {0x0C, kBoldUnder, "bright red on black"},
      {0x08, kPlain, "dark grey is the dim one of the bright colours"},
      {0x78, kReverse, "dark grey on grey"},
      {0x7F, kBold, "white on grey: the ink is lighter"},
      {0x72, kReverse, "green on grey: the ground is lighter"},
      {0x4E, kBoldUnder, "yellow on red"},
      {0x2F, kBold, "white on green"},
      {0x47, kPlain, "grey on red: light ink on a darker ground"},
      {0x79, kReverseBold, "bright blue on grey"},
      {0x00, kPlain, "black on black"},
      {0x11, kReverse, "blue on blue: dark ink on a lit ground"},
  };
  for (const Case& c : cases) {
    char hex[8];
    // The message needs the hex text because a std::uint8_t would be streamed as a character.
    std::snprintf(hex, sizeof hex, "0x%02X", c.attr);
    EXPECT_EQ(Name(MonoRenditionOf(c.attr)), Name(c.want)) << hex << " " << c.what;
  }
}

// Each sequence opens with 0, which resets earlier settings, so the codes after it are the whole
// state. A plain rendition is the reset alone.
TEST(MonoAttributes, SgrCodesInOrderBoldUnderlineReverse) {
  EXPECT_EQ(AttrToSgr(0x07, ColourMode::kMonochrome), "\x1b[0m");
  EXPECT_EQ(AttrToSgr(0x1E, ColourMode::kMonochrome), "\x1b[0;1;4m");
  EXPECT_EQ(AttrToSgr(0x31, ColourMode::kMonochrome), "\x1b[0;7m");
  EXPECT_EQ(AttrToSgr(0x15, ColourMode::kMonochrome), "\x1b[0;4;7m");
  EXPECT_EQ(AttrToSgr(0x79, ColourMode::kMonochrome), "\x1b[0;1;7m");
  // The colour modes are not touched by the monochrome rules.
  EXPECT_EQ(AttrToSgr(0x31, ColourMode::kColour16), "\x1b[0;34;46m");
  // PC colours keep blue in bit 0 and red in bit 2, ANSI the other way round: ink 5 has both and
  // stays 5 (35), ground 1 becomes 4 (44).
  EXPECT_EQ(AttrToSgr(0x15, ColourMode::kColour8), "\x1b[0;35;44m");
}

// Reverse video follows the luma of ink and ground over every attribute: a lit ground
// under darker ink is reverse, light ink on black never is.
TEST(MonoAttributes, ReverseFollowsTheLighterOfInkAndGround) {
  // Stopping at 127 leaves out the blink bit, so a >> 4 is a plain ground from 0 to 7.
  for (int a = 0; a < 128; ++a) {
    const int ink = a & 0x0F, ground = a >> 4;
    MonoRendition r = MonoRenditionOf(static_cast<std::uint8_t>(a));
    if (ground == 0) {
      EXPECT_FALSE(r.reverse) << a;
    } else if (PcColourLuma(ink) < PcColourLuma(ground)) {
      EXPECT_TRUE(r.reverse) << a;
    } else if (PcColourLuma(ink) >= 80) {
      // Darker ink that is no darker than its ground is left unchecked here. Blue on blue, 0x11,
      // is such a pair, and the table expects it in reverse.
      EXPECT_FALSE(r.reverse) << a;
    }
  }
}

}  // namespace
}  // namespace win
