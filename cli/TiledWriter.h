#pragma once

#include <string>
#include <vector>

#include "AtlasLayout.h"
#include "SampleMap.h"
#include "TilesetTiles.h"

namespace tessaro {

// What the tileset file says: its name, the atlas image beside it and how
// the atlas is cut, and for every tile the texture it came from.
struct TilesetDescription {
  std::string name;
  std::string imageFile;  // a file name in the tileset's folder
  AtlasLayout atlas;
  int side = 0;  // the map grid is 2N x N
  const std::vector<TextureTiles>* textures = nullptr;
};

// What the sample map file says: its cells and the tileset file beside it.
struct MapDescription {
  std::string tilesetFile;  // a file name in the map's folder
  int side = 0;
  const SampleMap* map = nullptr;
};

// The map editor's documented files, as its reference gives them: a tileset
// over one image with the string properties `source` and `orientation` (and
// `cell` for a sheet's cell) on every tile, and an isometric map on a 2N x N
// grid with one tile layer. Every text that comes from outside is escaped.
std::string TsxText(const TilesetDescription& tileset);
std::string TmxText(const MapDescription& map);
std::string TsjText(const TilesetDescription& tileset);
std::string TmjText(const MapDescription& map);

// How one file names another beside it. The editor reads a reference with a
// colon as a URL with a scheme ("c:d.png"), so such a name is written as a
// path from the current folder.
std::string SiblingReference(const std::string& fileName);

}  // namespace tessaro
