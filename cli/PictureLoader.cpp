#include "PictureLoader.h"

#include <array>
#include <cstdint>

#include "ByteSource.h"
#include "PngReader.h"

namespace tessaro {

TBitmap LoadPicture(const std::string& path, SampleLimit limit) {
  FileSource source(path);
  std::array<std::uint8_t, 8> start{};
  const std::size_t count = source.ReadAt(0, start);
  if (HasPngSignature(std::span(start.data(), count))) return PngReader(limit).Read(source);
  return ReadBmp(source, limit);
}

}  // namespace tessaro
