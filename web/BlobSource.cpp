#include "BlobSource.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>

#include "ImageError.h"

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

void BlobSource::LoadBlock(std::uint64_t blockStart) {
  blockValid_ = false;
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, size_ - blockStart));
  const double copied =
      ReadFileSlice(static_cast<double>(blockStart), block_.data(), static_cast<double>(wanted));
  // The size was taken when the file was chosen; a file that shrinks or
  // fails while it is read is a read error, not a shorter picture.
  if (copied != static_cast<double>(wanted)) ThrowStreamReadError();
  blockStart_ = blockStart;
  blockLength_ = wanted;
  blockValid_ = true;
}

std::size_t BlobSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t copied = 0;
  while (copied < out.size() && offset < size_) {
    if (!blockValid_ || offset < blockStart_ || offset - blockStart_ >= blockLength_)
      LoadBlock(offset - offset % kBlockSize);
    const auto inBlock = static_cast<std::size_t>(offset - blockStart_);
    const std::size_t count = std::min(blockLength_ - inBlock, out.size() - copied);
    std::memcpy(out.data() + copied, block_.data() + inBlock, count);
    copied += count;
    offset += count;
  }
  return copied;
}

}  // namespace tessaro
