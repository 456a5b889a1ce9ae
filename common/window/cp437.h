// Code page 437 glyphs: the table used at the output edge of the terminal backend and
// the reverse map for typed text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace win {

// UTF-8 of the glyph of a byte (0 shows as a blank, 1..31 and 127 as the PC's
// symbols: smileys, arrows, the house).
std::string_view Cp437ToUtf8(std::uint8_t ch);
// A printable ASCII stand-in for terminals without UTF-8: box drawing as + - |,
// shades as # and :, other bytes above 127 as '?' (letters keep a close ASCII letter).
char Cp437ToAscii(std::uint8_t ch);
// The byte whose glyph is this code point, if any (printable ASCII maps to itself).
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);

// Border characters (code page 437).
namespace glyph {
constexpr std::uint8_t kSingleHorizontal = 0xC4, kSingleVertical = 0xB3,
                       kSingleTopLeft = 0xDA, kSingleTopRight = 0xBF,
                       kSingleBottomLeft = 0xC0, kSingleBottomRight = 0xD9;
constexpr std::uint8_t kDoubleHorizontal = 0xCD, kDoubleVertical = 0xBA,
                       kDoubleTopLeft = 0xC9, kDoubleTopRight = 0xBB,
                       kDoubleBottomLeft = 0xC8, kDoubleBottomRight = 0xBC;
constexpr std::uint8_t kShadeLight = 0xB0, kShadeMedium = 0xB1, kShadeDark = 0xB2,
                       kFullBlock = 0xDB;
constexpr std::uint8_t kArrowUp = 0x18, kArrowDown = 0x19, kArrowRight = 0x1A,
                       kArrowLeft = 0x1B, kTriangleUp = 0x1E, kTriangleDown = 0x1F,
                       kCheck = 0xFB;
}  // namespace glyph

}  // namespace win
