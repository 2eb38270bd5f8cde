#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SampleMap.h"
#include "TileSet.h"

namespace tessaro {

// The map editor's files as plain values, the way its documentation
// describes them: what a tileset and a map say, whatever syntax (XML or
// JSON) prints them. Every text in them is as it is, unescaped: the printers
// escape.

struct TiledProperty {
  std::string name;
  std::string value;  // a string property
};

struct TiledTile {
  std::size_t id = 0;
  std::vector<TiledProperty> properties;
};

// A terrain of the editor's terrain brush.
struct TiledWangColour {
  std::string name;
  std::string colour;    // "#rrggbb"
  std::size_t tile = 0;  // the tile that stands for it
};

// Which colour each of a tile's places holds: top, top-right, right,
// bottom-right, bottom, bottom-left, left, top-left, in the map's tile
// space; colours counted from 1, 0 for none.
struct TiledWangTile {
  std::size_t tileId = 0;
  std::array<int, 8> wangId{};
};

// A corner set: the brush matches its colours at the tiles' corners alone.
struct TiledWangSet {
  std::string name;
  std::size_t tile = 0;  // the tile that stands for the set
  std::vector<TiledWangColour> colours;
  std::vector<TiledWangTile> tiles;
};

struct TiledTileset {
  std::string name;
  int tileWidth = 0;
  int tileHeight = 0;
  int spacing = 0;
  int margin = 0;
  std::size_t tileCount = 0;
  int columns = 0;
  int gridWidth = 0;  // the isometric grid the tiles are drawn for
  int gridHeight = 0;
  std::string image;  // a reference to the atlas beside the file
  int imageWidth = 0;
  int imageHeight = 0;
  std::vector<TiledTile> tiles;
  std::optional<TiledWangSet> wangSet;  // for a set of terrains
};

struct TiledLayer {
  int id = 0;
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> cells;  // global tile ids, row by row; 0 for none
};

struct TiledMap {
  int width = 0;  // in cells
  int height = 0;
  int tileWidth = 0;  // the isometric grid: 2N x N
  int tileHeight = 0;
  std::string tileset;  // a reference to the tileset file beside it, first gid 1
  std::vector<TiledLayer> layers;
  int NextLayerId() const { return static_cast<int>(layers.size()) + 1; }
};

// The format version of the files written: the editor release whose
// reference they follow. Older releases open them as well, warning only.
inline constexpr const char* kTiledFormatVersion = "1.8";

// The tileset over the atlas `imageFile`: every tile with the string
// properties `source`, `kind` (when the set holds blocks or walls),
// `orientation` (when its sort has one), and `cell` for a sheet's cell; for
// a set of terrains, their Wang set (WangSet.h).
TiledTileset DescribeTileset(const TileSet& tiles, const std::string& name, const std::string& imageFile);

// The sample map on the tileset `tilesetFile`, one layer of floors.
TiledMap DescribeSampleMap(const SampleMap& map, int side, const std::string& tilesetFile);

// How one file names another beside it. The editor reads a reference with a
// colon as a URL with a scheme ("c:d.png"), so such a name is written as a
// path from the current folder.
std::string SiblingReference(const std::string& fileName);

}  // namespace tessaro
