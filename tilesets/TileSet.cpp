#include "TileSet.h"

#include <algorithm>

#include "InternalError.h"
#include "KitMessages.h"

namespace tessaro {
namespace {

// A clear pixel is written as map renderers write one, whatever colour the
// tile holds behind it.
void PutRgba(TColor colour, std::uint8_t* pixel) {
  if (AlphaOf(colour) == 0) {
    std::copy(std::begin(kClear), std::end(kClear), pixel);
    return;
  }
  pixel[0] = RedOf(colour);
  pixel[1] = GreenOf(colour);
  pixel[2] = BlueOf(colour);
  pixel[3] = AlphaOf(colour);
}

// t / 255 rounded to nearest for t up to 255 * 255, as the map editor's
// renderer (Qt's raster engine) divides.
constexpr unsigned Div255(unsigned t) { return (t + (t >> 8) + 0x80) >> 8; }

// Source over destination as the map editor's renderer lays a pixel over
// another: each colour premultiplied by its alpha, the destination scaled by
// the source's transparency, each product rounded on its own, and the sum
// turned back into straight alpha. A pixel whose result is opaque comes out
// as the renderer's exactly.
void LayRgbaOver(TColor colour, std::uint8_t* pixel) {
  const unsigned alpha = AlphaOf(colour);
  if (alpha == 0) return;
  const unsigned underAlpha = pixel[3];
  if (alpha == 255 || underAlpha == 0) {
    PutRgba(colour, pixel);
    return;
  }
  const unsigned keep = 255 - alpha;
  const unsigned outAlpha = alpha + Div255(underAlpha * keep);
  const std::uint8_t channels[3] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
  for (int c = 0; c < 3; ++c) {
    const unsigned premultiplied = Div255(channels[c] * alpha) + Div255(Div255(pixel[c] * underAlpha) * keep);
    pixel[c] = static_cast<std::uint8_t>(
        outAlpha == 255 ? premultiplied : std::min(255u, (premultiplied * 255 + outAlpha / 2) / outAlpha));
  }
  pixel[3] = static_cast<std::uint8_t>(outAlpha);
}

bool NamesATerrain(int number, std::size_t terrainCount) {
  return number >= 1 && static_cast<std::size_t>(number) <= terrainCount;
}

bool CornersNameTerrains(const TerrainCorners& corners, std::size_t terrainCount) {
  return NamesATerrain(corners.topLeft, terrainCount) && NamesATerrain(corners.topRight, terrainCount) &&
         NamesATerrain(corners.bottomRight, terrainCount) && NamesATerrain(corners.bottomLeft, terrainCount);
}

bool EdgesNamePaths(const PathEdges& edges, std::size_t pathCount) {
  const auto named = [&](int number) { return number == 0 || NamesATerrain(number, pathCount); };
  return named(edges.top) && named(edges.right) && named(edges.bottom) && named(edges.left);
}

}  // namespace

TileSet::TileSet(std::vector<Tile> tiles, int side, int tileWidth, int tileHeight)
    : TileSet(std::move(tiles), side, tileWidth, tileHeight, {}, {}, nullptr) {}

TileSet::TileSet(std::vector<Tile> tiles, int side, int tileWidth, int tileHeight, std::vector<Terrain> terrains,
                 const TerrainScheme& scheme)
    : TileSet(std::move(tiles), side, tileWidth, tileHeight, std::move(terrains), {}, &scheme) {}

TileSet::TileSet(std::vector<Tile> tiles, int side, int tileWidth, int tileHeight, std::vector<Terrain> terrains,
                 std::vector<Terrain> paths, const TerrainScheme& scheme)
    : TileSet(std::move(tiles), side, tileWidth, tileHeight, std::move(terrains), std::move(paths), &scheme) {}

TileSet::TileSet(std::vector<Tile> tiles, int side, int tileWidth, int tileHeight, std::vector<Terrain> terrains,
                 std::vector<Terrain> paths, const TerrainScheme* scheme)
    : tiles_(std::move(tiles)),
      terrains_(std::move(terrains)),
      paths_(std::move(paths)),
      scheme_(scheme),
      side_(side),
      tileWidth_(tileWidth),
      tileHeight_(tileHeight) {
  for (const Tile& tile : tiles_) {
    if (tile.picture.Width() != tileWidth || tile.picture.Height() != tileHeight)
      throw InternalError(messages::kTileSetSizes);
    if (tile.corners && !CornersNameTerrains(*tile.corners, terrains_.size()))
      throw InternalError(messages::kCornersNameNoTerrain);
    if (tile.paths && (*tile.paths == PathEdges{} || !EdgesNamePaths(*tile.paths, paths_.size())))
      throw InternalError(messages::kCornersNameNoTerrain);
  }
  for (const Terrain& terrain : terrains_)
    if (terrain.tile >= tiles_.size()) throw InternalError(messages::kCornersNameNoTerrain);
  for (const Terrain& path : paths_)
    if (path.tile >= tiles_.size()) throw InternalError(messages::kCornersNameNoTerrain);
}

AtlasLayout TileSet::Atlas() const { return LayOutAtlas(tileWidth_, tileHeight_, tiles_.size()); }

void TileSet::PutRow(std::size_t index, int y, std::span<std::uint8_t> rgba, bool keepUnder) const {
  // The row is taken whole, and the pixels it lays checked once.
  const std::span<const TColor> row = Picture(index).Row(y, 0, TileWidth());
  std::uint8_t* pixel = rgba.subspan(0, row.size() * 4).data();
  for (const TColor colour : row) {
    if (keepUnder)
      LayRgbaOver(colour, pixel);
    else
      PutRgba(colour, pixel);
    pixel += 4;
  }
}

}  // namespace tessaro
