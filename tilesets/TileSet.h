#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "AtlasLayout.h"
#include "Bitmap.h"
#include "Terrain.h"
#include "Tile.h"

namespace tessaro {

class TerrainScheme;

// The tiles of one tileset, all of one size, in the atlas's order. Each
// pixel is as transparent as the tile holds it: on a clear ground everything
// outside the diamond is clear, and so are the texels the textures leave
// clear.
class TileSet {
 public:
  // Every tile's picture must be `tileWidth` x `tileHeight`: InternalError
  // otherwise. `side` is the square's, so the map's grid is 2N x N.
  TileSet(std::vector<Tile> tiles, int side, int tileWidth, int tileHeight);
  // A set of terrains made as `scheme` makes one, which must outlive it: the
  // tiles' corners name `terrains` (1 for the first), and each terrain's
  // tile is one of the tiles: InternalError otherwise.
  TileSet(std::vector<Tile> tiles, int side, int tileWidth, int tileHeight, std::vector<Terrain> terrains,
          const TerrainScheme& scheme);
  // With `paths` too, which the tiles' path edges name (1 for the first),
  // each standing for itself with one of the tiles: InternalError otherwise.
  TileSet(std::vector<Tile> tiles, int side, int tileWidth, int tileHeight, std::vector<Terrain> terrains,
          std::vector<Terrain> paths, const TerrainScheme& scheme);

  int Side() const { return side_; }
  int TileWidth() const { return tileWidth_; }
  int TileHeight() const { return tileHeight_; }
  std::size_t TileCount() const { return tiles_.size(); }
  const std::vector<Tile>& Tiles() const { return tiles_; }
  const TBitmap& Picture(std::size_t index) const { return tiles_[index].picture; }
  // The terrains the tiles' corners name, in their numbers' order; none for
  // a set of floors.
  const std::vector<Terrain>& Terrains() const { return terrains_; }
  // The paths the tiles' edges name, in their numbers' order; often none.
  const std::vector<Terrain>& Paths() const { return paths_; }
  // The scheme the terrains' tiles follow; none for a set of floors.
  const TerrainScheme* Scheme() const { return scheme_; }
  // How the tiles are laid out in the tileset's image.
  AtlasLayout Atlas() const;

  // Writes row `y` of tile `index` as 8-bit RGBA over `rgba` (4 bytes a
  // pixel). With `keepUnder` each pixel is laid over what is there by its
  // alpha, as drawing a tile over others does; otherwise it replaces it.
  void PutRow(std::size_t index, int y, std::span<std::uint8_t> rgba, bool keepUnder) const;

 private:
  TileSet(std::vector<Tile> tiles, int side, int tileWidth, int tileHeight, std::vector<Terrain> terrains,
          std::vector<Terrain> paths, const TerrainScheme* scheme);

  std::vector<Tile> tiles_;
  std::vector<Terrain> terrains_;
  std::vector<Terrain> paths_;
  const TerrainScheme* scheme_;
  int side_;
  int tileWidth_;
  int tileHeight_;
};

// The bytes of a clear pixel, as map renderers write them.
inline constexpr std::uint8_t kClear[4] = {0, 0, 0, 0};

}  // namespace tessaro
