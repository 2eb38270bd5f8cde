#pragma once

#include <cstdint>
#include <vector>

#include "Bitmap.h"

namespace tessaro {

// The whole BMP file for `bitmap` at its own depth (16, 24 or 32 bits per
// pixel): 14-byte file header, 40-byte info header, no colour table and no
// masks, rows bottom-up, each padded to 4 bytes. At 16 bits pixels are 5-5-5;
// at 32 the fourth byte is 255 so readers that take it for alpha show the
// picture opaque.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap);

}  // namespace tessaro
