#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "Bitmap.h"
#include "ByteSource.h"
#include "PictureSampling.h"
#include "ReadRules.h"
#include "SampleLimit.h"

namespace tessaro {

// Whether the bytes start with the eight-byte PNG signature.
bool HasPngSignature(std::span<const std::uint8_t> firstBytes);

// Reads a PNG file of any colour type, bit depth and interlacing, keeping
// only the columns and rows a sampling chosen from the declared size takes:
// with a limit, each axis shrunk to at most it by the BMP reader's
// nearest-neighbour rule, so that stretching the result to the limit gives
// the picture a stretch of the whole file would; with any other sampling
// (a sheet's cells), exactly the samples it names. Rows are decoded one at
// a time and only the sampled pixels of the sampled rows are kept: memory is
// a few rows however tall the picture claims to be, and widths are bounded
// so that one row stays small too; a picture of more than kMaxPixels is
// refused from its header. Transparent pixels are laid over white,
// the colour a picture starts as, unless `rules` keep each pixel's alpha.
// Failures throw ImageError with one-line messages.
class PngReader {
 public:
  // The widest picture read: one decoded row of it is 4 MB, and the
  // decoder's own row buffers at 16 bits per channel 8 MB each.
  static constexpr std::uint32_t kMaxWidth = 1u << 20;
  // The most pixels a picture read may have, told from its header before
  // any of its data is decompressed: every row is decompressed however few
  // are kept, so the time a read takes follows the pixels. 16384 x 16384,
  // the largest picture the page shows it takes; the costliest such file (16
  // bits a channel with alpha, 2 GB of rows) reads in under five seconds,
  // one of 8 bits a channel without alpha in under two.
  static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

  explicit PngReader(SampleLimit limit, const ReadRules& rules = {});
  // Any sampling, chosen from the size the header declares.
  explicit PngReader(SamplingForSize samplingFor, const ReadRules& rules = {})
      : samplingFor_(std::move(samplingFor)), rules_(rules) {}

  // Every chunk is read and checked up to the end chunk, though only the
  // sampled pixels are kept: a chunk or compressed stream whose checksum
  // fails is "the PNG data is damaged: a checksum does not match". Data that
  // ends early is refused, or, as `rules` say, gives the rows that were
  // there, the rest white (when there was one at all).
  TBitmap Read(ByteSource& source) const;

 private:
  SamplingForSize samplingFor_;
  ReadRules rules_;
};

}  // namespace tessaro
