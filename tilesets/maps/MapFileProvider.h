#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace tessaro::maps {

// The files a map conversion reads, by the paths it names them with: the
// inputs as given, and the files they refer to as ResolvedReference makes
// their paths. A front end gives them as it has them (the tool from the
// disk, the page from the files the user chose), so the conversion itself
// never touches a file system.
class MapFileProvider {
 public:
  virtual ~MapFileProvider() = default;
  // A map's or tileset's whole text. Throws ImageError "Cannot open file
  // PATH" (with the system's reason where there is one) when it cannot be
  // read, and when it is larger than tiled::kMaxTiledFileBytes.
  virtual std::string ReadText(const std::string& path) = 0;
  // A tileset's picture, read as pictures are. Throws as ReadText does.
  // Asked once when the tileset is converted and again by its atlas's
  // writer, which may run beside other writers: on several threads at once
  // where the front end writes files so (the tool).
  virtual std::unique_ptr<ByteSource> OpenPicture(const std::string& path) = 0;
};

// The path of the file `reference` names in the file at `from`: a relative
// reference (as the editor writes them, with "/") is relative to that
// file's folder; the result is lexically normal ("a/../b.png" is "b.png").
// An absolute reference is itself.
std::string ResolvedReference(const std::string& from, const std::string& reference);

// The last part of a path: "terrain.tsx" of "maps/../terrain.tsx".
std::string FileNameOf(const std::string& path);

// A file name without its extension: "terrain" of "terrain.tsx"; a name
// that starts with its only dot is all stem.
std::string StemOf(const std::string& fileName);

// The whole text of a map or tileset file, for MapFileProvider::ReadText.
// Throws ImageError when it is larger than tiled::kMaxTiledFileBytes or
// ends before its size.
std::string ReadTiledText(ByteSource& source);

}  // namespace tessaro::maps
