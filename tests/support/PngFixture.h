#pragma once

// Builds PNG files in memory for the tests, chunk by chunk, so that every
// colour type, interlacing and broken file can be made in a line or two.
// Independent of the product's PNG writer: rows are filtered with "none" and
// compressed with zlib directly.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Bitmap.h"

namespace tessaro::testing {

using Bytes = std::vector<std::uint8_t>;

// One chunk: length, type, data, CRC (or `crc` when given, to break it).
Bytes PngChunk(const std::string& type, const Bytes& data, const std::uint32_t* crc = nullptr);

// The 13 bytes of an IHDR chunk's data.
Bytes IhdrData(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colourType,
               bool interlaced = false);

// Signature followed by the chunks.
Bytes PngFile(const std::vector<Bytes>& chunks);

// The samples of one pixel as stored (for 16-bit depths, big-endian pairs;
// below 8 bits, one value per pixel that is packed by the builder).
using PixelSamples = std::function<Bytes(std::uint32_t x, std::uint32_t y)>;

struct PngImage {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  std::uint8_t bitDepth = 8;
  std::uint8_t colourType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  bool interlaced = false;
  Bytes palette;       // PLTE data, 3 bytes an entry
  Bytes transparency;  // tRNS data
  PixelSamples samples;
};

// The filtered, uncompressed image data: each (pass and) row a filter byte 0
// and its packed samples.
Bytes RawImageData(const PngImage& image);

// A complete PNG file of the image, with its IDAT split into chunks of at
// most `idatChunkSize` bytes.
Bytes BuildPng(const PngImage& image, std::size_t idatChunkSize = 65536);

// An 8-bit RGB PNG of `picture`.
Bytes PngOf(const TBitmap& picture, bool interlaced = false);

// An 8-bit RGBA PNG of `picture`, each pixel with its own alpha.
Bytes RgbaPngOf(const TBitmap& picture);

// zlib compression of `raw` at the given level.
Bytes Deflate(const Bytes& raw, int level = 6);

}  // namespace tessaro::testing
