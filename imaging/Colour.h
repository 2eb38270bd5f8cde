#pragma once

#include <cstdint>

namespace tessaro {

// A colour as 0xTTRRGGBB. Pictures hold every pixel in this form whatever
// depth they are later written at. The top byte is the pixel's transparency:
// 0 (every colour written 0x00RRGGBB) is opaque, 255 is fully clear. Only a
// reading that asks to keep transparency, and the clear ground, make it
// anything but 0; writers of opaque formats take the colour and ignore it.
using TColor = std::uint32_t;

inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlack = 0x000000;

constexpr TColor RGBColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return (TColor{red} << 16) | (TColor{green} << 8) | TColor{blue};
}
constexpr std::uint8_t RedOf(TColor colour) { return static_cast<std::uint8_t>(colour >> 16); }
constexpr std::uint8_t GreenOf(TColor colour) { return static_cast<std::uint8_t>(colour >> 8); }
constexpr std::uint8_t BlueOf(TColor colour) { return static_cast<std::uint8_t>(colour); }

// Opacity as PNG stores it: 255 opaque, 0 clear.
constexpr std::uint8_t AlphaOf(TColor colour) { return static_cast<std::uint8_t>(255 - (colour >> 24)); }
constexpr bool IsOpaque(TColor colour) { return (colour >> 24) == 0; }
constexpr TColor OpaqueColour(TColor colour) { return colour & 0xFFFFFF; }
constexpr TColor WithAlpha(TColor colour, std::uint8_t alpha) {
  return OpaqueColour(colour) | (TColor{static_cast<std::uint8_t>(255 - alpha)} << 24);
}

// Fully clear; white underneath, for readers that ignore transparency.
inline constexpr TColor clClear = WithAlpha(clWhite, 0);

// One channel laid over another by the first one's alpha, rounded to nearest.
constexpr std::uint8_t ChannelOver(std::uint8_t channel, std::uint8_t alpha, std::uint8_t under) {
  return static_cast<std::uint8_t>((channel * alpha + under * (255 - alpha) + 127) / 255);
}

// `colour` laid over an opaque `ground` by its alpha: an opaque colour.
constexpr TColor LaidOver(TColor colour, TColor ground) {
  const std::uint8_t alpha = AlphaOf(colour);
  return RGBColour(ChannelOver(RedOf(colour), alpha, RedOf(ground)),
                   ChannelOver(GreenOf(colour), alpha, GreenOf(ground)),
                   ChannelOver(BlueOf(colour), alpha, BlueOf(ground)));
}

}  // namespace tessaro
