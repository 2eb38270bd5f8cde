#pragma once

// PNG files as any viewer reads them: decoded whole by libspng's one-call
// decoder into 8-bit RGBA, independent of the product's row-by-row reader.

#include <cstdint>
#include <span>
#include <vector>

namespace tessaro::testing {

struct DecodedPng {
  std::uint32_t width = 0, height = 0;  // 0 x 0 when the file did not decode
  std::uint8_t colourType = 0;
  std::uint8_t bitDepth = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
  }
};

DecodedPng DecodeWholePng(std::span<const std::uint8_t> file);

}  // namespace tessaro::testing
