#include "BmpWriter.h"

#include "BmpHeader.h"

namespace tessaro {
namespace {

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void U8(std::uint8_t value) { out_.push_back(value); }
  void U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
  }
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
  }

 private:
  std::vector<std::uint8_t>& out_;
};

// Writes one pixel at `at`, in a row already sized for it; returns where the
// next pixel goes.
std::uint8_t* WritePixel(std::uint8_t* at, TColor colour, PixelDepth depth) {
  switch (depth) {
    case PixelDepth::Bits16: {
      const auto packed = static_cast<std::uint16_t>(((RedOf(colour) >> 3) << 10) | ((GreenOf(colour) >> 3) << 5) |
                                                     (BlueOf(colour) >> 3));
      *at++ = static_cast<std::uint8_t>(packed);
      *at++ = static_cast<std::uint8_t>(packed >> 8);
      return at;
    }
    case PixelDepth::Bits24:
      *at++ = BlueOf(colour);
      *at++ = GreenOf(colour);
      *at++ = RedOf(colour);
      return at;
    case PixelDepth::Bits32:
      *at++ = BlueOf(colour);
      *at++ = GreenOf(colour);
      *at++ = RedOf(colour);
      *at++ = 0xFF;
      return at;
  }
  return at;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap) {
  const auto bits = static_cast<std::uint16_t>(bitmap.Depth());
  // Pictures written are at most a few thousand pixels a side, so the sizes
  // fit the header's 32-bit fields.
  const auto rowSize = static_cast<std::uint32_t>(bmp::RowStride(static_cast<std::uint64_t>(bitmap.Width()), bits));
  const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(bitmap.Height());
  const std::uint32_t dataOffset = bmp::kFileHeaderSize + bmp::kInfoHeaderSize;

  std::vector<std::uint8_t> bytes;
  bytes.reserve(dataOffset + imageSize);
  LittleEndianWriter out(bytes);
  out.U8('B');                                                // 0: file type
  out.U8('M');
  out.U32(dataOffset + imageSize);                            // 2: file size
  out.U16(0);                                                 // 6: reserved
  out.U16(0);                                                 // 8: reserved
  out.U32(dataOffset);                                        // 10: offset of the pixel data
  out.U32(bmp::kInfoHeaderSize);                              // 14: header size
  out.U32(static_cast<std::uint32_t>(bitmap.Width()));        // 18: width
  out.U32(static_cast<std::uint32_t>(bitmap.Height()));       // 22: height, positive: bottom-up
  out.U16(1);                                                 // 26: planes
  out.U16(bits);                                              // 28: bits per pixel
  out.U32(bmp::kRgb);                                         // 30: compression: none
  out.U32(imageSize);                                         // 34: image size
  out.U32(0);                                                 // 38: horizontal resolution
  out.U32(0);                                                 // 42: vertical resolution
  out.U32(0);                                                 // 46: colours used
  out.U32(0);                                                 // 50: important colours

  // The rows are written in place into bytes sized for them at once (the
  // padding stays zero): a byte-by-byte append would check for room at every
  // byte of every tile a batch writes.
  bytes.resize(dataOffset + imageSize);
  std::uint8_t* row = bytes.data() + dataOffset;
  for (int y = bitmap.Height() - 1; y >= 0; --y, row += rowSize) {
    std::uint8_t* at = row;
    for (const TColor colour : bitmap.Row(y, 0, bitmap.Width())) at = WritePixel(at, colour, bitmap.Depth());
  }
  return bytes;
}

}  // namespace tessaro
