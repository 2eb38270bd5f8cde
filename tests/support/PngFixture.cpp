#include "PngFixture.h"

#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace tessaro::testing {
namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kChunkFraming = 12;  // length, type and CRC around the data

void PutU32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t U32At(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
         std::uint32_t{bytes[at + 3]};
}

std::uint16_t U16At(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes.at(at) << 8 | bytes.at(at + 1));
}

// A fixture that cannot be made is a mistake in the test, not in the product.
void Check(int status, const char* step) {
  if (status != 0) throw std::runtime_error(std::string("libspng could not ") + step + ": " + spng_strerror(status));
}

struct ContextDeleter {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// One pixel row of `image`, packed at its depth: whole bytes, sub-byte
// samples from the high bit, the last byte's unused bits zero.
void AppendRow(Bytes& out, const PngImage& image, std::uint32_t y) {
  if (image.bitDepth >= 8) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const Bytes samples = image.samples(x, y);
      out.insert(out.end(), samples.begin(), samples.end());
    }
    return;
  }
  int used = 0;
  std::uint8_t byte = 0;
  for (std::uint32_t x = 0; x < image.width; ++x) {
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

void SetPalette(spng_ctx* context, const Bytes& palette) {
  spng_plte plte{};
  if (palette.size() > 3 * std::size(plte.entries)) throw std::invalid_argument("more than 256 palette entries");
  plte.n_entries = static_cast<std::uint32_t>(palette.size() / 3);
  for (std::uint32_t i = 0; i < plte.n_entries; ++i)
    plte.entries[i] = spng_plte_entry{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], 255};
  Check(spng_set_plte(context, &plte), "take the palette");
}

// The tRNS chunk's data as the library takes it: an alpha per palette entry,
// or the one grey or RGB colour that is clear, as 16-bit values.
void SetTransparency(spng_ctx* context, std::uint8_t colourType, const Bytes& data) {
  spng_trns trns{};
  if (colourType == SPNG_COLOR_TYPE_INDEXED) {
    if (data.size() > std::size(trns.type3_alpha)) throw std::invalid_argument("more than 256 alpha entries");
    trns.n_type3_entries = static_cast<std::uint32_t>(data.size());
    std::copy(data.begin(), data.end(), trns.type3_alpha);
  } else if (colourType == SPNG_COLOR_TYPE_GRAYSCALE) {
    trns.gray = U16At(data, 0);
  } else {
    trns.red = U16At(data, 0);
    trns.green = U16At(data, 2);
    trns.blue = U16At(data, 4);
  }
  Check(spng_set_trns(context, &trns), "take the transparency");
}

Bytes Encode(const PngImage& image, const Bytes& rows, bool quick) {
  const std::unique_ptr<spng_ctx, ContextDeleter> owned(spng_ctx_new(SPNG_CTX_ENCODER));
  spng_ctx* context = owned.get();
  if (!context) throw std::runtime_error("libspng could not make an encoder");
  Check(spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1), "encode to memory");
  if (quick) {
    Check(spng_set_option(context, SPNG_IMG_COMPRESSION_LEVEL, 1), "set the compression level");
    Check(spng_set_option(context, SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING), "turn filtering off");
  }
  spng_ihdr header{image.width, image.height, image.bitDepth, image.colourType, 0, 0,
                   static_cast<std::uint8_t>(image.interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE)};
  Check(spng_set_ihdr(context, &header), "take the header");
  if (!image.palette.empty()) SetPalette(context, image.palette);
  if (!image.transparency.empty()) SetTransparency(context, image.colourType, image.transparency);
  // Samples as the file stores them, 16-bit ones big-endian.
  Check(spng_encode_image(context, rows.data(), rows.size(), SPNG_FMT_RAW, SPNG_ENCODE_FINALIZE), "encode");
  std::size_t size = 0;
  int status = 0;
  const std::unique_ptr<void, decltype(&std::free)> buffer(spng_get_png_buffer(context, &size, &status), &std::free);
  Check(status, "hand over the file");
  const auto* bytes = static_cast<const std::uint8_t*>(buffer.get());
  return Bytes(bytes, bytes + size);
}

