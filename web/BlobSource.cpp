#include "BlobSource.h"

#include <emscripten/emscripten.h>

namespace tessaro {
namespace {

// Copies the file's bytes [begin, begin + length) to `out` through the
// worker's readFileSlice(begin, end); the count copied, or -1 when the
// browser could not read the file (it was changed or removed meanwhile).
// Offsets travel as doubles: exact for every file size below 2^53 bytes.
EM_JS(double, ReadFileSlice, (double begin, std::uint8_t* out, double length), {
  const bytes = Module["readFileSlice"](begin, begin + length);
  if (!bytes) return -1;
  HEAPU8.set(bytes, out);
  return bytes.length;
});

}  // namespace

// A slice the browser could not read counts as none read: the cache then
// reports it as a read error.
std::size_t BlobSource::ReadBlock(std::uint64_t start, std::span<std::uint8_t> out) {
  const double copied = ReadFileSlice(static_cast<double>(start), out.data(), static_cast<double>(out.size()));
  return copied < 0 ? 0 : static_cast<std::size_t>(copied);
}

}  // namespace tessaro
