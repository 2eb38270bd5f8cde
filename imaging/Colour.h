#pragma once

#include <cstdint>

namespace tessaro {

// An RGB colour as 0x00RRGGBB. Pictures hold every pixel in this form whatever
// depth they are later written at.
using TColor = std::uint32_t;

inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlack = 0x000000;

constexpr TColor RGBColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return (TColor{red} << 16) | (TColor{green} << 8) | TColor{blue};
}
constexpr std::uint8_t RedOf(TColor colour) { return static_cast<std::uint8_t>(colour >> 16); }
constexpr std::uint8_t GreenOf(TColor colour) { return static_cast<std::uint8_t>(colour >> 8); }
constexpr std::uint8_t BlueOf(TColor colour) { return static_cast<std::uint8_t>(colour); }

}  // namespace tessaro