// The same file with its image data in chunks of at most `chunkSize` bytes.
Bytes WithImageChunksOf(const Bytes& file, std::size_t chunkSize) {
  const std::vector<Bytes> chunks = ChunksOf(file);
  const Bytes data = ImageData(file);
  std::vector<Bytes> out;
  bool written = false;
  for (const Bytes& chunk : chunks) {
    if (ChunkType(chunk) != "IDAT") {
      out.push_back(chunk);
      continue;
    }
    if (written) continue;
    written = true;
    for (std::size_t at = 0; at < data.size(); at += chunkSize) {
      const auto begin = data.begin() + static_cast<std::ptrdiff_t>(at);
      out.push_back(PngChunk("IDAT", Bytes(begin, begin + static_cast<std::ptrdiff_t>(std::min(chunkSize, data.size() - at)))));
    }
  }
  return PngFile(out);
}

}  // namespace

Bytes BuildPng(const PngImage& image, std::size_t idatChunkSize) {
  Bytes rows;
  for (std::uint32_t y = 0; y < image.height; ++y) AppendRow(rows, image, y);
  const Bytes file = Encode(image, rows, false);
  for (const Bytes& chunk : ChunksOf(file))
    if (ChunkType(chunk) == "IDAT" && chunk.size() - kChunkFraming > idatChunkSize)
      return WithImageChunksOf(file, idatChunkSize);
  return file;
}

Bytes EncodePackedRows(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colourType,
                       const Bytes& rows, bool quick) {
  PngImage image;
  image.width = width;
  image.height = height;
  image.bitDepth = bitDepth;
  image.colourType = colourType;
  return Encode(image, rows, quick);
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
  image.colourType = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  image.samples = [&picture](std::uint32_t x, std::uint32_t y) {
    const TColor c = picture.Pixel(static_cast<int>(x), static_cast<int>(y));
    return Bytes{RedOf(c), GreenOf(c), BlueOf(c), AlphaOf(c)};
  };
  return BuildPng(image);
}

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

std::vector<Bytes> ChunksOf(const Bytes& file) {
  std::vector<Bytes> chunks;
  std::size_t at = kSignatureSize;
  while (file.size() >= at && file.size() - at >= kChunkFraming) {
    const std::uint32_t length = U32At(file, at);
    if (file.size() - at - kChunkFraming < length) break;
    const auto begin = file.begin() + static_cast<std::ptrdiff_t>(at);
    chunks.emplace_back(begin, begin + static_cast<std::ptrdiff_t>(kChunkFraming + length));
    at += kChunkFraming + length;
  }
  return chunks;
}

std::string ChunkType(const Bytes& chunk) { return std::string(chunk.begin() + 4, chunk.begin() + 8); }

Bytes ChunkData(const Bytes& chunk) { return Bytes(chunk.begin() + 8, chunk.end() - 4); }

Bytes ChunkOf(const Bytes& file, const std::string& type) {
  for (const Bytes& chunk : ChunksOf(file))
    if (ChunkType(chunk) == type) return chunk;
  throw std::invalid_argument("the file has no " + type + " chunk");
}

Bytes ImageData(const Bytes& file) {
  Bytes data;
  for (const Bytes& chunk : ChunksOf(file))
    if (ChunkType(chunk) == "IDAT") {
      const Bytes part = ChunkData(chunk);
      data.insert(data.end(), part.begin(), part.end());
    }
  return data;
}

Bytes Deflate(const Bytes& raw, int level) {
  uLongf length = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(length);
  if (compress2(out.data(), &length, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK)
    throw std::runtime_error("zlib compress failed");
  out.resize(length);
  return out;
}

}  // namespace tessaro::testing
