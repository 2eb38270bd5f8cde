#pragma once

#include <cstdint>
#include <span>

#include "ByteSource.h"

namespace tessaro {

// Reads a picture file front to back within [position, end). A read that
// would pass the end throws "Stream read error" instead of reading on;
// integers are built little-endian from bytes.
class ByteCursor {
 public:
  ByteCursor(ByteSource& source, std::uint64_t position, std::uint64_t end)
      : source_(&source), position_(position), end_(end) {}
  explicit ByteCursor(ByteSource& source) : ByteCursor(source, 0, source.Size()) {}

  std::uint64_t Position() const { return position_; }
  std::uint64_t Remaining() const { return position_ < end_ ? end_ - position_ : 0; }
  bool AtEnd() const { return Remaining() == 0; }

  void Read(std::span<std::uint8_t> out);
  void Skip(std::uint64_t count);
  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::uint32_t ReadU32();
  std::int32_t ReadI32();

 private:
  ByteSource* source_;
  std::uint64_t position_;
  std::uint64_t end_;
};

}  // namespace tessaro
