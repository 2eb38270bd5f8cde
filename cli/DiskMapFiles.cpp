#include "DiskMapFiles.h"

#include <array>

#include "ImageError.h"
#include "TiledLimits.h"
#include "TiledMessages.h"
#include "TiledReading.h"

namespace tessaro {

std::string DiskMapFiles::ReadText(const std::string& path) {
  FileSource source(path);
  return maps::ReadTiledText(source);
}

std::unique_ptr<ByteSource> DiskMapFiles::OpenPicture(const std::string& path) {
  return std::make_unique<FileSource>(path);
}

InputKind KindOfInput(const std::string& path) {
  // Every input is looked at once before the run: only its first bytes are
  // read, enough for a byte order mark, some whitespace and "<tileset". The
  // picture source takes one look, one open and one read for them, and never
  // opens a device or pipe (it could block); like a file that cannot be
  // read, that is left to its conversion to report.
  std::array<std::uint8_t, 64> first{};
  try {
    FileSource source(path);
    const std::size_t read = source.ReadAt(0, first);
    return InputKind{true, tiled::FormOf(std::span(first.data(), read))};
  } catch (const ImageError&) {
    return InputKind{false, std::nullopt};
  }
}

}  // namespace tessaro
