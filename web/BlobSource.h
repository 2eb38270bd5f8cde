#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ByteSource.h"

namespace tessaro {

// The bytes of one of the files the page's worker holds, by its index among
// the chosen files. Each block read here is one Blob.slice read with
// FileReaderSync, so a picture sampled at a few rows costs a few blocks
// however large the file is, and the rest of it is never read.
class BlobSource final : public BlockCachedSource {
 public:
  explicit BlobSource(std::size_t file);

  std::uint64_t Size() const override { return size_; }

 private:
  // One row of a 16384-pixel-wide 24-bit picture fits a block, so a sampled
  // row costs at most two slices.
  static constexpr std::size_t kBlockSize = std::size_t{64} << 10;
  std::size_t ReadBlock(std::uint64_t start, std::span<std::uint8_t> out) override;

  std::size_t file_;
  std::uint64_t size_;
};

}  // namespace tessaro
