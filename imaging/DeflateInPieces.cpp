#include "DeflateInPieces.h"

#include <algorithm>

namespace tessaro {
namespace {

// How much of the input deflate is given at a call.
constexpr std::size_t kPieceBytes = 32768;

}  // namespace

Deflated DeflateInPieces(z_stream& stream, std::span<const std::uint8_t> input, int flush, std::vector<std::uint8_t>& out,
                         std::size_t start) {
  const uLong before = stream.total_out;
  const auto written = [&] { return static_cast<std::size_t>(stream.total_out - before); };
  out.resize(std::max(out.size(), start + 64));
  stream.avail_in = 0;
  std::size_t fed = 0;
  for (;;) {
    if (stream.avail_in == 0 && fed < input.size()) {
      const std::size_t piece = std::min(kPieceBytes, input.size() - fed);
      stream.next_in = const_cast<Bytef*>(input.data() + fed);
      stream.avail_in = static_cast<uInt>(piece);
      fed += piece;
    }
    const bool allFed = fed == input.size();
    stream.next_out = out.data() + start + written();
    stream.avail_out = static_cast<uInt>(out.size() - start - written());
    const int status = deflate(&stream, allFed ? flush : Z_NO_FLUSH);
    if (status != Z_OK && status != Z_BUF_ERROR && status != Z_STREAM_END) return {written(), status};
    if (status == Z_STREAM_END || (allFed && flush != Z_FINISH && stream.avail_out > 0)) return {written(), Z_OK};
    if (stream.avail_out == 0) out.resize(start + (out.size() - start) * 2);
  }
}

}  // namespace tessaro
