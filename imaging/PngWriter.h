#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Bitmap.h"

namespace tessaro {

// Encodes pictures as whole PNG files in memory, 8 bits per channel.
class PngWriter {
 public:
  // Whether the pixel at (x, y) is drawn (alpha 255) or left clear (alpha 0).
  using OpacityRule = std::function<bool(int x, int y)>;

  // Truecolour without alpha.
  static std::vector<std::uint8_t> EncodeRgb(const TBitmap& picture);

  // Truecolour with alpha: each pixel fully opaque or fully clear by `opaque`.
  static std::vector<std::uint8_t> EncodeRgba(const TBitmap& picture, const OpacityRule& opaque);
};

}  // namespace tessaro
