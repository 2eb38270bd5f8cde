#pragma once

#include <string>

#include "Bitmap.h"
#include "ByteSource.h"
#include "PictureSampling.h"
#include "ReadRules.h"
#include "SampleLimit.h"

namespace tessaro {

// Reads a Windows BMP file. The picture comes back whole when it fits the
// limit; otherwise each longer axis keeps the pixels that a nearest-neighbour
// stretch to the limit would take, so stretching the result to the limit
// gives the same picture as stretching the whole file would.
//
// A source of 0 bytes is an empty picture, and pixel data that ends early
// leaves the missing pixels in the decoder's missing colour, unless `rules`
// refuse both. Failures throw ImageError with the product's messages ("Stream
// read error", "Bitmap image is not valid").
TBitmap ReadBmp(ByteSource& source, SampleLimit limit, const ReadRules& rules = {});

// The same with any sampling, chosen from the size the headers declare once
// they are read and checked; not called for a source of 0 bytes.
TBitmap ReadBmp(ByteSource& source, const SamplingForSize& samplingFor, const ReadRules& rules = {});

// The same, from a file; "Cannot open file PATH" when it cannot be opened.
TBitmap LoadBmpFile(const std::string& path, SampleLimit limit);

}  // namespace tessaro
