#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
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

// Bytes read through one cached block of a fixed size, so that a picture
// sampled at a few rows and columns costs a few block reads however large
// the file is. A subclass gives the size and the raw read of one block.
class BlockCachedSource : public ByteSource {
 public:
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) final;

 protected:
  // Throws InternalError when `blockSize` is 0.
  explicit BlockCachedSource(std::size_t blockSize);

  // Reads the bytes at [start, start + out.size()), all inside Size(), into
  // `out` and returns how many it read. The size was taken when the file was
  // opened; fewer bytes mean the file shrank or failed while it was read,
  // which ReadAt reports as "Stream read error" rather than as a shorter
  // picture.
  virtual std::size_t ReadBlock(std::uint64_t start, std::span<std::uint8_t> out) = 0;

 private:
  void LoadBlock(std::uint64_t blockStart);

  // Left unset until read into: a source made to read a few bytes does not
  // pay for clearing a whole block.
  std::unique_ptr<std::uint8_t[]> block_;
  std::size_t blockSize_;
  std::uint64_t blockStart_ = 0;
  std::size_t blockLength_ = 0;
  bool blockValid_ = false;
};

// A file on disk, read a small block at a time.
class FileSource final : public BlockCachedSource {
 public:
  // Throws ImageError "Cannot open file PATH" when the file cannot be opened
  // for reading, or is not a regular file (a device or pipe could block or
  // never end).
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::uint64_t Size() const override { return size_; }

 private:
  static constexpr std::size_t kBlockSize = 4096;
  std::size_t ReadBlock(std::uint64_t start, std::span<std::uint8_t> out) override;

#ifdef _WIN32
  std::ifstream stream_;
#else
  // Read by position, so that a block costs one read and no seek.
  int descriptor_ = -1;
#endif
  std::uint64_t size_ = 0;
};

}  // namespace tessaro
