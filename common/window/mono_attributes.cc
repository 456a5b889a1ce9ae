#include "common/window/mono_attributes.h"

namespace win {

namespace {

// Luma (Rec. 601 weights) of the VGA palette: the dim colours at 0xAA per channel,
// brown with half green, the bright ones with 0x55 added to every channel.
constexpr int kLuma[16] = {0,  19,  100, 119, 51,  70,  101, 170,
                           85, 104, 185, 204, 136, 155, 236, 255};

// Ink below this luma (black, blue, red, magenta) reads as dark writing on any lit
// ground, even one darker than itself.
constexpr int kDarkInk = 80;

constexpr int kRed = 4;

}  // namespace

int PcColourLuma(int colour) { return kLuma[colour & 0x0F]; }

MonoRendition MonoRenditionOf(std::uint8_t attr) {
  const int ink = attr & 0x0F;
  const int ground = (attr >> 4) & 0x07;
  const int hue = ink & 0x07;
  MonoRendition r;
  r.reverse = ground != 0 && (kLuma[ink] < kLuma[ground] || kLuma[ink] < kDarkInk);
  r.bold = (ink & 8) != 0 && ink != 8;
  r.underline = (hue & kRed) != 0 && hue != 7;
  return r;
}

}  // namespace win
