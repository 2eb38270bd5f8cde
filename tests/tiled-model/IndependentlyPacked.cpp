/*
 * Packs a whole buffer in one step: the output vector is sized to the codec's worst case, filled,
 * then cut to the length written.
 */
#include "IndependentlyPacked.h"

#include <zlib.h>
#include <zstd.h>

namespace tessaro::testing {

std::vector<std::uint8_t> Packed(const std::vector<std::uint8_t>& bytes, tiled::LayerCompression compression) {
  if (compression == tiled::LayerCompression::Zstd) {
    std::vector<std::uint8_t> packed(ZSTD_compressBound(bytes.size()));
    packed.resize(ZSTD_compress(packed.data(), packed.size(), bytes.data(), bytes.size(), 3));
    return packed;
  }
  z_stream stream{};
  // Window bits of 15 give the zlib wrapper; 31 is 15 + 16, which makes zlib write a gzip header
  // and trailer instead.
  deflateInit2(&stream, 9, Z_DEFLATED, compression == tiled::LayerCompression::Gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> packed(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

}  // namespace tessaro::testing
