/*
 * Turns the packed pixels of a bitmap row into TColor values. The constructor works out a shift
 * and width for each channel mask once; DecodeRow then walks the wanted pixels, and Decode picks
 * table lookup, plain 24-bit bytes or masked fields by depth.
 */
#include "PixelDecoder.h"

#include <bit>
#include <utility>

namespace tessaro::bmp {

std::uint8_t PixelDecoder::Channel::Extract(std::uint32_t value) const {
  // An absent channel must leave here: with zero bits the loop below would never advance.
  if (bits == 0) return 0;
  const std::uint32_t field = (value & mask) >> shift;
  if (bits >= 8) return static_cast<std::uint8_t>(field >> (bits - 8));
  // Fewer than 8 bits: repeat the field's bits so that full scale stays 255.
  std::uint32_t scaled = 0;
  unsigned filled = 0;
  // A 5-bit field of 16 becomes 16 * 32 + 16 = 528 over 10 bits, and dropping the 2 extra bits
  // gives 132; 31 gives 1023, then 255.
  for (; filled < 8; filled += bits) scaled = (scaled << bits) | field;
  return static_cast<std::uint8_t>(scaled >> (filled - 8));
}

PixelDecoder::Channel PixelDecoder::ChannelFor(std::uint32_t mask) {
  Channel channel;
  channel.mask = mask;
  // A zero mask has 32 trailing zeros, and shifting by 32 is undefined.
  if (mask == 0) return channel;
  channel.shift = static_cast<unsigned>(std::countr_zero(mask));
  channel.bits = static_cast<unsigned>(std::bit_width(mask >> channel.shift));
  return channel;
}

PixelDecoder::PixelDecoder(std::uint16_t bitsPerPixel, std::vector<TColor> colourTable, const ChannelMasks& masks)
    : bitsPerPixel_(bitsPerPixel), colourTable_(std::move(colourTable)), alpha_(ChannelFor(masks.alpha)) {
  for (std::size_t i = 0; i < masks.colour.size(); ++i) channels_[i] = ChannelFor(masks.colour[i]);
}

TColor PixelDecoder::FromIndex(unsigned index) const {
  return index < colourTable_.size() ? colourTable_[index] : clBlack;
}

TColor PixelDecoder::MissingColour() const {
  constexpr std::array<std::uint8_t, 4> kZeros{};
  return Decode(kZeros.data(), 0);
}

TColor PixelDecoder::Decode(const std::uint8_t* bytes, unsigned bitOffset) const {
  switch (bitsPerPixel_) {
    case 1:
    case 4:
    case 8: {
      // The leftmost pixel sits in the highest bits: at 4 bits, offset 0 shifts by 4 and offset 4
      // by 0.
      const unsigned shift = 8u - bitsPerPixel_ - bitOffset;
      const unsigned mask = (1u << bitsPerPixel_) - 1u;
      return FromIndex((bytes[0] >> shift) & mask);
    }
    case 24:
      return RGBColour(bytes[2], bytes[1], bytes[0]);
    default: {
      std::uint32_t value = 0;
      // Bytes are joined lowest first, whatever the machine's own byte order.
      for (unsigned i = 0; i < BytesPerPixel(); ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
      const TColor colour =
          RGBColour(channels_[0].Extract(value), channels_[1].Extract(value), channels_[2].Extract(value));
      return alpha_.bits == 0 ? colour : WithAlpha(colour, alpha_.Extract(value));
    }
  }
}

void PixelDecoder::DecodeRow(const std::uint8_t* bytes, std::span<const std::uint64_t> firstBits,
                             std::span<TColor> out) const {
  // The common depth without the per-pixel choice of depth.
  if (bitsPerPixel_ == 24) {
    for (std::size_t i = 0; i < firstBits.size(); ++i) {
      const std::uint8_t* pixel = bytes + firstBits[i] / 8;
      out[i] = RGBColour(pixel[2], pixel[1], pixel[0]);
    }
    return;
  }
  // Positions count bits from `bytes`: at 4 bits a pixel, column 5 starts at bit 20, so byte 2,
  // offset 4. `out` needs room for as many colours as there are positions.
  for (std::size_t i = 0; i < firstBits.size(); ++i)
    out[i] = Decode(bytes + firstBits[i] / 8, static_cast<unsigned>(firstBits[i] % 8));
}

}  // namespace tessaro::bmp
