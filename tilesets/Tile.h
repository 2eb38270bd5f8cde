#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Bitmap.h"
#include "BlockFaces.h"
#include "ConversionSettings.h"
#include "FloorPipeline.h"

namespace tessaro {

// What a tile is for.
enum class TileKind {
  Floor,     // a texture laid down as a diamond
  Block,     // a cube on one cell: the floor on top, the side texture on its faces
  Wall,      // one face standing on a cell's back edge
  Imported,  // the scaled square itself, written as a file of its own, never in a tileset
};

// The tileset's `kind` property.
constexpr std::string_view KindName(TileKind kind) {
  switch (kind) {
    case TileKind::Floor: return "floor";
    case TileKind::Block: return "block";
    case TileKind::Wall: return "wall";
    case TileKind::Imported: return "imported";
  }
  return "";
}

// What a texture's tiles are made of.
struct TileSources {
  const FloorTiles& floors;  // the texture's square and its floor tiles
  const TBitmap& side;       // the side texture's N x N square: the texture's own when it has none
  const ConversionSettings& settings;
};

// One sort of tile a texture becomes: a new sort is one entry like these,
// and its files' names, its properties in a tileset and its place in the
// outputs follow from it.
struct TileVariant {
  std::string_view suffix;       // after the texture's name: "_rf"
  TileKind kind;
  std::string_view orientation;  // the tileset's `orientation` property; empty for none
  int sidesHigh;                 // the picture's height in squares' sides: 2 for what stands on a cell
  TBitmap (*make)(const TileSources&);
};

inline constexpr TileVariant kRfFloor{"_rf", TileKind::Floor, "rf", 1,
                                      [](const TileSources& from) { return from.floors.rf; }};
inline constexpr TileVariant kLfFloor{"_lf", TileKind::Floor, "lf", 1,
                                      [](const TileSources& from) { return from.floors.lf; }};
inline constexpr TileVariant kRfBlock{"_block_rf", TileKind::Block, "rf", 2, [](const TileSources& from) {
  return BlockPicture(from.floors.rf, from.side, from.settings.shade, GroundColour(from.settings.ground));
}};
inline constexpr TileVariant kLfBlock{"_block_lf", TileKind::Block, "lf", 2, [](const TileSources& from) {
  return BlockPicture(from.floors.lf, from.side, from.settings.shade, GroundColour(from.settings.ground));
}};
inline constexpr TileVariant kLeftWall{"_wall_left", TileKind::Wall, "left", 2, [](const TileSources& from) {
  return WallPicture(WallSide::Left, from.side, from.settings.shade, GroundColour(from.settings.ground));
}};
inline constexpr TileVariant kRightWall{"_wall_right", TileKind::Wall, "right", 2, [](const TileSources& from) {
  return WallPicture(WallSide::Right, from.side, from.settings.shade, GroundColour(from.settings.ground));
}};
inline constexpr TileVariant kImportedSquare{"_imported", TileKind::Imported, "", 1,
                                             [](const TileSources& from) { return from.floors.imported; }};

// The terrain at each corner of a tile, by its number in the tileset's
// terrain set (1 for the first, 0 for none), named as the map's tile space
// names them.
struct TerrainCorners {
  int topLeft = 0;
  int topRight = 0;
  int bottomRight = 0;
  int bottomLeft = 0;

  friend bool operator==(const TerrainCorners&, const TerrainCorners&) = default;
};

// The path on each edge of a tile, by its number in the tileset's set of
// paths (1 for the first, 0 for none), named as the map's tile space names
// the edges: the top edge runs from the top-left corner to the top-right.
struct PathEdges {
  int top = 0;
  int right = 0;
  int bottom = 0;
  int left = 0;

  friend bool operator==(const PathEdges&, const PathEdges&) = default;
};

// One tile and what a tileset says about it.
struct Tile {
  std::string name;    // the texture's name and the variant's suffix: "grass_rf"
  TileVariant variant;
  std::string source;  // the file name of the input it came from
  std::string cell;    // "rROW_cCOL" for a sheet's cell, else empty
  std::optional<TerrainCorners> corners;
  TBitmap picture;
  std::optional<PathEdges> paths = std::nullopt;  // a path tile's, which a set of terrains may hold
};

}  // namespace tessaro
