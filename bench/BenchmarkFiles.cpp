/*
 * Builds square BMP files for timing imports. Both writers share one helper for the headers and
 * colour table, which needs the pixel data's size up front: the 24-bit writer computes it, while
 * the RLE8 writer encodes its rows first. A failed write throws.
 */
#include "BenchmarkFiles.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace tessaro::bench {
namespace {

// Low byte first on any host: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFFu);
  Put16(out, value >> 16);
}

std::vector<std::uint8_t> Headers(int side, std::uint16_t bits, std::uint32_t compression, std::uint32_t tableEntries,
                                  std::uint64_t pixelBytes) {
  // 14 bytes of file header, 40 of info header, then 4 per table entry: 256 entries give 1078.
  const std::uint32_t dataOffset = 54 + 4 * tableEntries;
  std::vector<std::uint8_t> out{'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(dataOffset + pixelBytes));
  Put32(out, 0);
  Put32(out, dataOffset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(side));
  Put32(out, static_cast<std::uint32_t>(side));
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, compression);
  Put32(out, compression == 0 ? 0 : static_cast<std::uint32_t>(pixelBytes));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, tableEntries);
  Put32(out, 0);
  // The mask keeps the fourth byte zero; entry 255 would otherwise be 0x010203F9.
  for (std::uint32_t i = 0; i < tableEntries; ++i) Put32(out, (i * 0x010307u) & 0xFFFFFFu);
  return out;
}

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WriteLarge24BitBmp(const std::filesystem::path& path, int side) {
  // Rows are padded to 4 bytes: 33 pixels take 99 bytes, stored as 100.
  const std::uint64_t stride = (static_cast<std::uint64_t>(side) * 24 + 31) / 32 * 4;
  const std::uint64_t pixelBytes = stride * static_cast<std::uint64_t>(side);
  const auto headers = Headers(side, 24, 0, 0, pixelBytes);
  Write(path, headers);
  // Growing the closed file supplies the pixels as zeros, without holding them in memory.
  std::filesystem::resize_file(path, headers.size() + pixelBytes);
}

void WriteRle8Bmp(const std::filesystem::path& path, int side) {
  std::vector<std::uint8_t> pixels;
  for (int row = 0; row < side; ++row) {
    for (int x = 0; x < side; x += 255) {
      // A run's length must fit one byte: a row of 1024 becomes four runs of 255 and one of 4.
      pixels.push_back(static_cast<std::uint8_t>(side - x < 255 ? side - x : 255));
      pixels.push_back(static_cast<std::uint8_t>((row + x / 255) % 256));
    }
    pixels.push_back(0);
    pixels.push_back(0);
  }
  // 0 1 ends the bitmap, as 0 0 ends each row.
  pixels.push_back(0);
  pixels.push_back(1);
  auto bytes = Headers(side, 8, 1, 256, pixels.size());
  bytes.insert(bytes.end(), pixels.begin(), pixels.end());
  Write(path, bytes);
}

}  // namespace tessaro::bench
