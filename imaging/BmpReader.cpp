#include "BmpReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "AxisSampler.h"
#include "BmpHeader.h"
#include "ByteCursor.h"
#include "CheckedMath.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "PixelDecoder.h"
#include "RleDecoder.h"

namespace tessaro {
namespace {

using bmp::PixelLayout;

// Where the pixel data lies: where the file header says, after a gap that
// writers may leave, or right after the colour table (which ends there at
// the latest) when the file header points back into the headers or past the
// end of the file, where no pixel data can be. It runs for the size the
// header asks, or to the end of the file if that comes first.
struct PixelSpan {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

PixelSpan LocatePixelData(const ByteCursor& cursor, std::uint64_t fileSize, std::uint32_t dataOffset,
                          const PixelLayout& layout) {
  PixelSpan span;
  span.begin = cursor.Position();
  if (dataOffset > span.begin && dataOffset < fileSize) span.begin = dataOffset;
  span.end = std::min(fileSize, CheckedAdd(span.begin, layout.declaredBytes).value_or(fileSize));
  return span;
}

// Fills `out` with the bytes at `offset`; bytes beyond the pixel data read as
// zero.
void ReadPixelBytes(ByteSource& source, const PixelSpan& data, std::uint64_t offset, std::span<std::uint8_t> out) {
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  if (offset >= data.end) return;
  const auto available = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), data.end - offset));
  source.ReadAt(offset, out.first(available));
}

// The file offset of a pixel's first byte, if it can be expressed at all;
// a row that lies beyond 2^64 bytes is simply not in the file.
std::optional<std::uint64_t> PixelOffset(const PixelSpan& data, std::uint64_t storedRow, std::uint64_t rowStride,
                                         std::uint64_t byteInRow) {
  const auto rowStart = CheckedMul(storedRow, rowStride);
  if (!rowStart) return std::nullopt;
  const auto inData = CheckedAdd(*rowStart, byteInRow);
  if (!inData) return std::nullopt;
  return CheckedAdd(data.begin, *inData);
}

// The most bytes of one row read at once, in all and for each sampled
// pixel. A row whose sampled pixels lie further apart is read pixel by
// pixel, so that a few samples of a huge row never cost the whole row: past
// about 256 bytes a pixel, copying the bytes between costs more than
// reading the pixels one by one.
constexpr std::uint64_t kMaxRowRead = 64 * 1024;
constexpr std::uint64_t kMaxRowBytesPerSample = 256;

// Uncompressed rows, each pixel read by itself: for rows too wide to read
// at once.
void DecodePixelByPixel(ByteSource& source, const PixelSpan& data, const PixelLayout& layout,
                        const bmp::PixelDecoder& decoder, const AxisSampler& columns, const AxisSampler& rows,
                        TBitmap& out) {
  std::array<std::uint8_t, 4> bytes{};
  const auto pixelBytes = std::span(bytes.data(), decoder.BytesPerPixel());
  for (int y = 0; y < rows.DestLength(); ++y) {
    const std::uint64_t row = rows.SourceOf(static_cast<std::uint64_t>(y));
    const std::uint64_t storedRow = layout.topDown ? row : layout.height - 1 - row;
    for (int x = 0; x < columns.DestLength(); ++x) {
      const std::uint64_t firstBit = columns.SourceOf(static_cast<std::uint64_t>(x)) * layout.bitsPerPixel;
      const auto offset = PixelOffset(data, storedRow, layout.rowStride, firstBit / 8);
      ReadPixelBytes(source, data, offset.value_or(data.end), pixelBytes);
      out.SetPixel(x, y, decoder.Decode(bytes.data(), static_cast<unsigned>(firstBit % 8)));
    }
  }
}

