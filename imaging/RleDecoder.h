#pragma once

#include "AxisSampler.h"
#include "Bitmap.h"
#include "BmpHeader.h"
#include "ByteCursor.h"
#include "PixelDecoder.h"

namespace tessaro::bmp {

// Decodes RLE8 or RLE4 pixel data as a stream: end of line, end of bitmap,
// delta and absolute runs with their word padding. Only pixels that fall on a
// sampled row and column are stored; the rest are counted past, so no row is
// ever held whole. Data that ends early, or a command that leaves the
// picture, ends the decoding: what it did not reach keeps the missing colour.
void DecodeRunLength(ByteCursor& data, const PixelLayout& layout, const PixelDecoder& decoder,
                     const AxisSampler& columns, const AxisSampler& rows, TBitmap& out);

}  // namespace tessaro::bmp
