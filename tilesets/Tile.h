#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Bitmap.h"
#include "FloorPipeline.h"

namespace tessaro {

// What a tile is for.
enum class TileKind {
  Floor,     // a texture laid down as a diamond
  Imported,  // the scaled square itself, written as a file of its own, never in a tileset
};

// One sort of tile a texture becomes: a new sort is one entry like these,
// and its files' names, its properties in a tileset and its place in the
// outputs follow from it.
struct TileVariant {
  std::string_view suffix;       // after the texture's name: "_rf"
  TileKind kind;
  std::string_view orientation;  // the tileset's `orientation` property; empty for none
  TBitmap FloorTiles::*picture;  // which of the floor pipeline's pictures it is
};

inline constexpr TileVariant kRfFloor{"_rf", TileKind::Floor, "rf", &FloorTiles::rf};
inline constexpr TileVariant kLfFloor{"_lf", TileKind::Floor, "lf", &FloorTiles::lf};
inline constexpr TileVariant kImportedSquare{"_imported", TileKind::Imported, "", &FloorTiles::imported};

// The terrain at each corner of a tile, by its number in the tileset's
// terrain set (1 for the first, 0 for none), named as the map's tile space
// names them.
struct TerrainCorners {
  int topLeft = 0;
  int topRight = 0;
  int bottomRight = 0;
  int bottomLeft = 0;
};

// One tile and what a tileset says about it.
struct Tile {
  std::string name;    // the texture's name and the variant's suffix: "grass_rf"
  TileVariant variant;
  std::string source;  // the file name of the input it came from
  std::string cell;    // "rROW_cCOL" for a sheet's cell, else empty
  std::optional<TerrainCorners> corners;
  TBitmap picture;
};

}  // namespace tessaro
