#include "PngFixture.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tessaro::testing {
namespace {

void PutU32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

int ChannelsOf(std::uint8_t colourType) {
  switch (colourType) {
    case 0: case 3: return 1;
    case 4: return 2;
    case 2: return 3;
    case 6: return 4;
    default: throw std::invalid_argument("colour type");
  }
}

// Appends one row of the pixels at x = firstX, firstX + stepX, ... packed at
// the image's depth, after its filter byte.
void AppendRow(Bytes& out, const PngImage& image, std::uint32_t y, std::uint32_t firstX, std::uint32_t stepX) {
  out.push_back(0);
  if (image.bitDepth >= 8) {
    for (std::uint32_t x = firstX; x < image.width; x += stepX) {
      const Bytes samples = image.samples(x, y);
      out.insert(out.end(), samples.begin(), samples.end());
    }
    return;
  }
  int used = 0;
  std::uint8_t byte = 0;
  for (std::uint32_t x = firstX; x < image.width; x += stepX) {
    byte = static_cast<std::uint8_t>(byte | (image.samples(x, y).at(0) << (8 - image.bitDepth - used)));
    used += image.bitDepth;
    if (used == 8) {
      out.push_back(byte);
      byte = 0;
      used = 0;
    }
  }
  if (used != 0) out.push_back(byte);
}

struct Pass {
  std::uint32_t firstX, firstY, stepX, stepY;
};
constexpr std::array<Pass, 7> kAdam7{
    {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};

}  // namespace

Bytes PngChunk(const std::string& type, const Bytes& data, const std::uint32_t* crc) {
  Bytes out;
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // zlib's crc32 given no buffer returns its initial value, not the running
  // checksum, so an empty chunk (IEND) adds nothing to the type's checksum.
  auto computed = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4));
  if (!data.empty()) computed = static_cast<std::uint32_t>(crc32(computed, data.data(), static_cast<uInt>(data.size())));
  PutU32(out, crc ? *crc : computed);
  return out;
}

Bytes IhdrData(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colourType,
               bool interlaced) {
  Bytes data;
  PutU32(data, width);
  PutU32(data, height);
  data.insert(data.end(), {bitDepth, colourType, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
  return data;
}

Bytes PngFile(const std::vector<Bytes>& chunks) {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Bytes& chunk : chunks) out.insert(out.end(), chunk.begin(), chunk.end());
  return out;
}

Bytes RawImageData(const PngImage& image) {
  (void)ChannelsOf(image.colourType);
  Bytes raw;
  if (!image.interlaced) {
    for (std::uint32_t y = 0; y < image.height; ++y) AppendRow(raw, image, y, 0, 1);
    return raw;
  }
  // Passes with no pixels have no rows at all, not even filter bytes.
  for (const Pass& pass : kAdam7) {
    if (pass.firstX >= image.width) continue;
    for (std::uint32_t y = pass.firstY; y < image.height; y += pass.stepY) AppendRow(raw, image, y, pass.firstX, pass.stepX);
  }
  return raw;
}

Bytes PngOf(const TBitmap& picture, bool interlaced) {
  PngImage image;
  image.width = static_cast<std::uint32_t>(picture.Width());
  image.height = static_cast<std::uint32_t>(picture.Height());
  image.interlaced = interlaced;
  image.samples = [&picture](std::uint32_t x, std::uint32_t y) {
    const TColor c = picture.Pixel(static_cast<int>(x), static_cast<int>(y));
    return Bytes{RedOf(c), GreenOf(c), BlueOf(c)};
  };
  return BuildPng(image);
}

Bytes RgbaPngOf(const TBitmap& picture) {
  PngImage image;
  image.width = static_cast<std::uint32_t>(picture.Width());
  image.height = static_cast<std::uint32_t>(picture.Height());
  image.colourType = 6;
  image.samples = [&picture](std::uint32_t x, std::uint32_t y) {
    const TColor c = picture.Pixel(static_cast<int>(x), static_cast<int>(y));
    return Bytes{RedOf(c), GreenOf(c), BlueOf(c), AlphaOf(c)};
  };
  return BuildPng(image);
}

Bytes Deflate(const Bytes& raw, int level) {
  uLongf length = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(length);
  if (compress2(out.data(), &length, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK)
    throw std::runtime_error("zlib compress failed");
  out.resize(length);
  return out;
}

Bytes BuildPng(const PngImage& image, std::size_t idatChunkSize) {
  std::vector<Bytes> chunks{PngChunk("IHDR", IhdrData(image.width, image.height, image.bitDepth, image.colourType,
                                                      image.interlaced))};
  if (!image.palette.empty()) chunks.push_back(PngChunk("PLTE", image.palette));
  if (!image.transparency.empty()) chunks.push_back(PngChunk("tRNS", image.transparency));
  const Bytes compressed = Deflate(RawImageData(image));
  for (std::size_t at = 0; at < compressed.size(); at += idatChunkSize) {
    const std::size_t end = std::min(compressed.size(), at + idatChunkSize);
    chunks.push_back(PngChunk("IDAT", Bytes(compressed.begin() + static_cast<std::ptrdiff_t>(at),
                                            compressed.begin() + static_cast<std::ptrdiff_t>(end))));
  }
  chunks.push_back(PngChunk("IEND", {}));
  return PngFile(chunks);
}

}  // namespace tessaro::testing
