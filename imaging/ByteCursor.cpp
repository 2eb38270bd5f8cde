/*
 * Sequential little-endian reads over a byte source, where every integer goes through Read and a
 * failed call leaves the position unmoved.
 */
#include "ByteCursor.h"

#include <array>

#include "ImageError.h"

namespace tessaro {

void ByteCursor::Read(std::span<std::uint8_t> out) {
  if (Remaining() < out.size()) ThrowStreamReadError();
  if (source_->ReadAt(position_, out) != out.size()) ThrowStreamReadError();
  position_ += out.size();
}

void ByteCursor::Skip(std::uint64_t count) {
  // Comparing with what remains, not adding first, keeps a huge count from wrapping position_.
  if (Remaining() < count) ThrowStreamReadError();
  position_ += count;
}

std::uint8_t ByteCursor::ReadU8() {
  std::array<std::uint8_t, 1> bytes{};
  Read(bytes);
  return bytes[0];
}

std::uint16_t ByteCursor::ReadU16() {
  std::array<std::uint8_t, 2> bytes{};
  Read(bytes);
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t ByteCursor::ReadU32() {
  std::array<std::uint8_t, 4> bytes{};
  Read(bytes);
  // Widened before shifting: a promoted int would overflow at 24 bits for bytes from 0x80 up.
  return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
         (std::uint32_t{bytes[3]} << 24);
}

// Bytes FF FF FF FF give -1.
std::int32_t ByteCursor::ReadI32() { return static_cast<std::int32_t>(ReadU32()); }

}  // namespace tessaro
