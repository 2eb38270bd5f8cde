#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessaro {

// What DeflateInPieces wrote: how many bytes, or zlib's code when it
// refused.
struct Deflated {
  std::size_t size = 0;
  int refusal = Z_OK;
};

// Deflates `input` through `stream` (reset, and primed if it is to be, by
// the caller) into `out` from byte `start` on, growing `out` as it needs,
// and ends with `flush`: Z_FINISH, or Z_SYNC_FLUSH to end on a byte
// boundary. The input goes in a piece at a time, which gives the same bytes
// as all at once: a WebAssembly engine that compiles deflate's loops
// optimised while they run takes that code up at the next piece, where one
// call for the whole input would run to its end in the code it started
// with.
Deflated DeflateInPieces(z_stream& stream, std::span<const std::uint8_t> input, int flush, std::vector<std::uint8_t>& out,
                         std::size_t start);

}  // namespace tessaro
