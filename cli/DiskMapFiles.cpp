#include "DiskMapFiles.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "ImageError.h"
#include "MapLimits.h"
#include "MapReading.h"
#include "Messages.h"
#include "Utf8Path.h"

namespace tessaro {

std::string DiskMapFiles::ReadText(const std::string& path) {
  FileSource source(path);
  if (source.Size() > maps::kMaxTiledFileBytes) throw ImageError(messages::TiledFileTooLarge(maps::kMaxTiledFileBytes));
  std::string text(static_cast<std::size_t>(source.Size()), '\0');
  const auto bytes = std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
  if (source.ReadAt(0, bytes) != text.size()) ThrowStreamReadError();
  return text;
}

std::unique_ptr<ByteSource> DiskMapFiles::OpenPicture(const std::string& path) {
  return std::make_unique<FileSource>(path);
}

InputKind KindOfInput(const std::string& path) {
  // Every input is looked at once before the run: only its first bytes are
  // read, enough for a byte order mark, some whitespace and "<tileset". A
  // device or pipe is never opened (it could block); like a file that cannot
  // be read, it is left to its conversion to report.
  std::error_code error;
  if (!std::filesystem::is_regular_file(Utf8Path(path), error)) return InputKind{false, std::nullopt};
  std::ifstream file(Utf8Path(path), std::ios::binary);
  std::array<char, 64> first{};
  file.read(first.data(), first.size());
  if (file.bad() || (!file && !file.eof())) return InputKind{false, std::nullopt};
  const auto read = static_cast<std::size_t>(file.gcount());
  return InputKind{true, maps::TiledFormOf(std::span(reinterpret_cast<const std::uint8_t*>(first.data()), read))};
}

}  // namespace tessaro
