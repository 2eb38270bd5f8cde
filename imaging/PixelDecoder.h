#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "BmpHeader.h"
#include "Colour.h"

namespace tessaro::bmp {

// Turns one stored pixel value into a colour: an index into the colour table
// at 8 bits or fewer, packed channels under bit masks at 16 and 32, plain
// blue-green-red at 24. An alpha mask, where one is given, makes the pixel
// as transparent as its alpha field says.
class PixelDecoder {
 public:
  PixelDecoder(std::uint16_t bitsPerPixel, std::vector<TColor> colourTable, const ChannelMasks& masks);

  // Bytes to read for one pixel (1 for the indexed depths).
  unsigned BytesPerPixel() const { return bitsPerPixel_ <= 8 ? 1u : bitsPerPixel_ / 8u; }

  // `bytes` holds BytesPerPixel() bytes, `bitOffset` the pixel's first bit
  // from the first byte's most significant bit (indexed depths only).
  TColor Decode(const std::uint8_t* bytes, unsigned bitOffset) const;
  // Decodes the sampled pixels of one row at once: pixel i starts at bit
  // `firstBits[i]` of `bytes` (counted as Decode counts them), which holds
  // every byte they take. `out` has as many pixels as `firstBits`.
  void DecodeRow(const std::uint8_t* bytes, std::span<const std::uint64_t> firstBits, std::span<TColor> out) const;
  // An index out of the table's range is black.
  TColor FromIndex(unsigned index) const;
  // What pixels that the data never reaches show: the colour of stored zeros.
  TColor MissingColour() const;

 private:
  struct Channel {
    std::uint32_t mask = 0;
    unsigned shift = 0;
    unsigned bits = 0;
    std::uint8_t Extract(std::uint32_t value) const;
  };
  static Channel ChannelFor(std::uint32_t mask);

  std::uint16_t bitsPerPixel_;
  std::vector<TColor> colourTable_;
  std::array<Channel, 3> channels_;
  Channel alpha_;
};

}  // namespace tessaro::bmp
