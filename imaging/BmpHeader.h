#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ByteCursor.h"
#include "Colour.h"

namespace tessaro::bmp {

inline constexpr std::uint32_t kFileHeaderSize = 14;
inline constexpr std::uint32_t kCoreHeaderSize = 12;
inline constexpr std::uint32_t kInfoHeaderSize = 40;
// Info headers of 52 bytes and more carry the red, green and blue masks at
// offset 40 of the header, and those of 56 bytes and more the alpha mask
// after them.
inline constexpr std::uint32_t kHeaderSizeWithMasks = 52;
inline constexpr std::uint32_t kHeaderSizeWithAlphaMask = 56;
inline constexpr std::uint32_t kV4HeaderSize = 108;
inline constexpr std::uint32_t kV5HeaderSize = 124;
inline constexpr std::uint32_t kMaxColourTableEntries = 256;
// The red, green and blue masks that follow a 40-byte header.
inline constexpr std::uint32_t kMasksAfterHeaderSize = 12;

// The bitmap header's variant, decided once from its size when it is read;
// everything that differs between variants branches on this.
enum class HeaderKind {
  Core,           // 12 bytes: 16-bit sizes, no compression or colour count, 3-byte colour entries
  Info,           // 40 bytes: masks for bit fields follow the header
  PaddedInfo,     // 41 to 51 bytes: an info header and bytes no version defines, skipped
  InfoWithMasks,  // 52 to 107 bytes (V2 52, V3 56 with alpha): the masks are inside the header
  V4,             // 108 to 123 bytes: adds a colour space, not used
  V5,             // 124 bytes and more: adds a colour profile, not used
};

// The kind of a header of `size` bytes; "Bitmap image is not valid" for
// sizes no kind has (below 40, except 12).
HeaderKind KindOfHeader(std::uint32_t size);

bool HasMasksInHeader(HeaderKind kind);

// Bytes per stored row: `width` pixels of `bitsPerPixel` rounded up to a
// multiple of 4 bytes. The reader and the writer share it. Widths below 2^31
// at up to 32 bits keep the bit count far inside 64 bits.
constexpr std::uint64_t RowStride(std::uint64_t width, std::uint16_t bitsPerPixel) {
  return (width * bitsPerPixel + 31) / 32 * 4;
}

enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
};

// Bit masks of a pixel's red, green, blue and alpha fields; a mask of 0 has
// no field.
struct ChannelMasks {
  std::array<std::uint32_t, 3> colour{};  // red, green, blue
  std::uint32_t alpha = 0;
};

// Everything the headers say, as read and before any check.
struct BitmapHeader {
  std::uint32_t dataOffset = 0;  // file header: where the pixel data starts
  std::uint32_t headerSize = 0;
  HeaderKind kind = HeaderKind::Info;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: rows stored top-down
  std::uint16_t planes = 0;
  std::uint16_t bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t imageSize = 0;
  std::uint32_t coloursUsed = 0;
  ChannelMasks masks;  // as far as the header holds them
};

// What the pixel decoder needs, derived from a validated header.
struct PixelLayout {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  bool topDown = false;
  std::uint16_t bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::uint64_t rowStride = 0;      // bytes per stored row, padded to 4
  std::uint64_t declaredBytes = 0;  // pixel data the header asks for
  std::uint32_t colourTableEntries = 0;  // never past the pixel data's start
  std::uint32_t colourEntrySize = 0;  // 3 after a core header, 4 after an info header
  bool masksFollowHeader = false;
};

// Reads the 14-byte file header. Throws "Stream read error" when the file is
// shorter, "Bitmap image is not valid" when it does not start with "BM".
void ReadFileHeader(ByteCursor& cursor, BitmapHeader& header);

// Reads a 12-byte core header or an info header of 40 bytes or more, leaving
// the cursor just after it.
void ReadBitmapHeader(ByteCursor& cursor, BitmapHeader& header);

// Every check of the headers, in one place, before anything is allocated.
PixelLayout Validate(const BitmapHeader& header);

// Reads the three masks that follow a 40-byte header with bit-field
// compression, or returns the ones the header held or the depth's defaults.
// Only bit fields have an alpha mask, and only a header of 56 bytes or more
// holds one.
ChannelMasks ReadMasks(ByteCursor& cursor, const BitmapHeader& header, const PixelLayout& layout);

std::vector<TColor> ReadColourTable(ByteCursor& cursor, const PixelLayout& layout);

}  // namespace tessaro::bmp
