#include "LayerCompression.h"

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <climits>
#include <memory>

#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "TiledMessages.h"

namespace tessaro::tiled {
namespace {

[[noreturn]] void Refuse(const std::string& layer, const std::string& detail) {
  throw ImageError(messages::BrokenLayerData(layer, detail));
}

// zlib counts its buffers in uInt; a layer's data never comes near that, as
// the files and the cells are bounded far below it.
uInt LengthForZlib(std::size_t length) {
  if (length > UINT_MAX) throw InternalError(messages::kLayerTooLargeForCodec);
  return static_cast<uInt>(length);
}

class Inflation {
 public:
  explicit Inflation(bool gzip) {
    // 16 more window bits take a gzip header and trailer instead of zlib's.
    if (inflateInit2(&stream_, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) throw ImageError(messages::kOutOfMemory);
  }
  ~Inflation() { inflateEnd(&stream_); }
  Inflation(const Inflation&) = delete;
  Inflation& operator=(const Inflation&) = delete;

  z_stream& Stream() { return stream_; }

 private:
  z_stream stream_{};
};

void InflateExactly(std::span<const std::uint8_t> compressed, bool gzip, std::span<std::uint8_t> bytes,
                    const std::string& layer) {
  const std::size_t size = bytes.size();
  Inflation inflation(gzip);
  z_stream& stream = inflation.Stream();
  // zlib reads its input through a pointer to non-const bytes but never
  // writes to it.
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = LengthForZlib(compressed.size());
  stream.next_out = bytes.data();
  stream.avail_out = LengthForZlib(size);
  // Once the buffer is full, one byte more is asked for: a stream that
  // gives it holds more than declared, and is given no more room.
  std::uint8_t probe = 0;
  bool probing = false;
  for (;;) {
    if (stream.avail_out == 0) {
      if (probing) Refuse(layer, messages::DecompressesToMore(size));
      probing = true;
      stream.next_out = &probe;
      stream.avail_out = 1;
    }
    const int status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_STREAM_END) break;
    if (status == Z_MEM_ERROR) throw ImageError(messages::kOutOfMemory);
    // No progress with room to write: the input ran out before the end.
    if (status == Z_BUF_ERROR && stream.avail_in == 0) Refuse(layer, messages::kCompressedDataEndsEarly);
    if (status != Z_OK) Refuse(layer, messages::kCompressedDataDamaged);
  }
  if (probing && stream.avail_out == 0) Refuse(layer, messages::DecompressesToMore(size));
  const std::size_t written = probing ? size : size - stream.avail_out;
  if (written != size) Refuse(layer, messages::DecompressesToFewer(written, size));
}

void ZstdExactly(std::span<const std::uint8_t> compressed, std::span<std::uint8_t> bytes, const std::string& layer) {
  const std::size_t size = bytes.size();
  const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
  if (!context) throw ImageError(messages::kOutOfMemory);
  // Decompressed in one call straight into the buffer, which then serves as
  // the window: no window of the size a frame asks for is allocated, and a
  // frame that holds more stops at the buffer's end.
  const std::size_t result =
      ZSTD_decompressDCtx(context.get(), bytes.data(), bytes.size(), compressed.data(), compressed.size());
  if (ZSTD_isError(result) != 0) {
    switch (ZSTD_getErrorCode(result)) {
      case ZSTD_error_dstSize_tooSmall: Refuse(layer, messages::DecompressesToMore(size));
      case ZSTD_error_memory_allocation: throw ImageError(messages::kOutOfMemory);
      case ZSTD_error_srcSize_wrong: Refuse(layer, messages::kCompressedDataEndsEarly);
      default: Refuse(layer, messages::kCompressedDataDamaged);
    }
  }
  if (result != size) Refuse(layer, messages::DecompressesToFewer(result, size));
}

std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes, bool gzip, int level) {
  if (level < Z_DEFAULT_COMPRESSION || level > Z_BEST_COMPRESSION) level = Z_DEFAULT_COMPRESSION;
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw ImageError(messages::kOutOfMemory);
  std::vector<std::uint8_t> compressed(deflateBound(&stream, LengthForZlib(bytes.size())));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = LengthForZlib(bytes.size());
  stream.next_out = compressed.data();
  stream.avail_out = LengthForZlib(compressed.size());
  // The buffer holds deflateBound's worst case, so one call finishes.
  const int status = deflate(&stream, Z_FINISH);
  compressed.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw ImageError(messages::kOutOfMemory);
  return compressed;
}

std::vector<std::uint8_t> ZstdCompress(std::span<const std::uint8_t> bytes, int level) {
  if (level < 1 || level > ZSTD_maxCLevel()) level = ZSTD_CLEVEL_DEFAULT;
  std::vector<std::uint8_t> compressed(ZSTD_compressBound(bytes.size()));
  const std::size_t result = ZSTD_compress(compressed.data(), compressed.size(), bytes.data(), bytes.size(), level);
  if (ZSTD_isError(result) != 0) throw ImageError(messages::kOutOfMemory);
  compressed.resize(result);
  return compressed;
}

}  // namespace

void DecompressInto(std::span<const std::uint8_t> compressed, LayerCompression compression, std::span<std::uint8_t> bytes,
                    const std::string& layer) {
  switch (compression) {
    case LayerCompression::Zlib: return InflateExactly(compressed, false, bytes, layer);
    case LayerCompression::Gzip: return InflateExactly(compressed, true, bytes, layer);
    case LayerCompression::Zstd: return ZstdExactly(compressed, bytes, layer);
    case LayerCompression::None: break;
  }
  throw InternalError(messages::kNothingToDecompress);
}

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes, LayerCompression compression, int level) {
  switch (compression) {
    case LayerCompression::Zlib: return Deflate(bytes, false, level);
    case LayerCompression::Gzip: return Deflate(bytes, true, level);
    case LayerCompression::Zstd: return ZstdCompress(bytes, level);
    case LayerCompression::None: break;
  }
  return {bytes.begin(), bytes.end()};
}

}  // namespace tessaro::tiled
