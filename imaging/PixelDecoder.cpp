#include "PixelDecoder.h"

#include <bit>
#include <utility>

namespace tessaro::bmp {

std::uint8_t PixelDecoder::Channel::Extract(std::uint32_t value) const {
  if (bits == 0) return 0;
  const std::uint32_t field = (value & mask) >> shift;
  if (bits >= 8) return static_cast<std::uint8_t>(field >> (bits - 8));
  // Fewer than 8 bits: repeat the field's bits so that full scale stays 255.
  std::uint32_t scaled = 0;
  unsigned filled = 0;
  for (; filled < 8; filled += bits) scaled = (scaled << bits) | field;
  return static_cast<std::uint8_t>(scaled >> (filled - 8));
}

PixelDecoder::PixelDecoder(std::uint16_t bitsPerPixel, std::vector<TColor> colourTable,
                           const std::array<std::uint32_t, 3>& masks)
    : bitsPerPixel_(bitsPerPixel), colourTable_(std::move(colourTable)) {
  for (std::size_t i = 0; i < masks.size(); ++i) {
    Channel& channel = channels_[i];
    channel.mask = masks[i];
    if (channel.mask == 0) continue;
    channel.shift = static_cast<unsigned>(std::countr_zero(channel.mask));
    channel.bits = static_cast<unsigned>(std::bit_width(channel.mask >> channel.shift));
  }
}

TColor PixelDecoder::FromIndex(unsigned index) const {
  return index < colourTable_.size() ? colourTable_[index] : clBlack;
}

TColor PixelDecoder::MissingColour() const { return bitsPerPixel_ <= 8 ? FromIndex(0) : clBlack; }

TColor PixelDecoder::Decode(const std::uint8_t* bytes, unsigned bitOffset) const {
  switch (bitsPerPixel_) {
    case 1:
    case 4:
    case 8: {
      const unsigned shift = 8u - bitsPerPixel_ - bitOffset;
      const unsigned mask = (1u << bitsPerPixel_) - 1u;
      return FromIndex((bytes[0] >> shift) & mask);
    }
    case 24:
      return RGBColour(bytes[2], bytes[1], bytes[0]);
    default: {
      std::uint32_t value = 0;
      for (unsigned i = 0; i < BytesPerPixel(); ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
      return RGBColour(channels_[0].Extract(value), channels_[1].Extract(value), channels_[2].Extract(value));
    }
  }
}

}  // namespace tessaro::bmp
