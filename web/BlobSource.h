#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ByteSource.h"

namespace tessaro {

// The bytes of the file the page's worker is converting. The worker holds
// the browser's File object; each block read here is one Blob.slice read
// with FileReaderSync, so a picture sampled at a few rows costs a few blocks
// however large the file is, and the rest of it is never read.
class BlobSource final : public BlockCachedSource {
 public:
  explicit BlobSource(std::uint64_t size) : BlockCachedSource(kBlockSize), size_(size) {}

  std::uint64_t Size() const override { return size_; }

 private:
  // One row of a 16384-pixel-wide 24-bit picture fits a block, so a sampled
  // row costs at most two slices.
  static constexpr std::size_t kBlockSize = std::size_t{64} << 10;
  std::size_t ReadBlock(std::uint64_t start, std::span<std::uint8_t> out) override;

  std::uint64_t size_;
};

}  // namespace tessaro
