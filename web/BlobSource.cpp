#include "BlobSource.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace tessaro {
namespace {

// Sizes and offsets travel as doubles: exact for every file size below 2^53
// bytes, which a File's size always is.
constexpr double kLargestExactSize = 9007199254740992.0;

// The size of chosen file `file`, through the worker's fileSize(file).
EM_JS(double, FileSize, (double file), { return Module["fileSize"](file); });

// Copies the file's bytes [begin, begin + length) to `out` through the
// worker's readFileSlice(file, begin, end); the count copied, or -1 when
// the browser could not read the file (it was changed or removed
// meanwhile).
EM_JS(double, ReadFileSlice, (double file, double begin, std::uint8_t* out, double length), {
  const bytes = Module["readFileSlice"](file, begin, begin + length);
  if (!bytes) return -1;
  HEAPU8.set(bytes, out);
  return bytes.length;
});

std::uint64_t SizeOf(std::size_t file) {
  const double size = FileSize(static_cast<double>(file));
  const bool exact = size >= 0 && size < kLargestExactSize && std::floor(size) == size;
  return exact ? static_cast<std::uint64_t>(size) : 0;
}

}  // namespace

BlobSource::BlobSource(std::size_t file) : BlockCachedSource(kBlockSize), file_(file), size_(SizeOf(file)) {}

// A slice the browser could not read counts as none read: the cache then
// reports it as a read error.
std::size_t BlobSource::ReadBlock(std::uint64_t start, std::span<std::uint8_t> out) {
  const double copied =
      ReadFileSlice(static_cast<double>(file_), static_cast<double>(start), out.data(), static_cast<double>(out.size()));
  return copied < 0 ? 0 : static_cast<std::size_t>(copied);
}

}  // namespace tessaro
