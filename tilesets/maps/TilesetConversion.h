#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ByteSource.h"
#include "ReadRules.h"
#include "SheetSlicing.h"
#include "TileSet.h"
#include "TileVariants.h"
#include "TiledModel.h"

namespace tessaro::maps {

// A tileset's picture read and checked for laying its tiles down: its whole
// cells, each sampled for the square, and how many of them the atlas takes
// (its flipped variants follow them).
struct TilesetTiles {
  SlicedSheet sheet;
  std::uint32_t tileCount = 0;

  // The pixels its cells hold.
  std::uint64_t Pixels() const;
};

// What can be told before the tileset's picture is read: its tiles are
// square and it has one picture (not a collection of images). Throws
// ImageError naming the tileset by `label` otherwise.
void CheckTilesetConvertible(const tiled::Tileset& tileset, const std::string& label);

// The tiles whose collision shapes the conversion leaves out, in the
// user's words; none when no tile has any.
std::optional<std::string> CollisionShapesLeftOut(const tiled::Tileset& tileset, const std::string& label);

// How many tiles the tileset has: as it declares, or as its picture holds
// when it declares none.
std::uint32_t DeclaredTileCount(const tiled::Tileset& tileset);

// Every tile of `square` (cut from `picture`, named `pictureName` in
// messages, by the tileset's grid and scaled to `side` x `side` by nearest
// neighbour) is laid as an LF floor on a clear ground, keeping its id, then
// every variant flipped as the map editor flips it and laid the same way.
// In three steps, so that a run of many tilesets need hold neither all their
// tiles nor all their floors at once.
//
// ReadTilesetTiles reads the whole picture and checks it: its first
// `tileCount` tiles are taken, or all its whole cells when `tileCount` is 0.
// Throws ImageError when the picture cannot be read or holds fewer tiles,
// or when the floors would not fit an atlas; the picture's own errors come
// as reading gives them.
TilesetTiles ReadTilesetTiles(const tiled::Tileset& square, ByteSource& picture, const TileVariants& variants, int side,
                              std::uint32_t tileCount, const std::string& label, const std::string& pictureName,
                              const ReadRules& rules);

// The description of the floors of `tileCount` tiles and the variants for
// the map editor: the tileset's name, properties, tiles' classes,
// properties and animations and Wang sets (a variant's with its Wang id
// flipped), the atlas `atlasName`, the floors' size and the isometric grid
// of 2N x N.
tiled::Tileset DescribeConvertedTileset(const tiled::Tileset& square, const TileVariants& variants, std::uint32_t tileCount,
                                 int side, const std::string& atlasName, const std::string& label);

// The floors the description names, in the atlas's order.
TileSet LayDownTiles(const tiled::Tileset& square, const TilesetTiles& tiles, const TileVariants& variants, int side,
                     const ReadRules& rules);

// The square of `side` that tile `id` of `tiles` is laid down from, the
// tileset's transparent colour keyed out: what a standing object is drawn
// with. An id past the tiles read is the caller's fault: InternalError.
TBitmap TileSquare(const tiled::Tileset& square, const TilesetTiles& tiles, std::uint32_t id, int side,
                   const ReadRules& rules);

// Where an offset in pixels of a square map (or tile) lies on the
// isometric map its picture is laid down on, scaled by `scale`: the LF rule
// takes a step right to half a step right and down, a step down to half a
// step left and down.
tiled::Point LaidDownOffset(double x, double y, double scale);

// A value scaled or laid down, which must stay a number the files can
// hold: past a double's range it would be written as no number at all.
// Throws ImageError naming the value and its owner (LaidDownValueTooLarge).
double FiniteLaidDown(double value, const char* name, const std::string& owner);

}  // namespace tessaro::maps
