#pragma once

#include <cstdint>
#include <vector>

#include "Bitmap.h"

namespace tessaro {

// Encodes pictures as whole PNG files in memory, 8 bits per channel.
// Throws "Out of memory" when the encoder cannot get memory.
class PngWriter {
 public:
  // Truecolour without alpha: every pixel's colour, its transparency dropped.
  static std::vector<std::uint8_t> EncodeRgb(const TBitmap& picture);

  // Truecolour with alpha: every pixel with its own transparency.
  static std::vector<std::uint8_t> EncodeRgba(const TBitmap& picture);
};

}  // namespace tessaro
