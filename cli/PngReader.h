#pragma once

#include <cstdint>
#include <span>

#include "Bitmap.h"
#include "BmpReader.h"
#include "ByteSource.h"

namespace tessaro {

namespace messages {
inline constexpr const char* kPngImageIsNotValid = "PNG image is not valid";
inline constexpr const char* kPngImageIsTooWide = "PNG image is wider than 1048576 pixels";
inline constexpr const char* kPngChunksTooLarge = "PNG image has chunks too large to read";
inline constexpr const char* kOutOfMemory = "Out of memory";
}  // namespace messages

// Whether the bytes start with the eight-byte PNG signature.
bool HasPngSignature(std::span<const std::uint8_t> firstBytes);

// Reads a PNG file of any colour type, bit depth and interlacing, sampled by
// nearest neighbour to at most `limit` per axis with the same rule as the BMP
// reader, so that stretching the result to the limit gives the picture a
// stretch of the whole file would. Rows are decoded one at a time and only
// the sampled pixels of the sampled rows are kept: memory is a few rows
// however tall the picture claims to be, and widths are bounded so that one
// row stays small too. Transparent pixels are laid over white, the colour a
// picture starts as. Failures throw ImageError with one-line messages.
class PngReader {
 public:
  // The widest picture read: one decoded row of it is 4 MB, and the
  // decoder's own row buffers at 16 bits per channel 8 MB each.
  static constexpr std::uint32_t kMaxWidth = 1u << 20;

  explicit PngReader(SampleLimit limit) : limit_(limit) {}

  TBitmap Read(ByteSource& source) const;

 private:
  SampleLimit limit_;
};

}  // namespace tessaro
