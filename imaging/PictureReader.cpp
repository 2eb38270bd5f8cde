/*
 * Picks a decoder by a file's first bytes, not its name, and returns the decoded bitmap. The
 * public functions, whether given a source or a path, all end in one Read, which tries PNG first,
 * then turns away known foreign formats, and leaves everything else to the BMP reader. They differ
 * in how the sampling is chosen: a fixed limit, a caller's function of the picture's size, or a
 * fit into a square.
 */
#include "PictureReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "BmpReader.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "PngReader.h"

namespace tessaro {
namespace {

// When PNG is not accepted this is false without a read, so even a real PNG goes on to ReadBmp.
bool IsPng(ByteSource& source, PictureFormats accepted) {
  if (accepted != PictureFormats::BmpOrPng) return false;
  std::array<std::uint8_t, 8> start{};
  const std::size_t count = source.ReadAt(0, start);
  return HasPngSignature(std::span(start.data(), count));
}

// Pictures people keep under a BMP or PNG name by mistake, told by their
// first bytes.
struct OtherFormat {
  std::string_view start;
  std::size_t at;  // where `start` lies in the file
  const char* looksLike;
};
constexpr std::array<OtherFormat, 6> kOtherFormats{{
    {"\xFF\xD8\xFF", 0, "a JPEG picture"},
    {"GIF87a", 0, "a GIF picture"},
    {"GIF89a", 0, "a GIF picture"},
    {"WEBP", 8, "a WebP picture"},  // after "RIFF" and the size
    {"II*\0", 0, "a TIFF picture"},
    {"MM\0*", 0, "a TIFF picture"},
}};

void RefuseOtherFormats(ByteSource& source) {
  // Twelve bytes reach the end of the furthest entry, "WEBP" at 8 to 11; an entry reaching further
  // would never match unless this grows too.
  std::array<std::uint8_t, 12> start{};
  const std::size_t count = source.ReadAt(0, start);
  const std::string_view bytes(reinterpret_cast<const char*>(start.data()), count);
  for (const OtherFormat& format : kOtherFormats)
    if (bytes.size() >= format.at + format.start.size() && bytes.substr(format.at, format.start.size()) == format.start &&
        (format.at == 0 || bytes.starts_with("RIFF")))
      throw ImageError(messages::NotBmpOrPng(format.looksLike));
}

TBitmap Read(ByteSource& source, const SamplingForSize& samplingFor, PictureFormats accepted, const ReadRules& rules) {
  if (IsPng(source, accepted)) return PngReader(samplingFor, rules).Read(source);
  if (accepted == PictureFormats::BmpOrPng) RefuseOtherFormats(source);
  return ReadBmp(source, samplingFor, rules);
}

TBitmap Read(ByteSource& source, const LimitForSize& limitFor, PictureFormats accepted, const ReadRules& rules) {
  return Read(source, SamplingWithin(limitFor), accepted, rules);
}

// A picture already within the square keeps its own size and is never enlarged. Otherwise the
// longer side becomes `side`: 4000x1000 with side 256 gives 256x64.
SampleLimit FittedLimit(PictureSize size, int side) {
  const auto bound = static_cast<std::uint64_t>(side);
  if (size.width <= bound && size.height <= bound)
    return {static_cast<int>(size.width), static_cast<int>(size.height)};
  const std::uint64_t longer = std::max(size.width, size.height);
  // The fraction is cut off, and a very thin picture still keeps one pixel: 10000x10 with side 256
  // gives 0.256 for the height, raised to 1.
  const auto scaled = [&](std::uint64_t length) {
    // length <= longer, so the result is at most `side`.
    return std::max(1, static_cast<int>(static_cast<double>(length) * side / static_cast<double>(longer)));
  };
  return {scaled(size.width), scaled(size.height)};
}

}  // namespace

TBitmap ReadPicture(ByteSource& source, SampleLimit limit, PictureFormats accepted, const ReadRules& rules) {
  return Read(source, [limit](PictureSize) { return limit; }, accepted, rules);
}

TBitmap LoadPictureFile(const std::string& path, SampleLimit limit, PictureFormats accepted,
                        const ReadRules& rules) {
  FileSource source(path);
  return ReadPicture(source, limit, accepted, rules);
}

TBitmap ReadPictureSampled(ByteSource& source, const SamplingForSize& samplingFor, PictureFormats accepted,
                           const ReadRules& rules) {
  return Read(source, samplingFor, accepted, rules);
}

FittedPicture LoadFittedPicture(const std::string& path, int side, PictureFormats accepted) {
  FileSource source(path);
  FittedPicture fitted;
  fitted.picture = Read(
      source,
      [&fitted, side](PictureSize size) {
        // Read returns only the bitmap, so the full size is kept here, as the limit is asked for.
        fitted.size = size;
        return FittedLimit(size, side);
      },
      accepted, ReadRules{});
  return fitted;
}

}  // namespace tessaro
