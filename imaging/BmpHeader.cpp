#include "BmpHeader.h"

#include <limits>

#include "CheckedMath.h"
#include "ImageError.h"

namespace tessaro::bmp {
namespace {

bool IsSupportedDepth(std::uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool CompressionFitsDepth(std::uint32_t compression, std::uint16_t bits) {
  switch (compression) {
    case kRgb: return true;
    case kRle8: return bits == 8;
    case kRle4: return bits == 4;
    case kBitFields: return bits == 16 || bits == 32;
    default: return false;  // JPEG, PNG, alpha bit fields and unknown codes
  }
}

void ReadCoreHeader(ByteCursor& cursor, BitmapHeader& header) {
  header.width = cursor.ReadU16();
  header.height = cursor.ReadU16();
  header.planes = cursor.ReadU16();
  header.bitsPerPixel = cursor.ReadU16();
}

void ReadInfoHeader(ByteCursor& cursor, BitmapHeader& header) {
  header.width = cursor.ReadI32();
  header.height = cursor.ReadI32();
  header.planes = cursor.ReadU16();
  header.bitsPerPixel = cursor.ReadU16();
  header.compression = cursor.ReadU32();
  header.imageSize = cursor.ReadU32();
  cursor.Skip(8);  // horizontal and vertical resolution
  header.coloursUsed = cursor.ReadU32();
  cursor.Skip(4);  // important colours
  std::uint32_t consumed = kInfoHeaderSize;
  if (HasMasksInHeader(header.kind)) {
    for (auto& mask : header.masks.colour) mask = cursor.ReadU32();
    consumed = kHeaderSizeWithMasks;
  }
  if (header.headerSize >= kHeaderSizeWithAlphaMask) {
    header.masks.alpha = cursor.ReadU32();
    consumed = kHeaderSizeWithAlphaMask;
  }
  // The rest (colour space, profile, padding) adds nothing we use.
  cursor.Skip(header.headerSize - consumed);
}

// The colour table's length: what the header says (all of the depth's
// colours when it says 0), cut where the file header puts the pixel data when
// that lies inside the table. The core header has no colour count, so its
// writers leave the table as long as the colours they use (252 entries at 8
// bits) and only the pixel offset tells; an offset before the table (0, or
// inside the headers) is no offset at all and is ignored.
std::uint32_t ColourTableEntries(const BitmapHeader& header, std::uint32_t entrySize, bool masksFollowHeader) {
  std::uint32_t entries = header.coloursUsed;
  if (entries == 0 && header.bitsPerPixel <= 8) entries = 1u << header.bitsPerPixel;
  const std::uint64_t tableStart =
      std::uint64_t{kFileHeaderSize} + header.headerSize + (masksFollowHeader ? kMasksAfterHeaderSize : 0);
  if (header.dataOffset < tableStart) return entries;
  const std::uint64_t room = (header.dataOffset - tableStart) / entrySize;
  return room < entries ? static_cast<std::uint32_t>(room) : entries;
}

ChannelMasks DefaultMasks(std::uint16_t bits) {
  if (bits == 16) return {{0x7C00, 0x03E0, 0x001F}};
  return {{0xFF0000, 0x00FF00, 0x0000FF}};
}

}  // namespace

HeaderKind KindOfHeader(std::uint32_t size) {
  if (size == kCoreHeaderSize) return HeaderKind::Core;
  if (size < kInfoHeaderSize) ThrowInvalidBitmap();
  if (size == kInfoHeaderSize) return HeaderKind::Info;
  if (size < kHeaderSizeWithMasks) return HeaderKind::PaddedInfo;
  if (size < kV4HeaderSize) return HeaderKind::InfoWithMasks;
  if (size < kV5HeaderSize) return HeaderKind::V4;
  return HeaderKind::V5;
}

bool HasMasksInHeader(HeaderKind kind) {
  switch (kind) {
    case HeaderKind::Core:
    case HeaderKind::Info:
    case HeaderKind::PaddedInfo: return false;
    case HeaderKind::InfoWithMasks:
    case HeaderKind::V4:
    case HeaderKind::V5: return true;
  }
  return false;
}

void ReadFileHeader(ByteCursor& cursor, BitmapHeader& header) {
  if (cursor.Remaining() < kFileHeaderSize) ThrowStreamReadError();
  const std::uint8_t b = cursor.ReadU8();
  const std::uint8_t m = cursor.ReadU8();
  if (b != 'B' || m != 'M') ThrowInvalidBitmap();
  cursor.Skip(8);  // file size and two reserved words, not consulted
  header.dataOffset = cursor.ReadU32();
}

void ReadBitmapHeader(ByteCursor& cursor, BitmapHeader& header) {
  header.headerSize = cursor.ReadU32();
  header.kind = KindOfHeader(header.headerSize);
  if (header.kind == HeaderKind::Core)
    ReadCoreHeader(cursor, header);
  else
    ReadInfoHeader(cursor, header);
}

PixelLayout Validate(const BitmapHeader& header) {
  if (header.planes != 1) ThrowInvalidBitmap();
  if (!IsSupportedDepth(header.bitsPerPixel)) ThrowInvalidBitmap();
  if (!CompressionFitsDepth(header.compression, header.bitsPerPixel)) ThrowInvalidBitmap();
  // A core header has 16-bit dimensions and no colour count or compression.
  if (header.kind == HeaderKind::Core && (header.bitsPerPixel == 16 || header.bitsPerPixel == 32))
    ThrowInvalidBitmap();
  // Bit fields after a header too short to hold them and too long to be
  // followed by them: nowhere to take the masks from.
  if (header.compression == kBitFields && header.kind == HeaderKind::PaddedInfo) ThrowInvalidBitmap();
  if (header.width <= 0 || header.height == 0) ThrowInvalidBitmap();
  // INT32_MIN rows cannot be negated into a row count.
  if (header.height == std::numeric_limits<std::int32_t>::min()) ThrowInvalidBitmap();
  if (header.coloursUsed > kMaxColourTableEntries) ThrowInvalidBitmap();

  PixelLayout layout;
  layout.width = static_cast<std::uint64_t>(header.width);
  layout.topDown = header.height < 0;
  layout.height = static_cast<std::uint64_t>(layout.topDown ? -header.height : header.height);
  // The run-length formats are defined for bottom-up pictures only.
  const bool runLength = header.compression == kRle8 || header.compression == kRle4;
  if (runLength && layout.topDown) ThrowInvalidBitmap();
  layout.bitsPerPixel = header.bitsPerPixel;
  layout.compression = header.compression;
  layout.rowStride = RowStride(layout.width, header.bitsPerPixel);
  const std::uint64_t rowsBytes = SaturatingMul(layout.rowStride, layout.height);
  if (!runLength && header.imageSize > rowsBytes) ThrowInvalidBitmap();
  layout.declaredBytes = header.imageSize != 0 ? header.imageSize : rowsBytes;

  layout.colourEntrySize = header.kind == HeaderKind::Core ? 3 : 4;
  layout.masksFollowHeader = header.compression == kBitFields && header.kind == HeaderKind::Info;
  layout.colourTableEntries = ColourTableEntries(header, layout.colourEntrySize, layout.masksFollowHeader);
  return layout;
}

ChannelMasks ReadMasks(ByteCursor& cursor, const BitmapHeader& header, const PixelLayout& layout) {
  if (layout.masksFollowHeader) {
    ChannelMasks masks;
    for (auto& mask : masks.colour) mask = cursor.ReadU32();
    return masks;
  }
  if (layout.compression == kBitFields) return header.masks;
  return DefaultMasks(layout.bitsPerPixel);
}

std::vector<TColor> ReadColourTable(ByteCursor& cursor, const PixelLayout& layout) {
  std::vector<TColor> table;
  table.reserve(layout.colourTableEntries);
  for (std::uint32_t i = 0; i < layout.colourTableEntries; ++i) {
    const std::uint8_t blue = cursor.ReadU8();
    const std::uint8_t green = cursor.ReadU8();
    const std::uint8_t red = cursor.ReadU8();
    if (layout.colourEntrySize == 4) cursor.Skip(1);
    table.push_back(RGBColour(red, green, blue));
  }
  return table;
}

}  // namespace tessaro::bmp
