#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "MapConversion.h"
#include "StandingObjects.h"
#include "TiledModel.h"

namespace tessaro::maps {

// The most pixels the standing objects' pictures may take, each once, and
// the atlas that holds them in cells of one size: 128 MB and 256 MB of RGBA.
inline constexpr std::uint64_t kMaxStandingPicturePixels = std::uint64_t{1} << 25;
inline constexpr std::uint64_t kMaxStandingAtlasPixels = std::uint64_t{1} << 26;

// The standing objects' pictures, each once however often it stands, in
// cells of one size, each bottom-centred in its cell, as tile objects on an
// isometric map draw their tile.
class StandingAtlas {
 public:
  StandingAtlas(std::vector<TBitmap> pictures, int cellWidth, int cellHeight);

  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int Columns() const { return columns_; }
  std::size_t Count() const { return pictures_.size(); }
  int Width() const { return columns_ * cellWidth_; }
  int Height() const;

  // Row `y` of the atlas, RGBA, clear where no picture is.
  void DrawRow(int y, std::span<std::uint8_t> rgba) const;

 private:
  std::vector<TBitmap> pictures_;
  int cellWidth_;
  int cellHeight_;
  int columns_;
};

// A tile of the square map's tilesets as the conversion scales it: the
// square of `side` of tile `id` of placement `placement`, unflipped.
using TileSquareOf = std::function<TBitmap(std::size_t placement, std::uint32_t id)>;

// Stands the plan's objects up on `iso`, the converted map of what lies
// flat: each picture drawn as the square map draws it (cells in layer order,
// flipped, their layer's opacity baked in), scaled to `side` a tile; one
// embedded tileset of them at `firstGid` whose picture is `atlasName`; and
// one object layer "standing" (numbered when the map has the name) drawn
// after every other, its objects farthest first, each at the grid point of
// its foot. `placements` are the square map's. Returns the atlas.
StandingAtlas StandUp(const StandingPlan& plan, const std::vector<TilesetPlacement>& placements,
                      const TileSquareOf& squareOf, int side, int squareTileSide, std::uint32_t firstGid,
                      const std::string& atlasName, tiled::Map& iso);

}  // namespace tessaro::maps
