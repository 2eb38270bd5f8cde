#include "PictureReader.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "BmpReader.h"
#include "PngReader.h"

namespace tessaro {
namespace {

bool IsPng(ByteSource& source, PictureFormats accepted) {
  if (accepted != PictureFormats::BmpOrPng) return false;
  std::array<std::uint8_t, 8> start{};
  const std::size_t count = source.ReadAt(0, start);
  return HasPngSignature(std::span(start.data(), count));
}

TBitmap Read(ByteSource& source, const SamplingForSize& samplingFor, PictureFormats accepted) {
  if (IsPng(source, accepted)) return PngReader(samplingFor).Read(source);
  return ReadBmp(source, samplingFor);
}

TBitmap Read(ByteSource& source, const LimitForSize& limitFor, PictureFormats accepted) {
  return Read(source, SamplingWithin(limitFor), accepted);
}

SampleLimit FittedLimit(PictureSize size, int side) {
  const auto bound = static_cast<std::uint64_t>(side);
  if (size.width <= bound && size.height <= bound)
    return {static_cast<int>(size.width), static_cast<int>(size.height)};
  const std::uint64_t longer = std::max(size.width, size.height);
  const auto scaled = [&](std::uint64_t length) {
    // length <= longer, so the result is at most `side`.
    return std::max(1, static_cast<int>(static_cast<double>(length) * side / static_cast<double>(longer)));
  };
  return {scaled(size.width), scaled(size.height)};
}

}  // namespace

TBitmap ReadPicture(ByteSource& source, SampleLimit limit, PictureFormats accepted) {
  return Read(source, [limit](PictureSize) { return limit; }, accepted);
}

TBitmap LoadPictureFile(const std::string& path, SampleLimit limit, PictureFormats accepted) {
  FileSource source(path);
  return ReadPicture(source, limit, accepted);
}

TBitmap LoadPictureFileSampled(const std::string& path, const SamplingForSize& samplingFor, PictureFormats accepted) {
  FileSource source(path);
  return Read(source, samplingFor, accepted);
}

FittedPicture LoadFittedPicture(const std::string& path, int side, PictureFormats accepted) {
  FileSource source(path);
  FittedPicture fitted;
  fitted.picture = Read(
      source,
      [&fitted, side](PictureSize size) {
        fitted.size = size;
        return FittedLimit(size, side);
      },
      accepted);
  return fitted;
}

}  // namespace tessaro
