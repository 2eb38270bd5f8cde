#pragma once

// PNG files for the tests. Sound pictures of every colour type, bit depth and
// interlacing are encoded by libspng's encoder, a maintained library apart
// from the product's own writers. Files no library writes (a wrong checksum,
// cut or garbled image data, chunks too large, a header the format forbids)
// are made from chunks by hand, preferably by breaking one part of a file
// the library made.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Bitmap.h"

namespace tessaro::testing {

using Bytes = std::vector<std::uint8_t>;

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
  Bytes transparency;  // tRNS data, as the chunk stores it
  PixelSamples samples;
};

// The image encoded by libspng, its image data split into chunks of at most
// `idatChunkSize` bytes (the encoder writes larger ones; splitting them
// again is a change of framing only, every checksum recomputed).
Bytes BuildPng(const PngImage& image, std::size_t idatChunkSize = 65536);

// Rows already packed as the format stores them (samples below 8 bits
// packed from the high bit, 16-bit samples big-endian, each row whole bytes,
// no filter bytes), encoded by libspng, for pictures too large to give pixel
// by pixel; `quick` compresses at level 1 without filtering.
Bytes EncodePackedRows(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colourType,
                       const Bytes& rows, bool quick = false);

// An 8-bit RGB PNG of `picture`.
Bytes PngOf(const TBitmap& picture, bool interlaced = false);

// An 8-bit RGBA PNG of `picture`, each pixel with its own alpha.
Bytes RgbaPngOf(const TBitmap& picture);

// Chunks, for the files that must be damaged on purpose.

// One chunk: length, type, data, CRC (or `crc` when given, to break it).
Bytes PngChunk(const std::string& type, const Bytes& data, const std::uint32_t* crc = nullptr);

// The 13 bytes of an IHDR chunk's data.
Bytes IhdrData(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colourType,
               bool interlaced = false);

// Signature followed by the chunks.
Bytes PngFile(const std::vector<Bytes>& chunks);

// The whole chunks of a PNG file after its signature, in order; bytes after
// the last whole chunk are left out.
std::vector<Bytes> ChunksOf(const Bytes& file);

// The type and the data of one whole chunk.
std::string ChunkType(const Bytes& chunk);
Bytes ChunkData(const Bytes& chunk);

// The first whole chunk of `type` in a file; throws when there is none.
Bytes ChunkOf(const Bytes& file, const std::string& type);

// The data of every image chunk of a file, joined: its compressed stream.
Bytes ImageData(const Bytes& file);

// zlib compression of `raw` at the given level.
Bytes Deflate(const Bytes& raw, int level = 6);

}  // namespace tessaro::testing