// Uncompressed rows: seek to each sampled row and read the bytes from its
// first sampled pixel to its last in one go, then decode the sampled pixels
// from them.
void DecodeUncompressed(ByteSource& source, const PixelSpan& data, const PixelLayout& layout,
                        const bmp::PixelDecoder& decoder, const AxisSampler& columns, const AxisSampler& rows,
                        TBitmap& out) {
  if (columns.DestLength() == 0) return;
  // Source columns are below the width, which the header check keeps far
  // from where these products could wrap.
  const std::uint64_t firstByte = columns.SourceOf(0) * layout.bitsPerPixel / 8;
  const std::uint64_t lastBit = columns.SourceOf(static_cast<std::uint64_t>(columns.DestLength() - 1)) *
                                layout.bitsPerPixel;
  const std::uint64_t spanBytes = lastBit / 8 - firstByte + decoder.BytesPerPixel();
  const auto samples = static_cast<std::uint64_t>(columns.DestLength());
  if (spanBytes > kMaxRowRead || spanBytes / samples > kMaxRowBytesPerSample)
    return DecodePixelByPixel(source, data, layout, decoder, columns, rows, out);

  // The same columns in every row: where each sampled pixel starts in the
  // bytes read.
  std::vector<std::uint64_t> firstBits(static_cast<std::size_t>(columns.DestLength()));
  for (std::size_t x = 0; x < firstBits.size(); ++x)
    firstBits[x] = columns.SourceOf(x) * layout.bitsPerPixel - firstByte * 8;
  std::vector<std::uint8_t> rowBytes(static_cast<std::size_t>(spanBytes));
  for (int y = 0; y < rows.DestLength(); ++y) {
    const std::uint64_t row = rows.SourceOf(static_cast<std::uint64_t>(y));
    const std::uint64_t storedRow = layout.topDown ? row : layout.height - 1 - row;
    const auto offset = PixelOffset(data, storedRow, layout.rowStride, firstByte);
    ReadPixelBytes(source, data, offset.value_or(data.end), rowBytes);
    decoder.DecodeRow(rowBytes.data(), firstBits, out.Row(y, 0, columns.DestLength()));
  }
}

// Where the pixel data should end: uncompressed rows need their full stride
// whatever the image size says, so they are read to there when the file has
// them; compressed data ends where the image size says, and without one it
// ends where its end-of-picture code is, which only the decoder finds.
void RefuseShortPixelData(PixelSpan& data, std::uint64_t fileSize, const bmp::BitmapHeader& header,
                          const PixelLayout& layout) {
  const bool runLength = layout.compression == bmp::kRle8 || layout.compression == bmp::kRle4;
  if (runLength && header.imageSize == 0) return;
  const std::uint64_t needed = runLength ? header.imageSize : SaturatingMul(layout.rowStride, layout.height);
  const std::uint64_t declaredEnd = CheckedAdd(data.begin, needed).value_or(UINT64_MAX);
  if (!runLength) data.end = std::min(fileSize, declaredEnd);
  if (data.end < declaredEnd) throw ImageError(messages::PixelDataEndsEarly(data.end, declaredEnd));
}

// Writers that do not fill the alpha field leave it 0 in every pixel: such
// a picture is shown opaque, as viewers show it, not as all clear.
void KeepAlphaOnlyIfSet(TBitmap& picture) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (AlphaOf(picture.Pixel(x, y)) != 0) return;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, OpaqueColour(picture.Pixel(x, y)));
}

}  // namespace

TBitmap ReadBmp(ByteSource& source, SampleLimit limit, const ReadRules& rules) {
  return ReadBmp(source, SamplingWithin([limit](PictureSize) { return limit; }), rules);
}

TBitmap ReadBmp(ByteSource& source, const SamplingForSize& samplingFor, const ReadRules& rules) {
  const std::uint64_t fileSize = source.Size();
  if (fileSize == 0) {
    if (rules.refuseShort) throw ImageError(messages::kFileIsEmpty);
    return TBitmap();
  }

  ByteCursor cursor(source);
  bmp::BitmapHeader header;
  bmp::ReadFileHeader(cursor, header);
  bmp::ReadBitmapHeader(cursor, header);
  const PixelLayout layout = bmp::Validate(header);
  bmp::ChannelMasks masks = bmp::ReadMasks(cursor, header, layout);
  if (!rules.keepTransparency) masks.alpha = 0;
  bmp::PixelDecoder decoder(layout.bitsPerPixel, bmp::ReadColourTable(cursor, layout), masks);

  const PictureSampling sampling = samplingFor(PictureSize{layout.width, layout.height});
  const AxisSampler& columns = sampling.columns;
  const AxisSampler& rows = sampling.rows;
  TBitmap out(columns.DestLength(), rows.DestLength(), decoder.MissingColour());

  PixelSpan data = LocatePixelData(cursor, fileSize, header.dataOffset, layout);
  if (rules.refuseShort) RefuseShortPixelData(data, fileSize, header, layout);
  if (layout.compression == bmp::kRle8 || layout.compression == bmp::kRle4) {
    ByteCursor pixels(source, data.begin, data.end);
    bmp::DecodeRunLength(pixels, layout, decoder, columns, rows, out);
  } else {
    DecodeUncompressed(source, data, layout, decoder, columns, rows, out);
  }
  if (masks.alpha != 0) KeepAlphaOnlyIfSet(out);
  return out;
}

TBitmap LoadBmpFile(const std::string& path, SampleLimit limit) {
  FileSource source(path);
  return ReadBmp(source, limit);
}

}  // namespace tessaro
