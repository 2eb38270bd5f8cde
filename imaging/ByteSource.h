#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace tessaro {

// Random-access bytes of a picture file. Reads past the end copy only what
// exists; the caller decides whether a short read is an error.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Copies the bytes at [offset, offset + out.size()) that exist into the
  // front of `out` and returns how many that was.
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

// Bytes already in memory (tests, fuzzing, the command-line tool's buffers).
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// A file read through one small cached block, so that a picture sampled at a
// few rows and columns costs a few block reads however large the file is.
class FileSource final : public ByteSource {
 public:
  // Throws ImageError "Cannot open file PATH" when the file cannot be opened
  // for reading, or is not a regular file (a device or pipe could block or
  // never end).
  explicit FileSource(const std::string& path);

  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override;

 private:
  static constexpr std::size_t kBlockSize = 4096;
  void LoadBlock(std::uint64_t blockStart);

  std::ifstream stream_;
  std::uint64_t size_ = 0;
  std::vector<std::uint8_t> block_;
  std::uint64_t blockStart_ = 0;
  std::size_t blockLength_ = 0;
  bool blockValid_ = false;
};

}  // namespace tessaro
