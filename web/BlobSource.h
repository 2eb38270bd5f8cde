#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ByteSource.h"

namespace tessaro {

// The bytes of the file the page's worker is converting. The worker holds
// the browser's File object; each block read here is one Blob.slice read
// with FileReaderSync, so a picture sampled at a few rows costs a few blocks
// however large the file is, and the rest of it is never read.
class BlobSource final : public ByteSource {
 public:
  explicit BlobSource(std::uint64_t size) : size_(size), block_(kBlockSize) {}

  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override;

 private:
  // One row of a 16384-pixel-wide 24-bit picture fits a block, so a sampled
  // row costs at most two slices.
  static constexpr std::size_t kBlockSize = std::size_t{64} << 10;
  void LoadBlock(std::uint64_t blockStart);

  std::uint64_t size_;
  std::vector<std::uint8_t> block_;
  std::uint64_t blockStart_ = 0;
  std::size_t blockLength_ = 0;
  bool blockValid_ = false;
};

}  // namespace tessaro
