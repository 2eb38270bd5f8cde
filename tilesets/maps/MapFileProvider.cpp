/*
 * Makes the paths by which map, tileset and picture files refer to one another, takes file names
 * apart, and reads a whole text after checking its size.
 */
#include "MapFileProvider.h"

#include <filesystem>
#include <span>

#include "ImageError.h"
#include "TiledLimits.h"
#include "TiledMessages.h"
#include "TiledReading.h"
#include "Utf8Path.h"

namespace tessaro::maps {

// Only the path's lexical operations are used: nothing here asks a file
// system.
std::string ResolvedReference(const std::string& from, const std::string& reference) {
  const std::filesystem::path referred = Utf8Path(reference);
  // On Windows "C:a.png" has a root name without being absolute, and the drive it names stands
  // apart from the referring file's folder.
  if (referred.is_absolute() || referred.has_root_name()) return referred.lexically_normal().generic_string();
  return (Utf8Path(from).parent_path() / referred).lexically_normal().generic_string();
}

std::string FileNameOf(const std::string& path) { return Utf8Path(path).filename().string(); }

std::string StemOf(const std::string& fileName) {
  // "a.b.tsx" gives "a.b", and ".tsx" stays whole.
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

std::string ReadTiledText(ByteSource& source) {
  if (source.Size() > tiled::kMaxTiledFileBytes) throw ImageError(messages::TiledFileTooLarge(tiled::kMaxTiledFileBytes));
  std::string text(static_cast<std::size_t>(source.Size()), '\0');
  const auto bytes = std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
  // A short read is an error, as the rest of the text would be zero bytes.
  if (source.ReadAt(0, bytes) != text.size()) ThrowStreamReadError();
  return text;
}

}  // namespace tessaro::maps
