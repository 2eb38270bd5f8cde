#include "TileStanding.h"

#include <algorithm>

#include "InternalError.h"
#include "KitMessages.h"
#include "TileMaking.h"

namespace tessaro {
namespace {

TBitmap RaisedTo(const TBitmap& picture, int height) {
  const int rise = height - picture.Height();
  if (rise < 0) throw InternalError(messages::kTileSetSizes);
  TBitmap raised(picture.Width(), height, clClear);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) raised.SetPixel(x, rise + y, picture.Pixel(x, y));
  return raised;
}

}  // namespace

bool HoldsStandingTiles(const std::vector<Tile>& tiles) {
  return std::any_of(tiles.begin(), tiles.end(), [](const Tile& tile) { return tile.variant.sidesHigh > 1; });
}

int TilesetTileHeight(const ConversionSettings& settings) {
  int height = 0;
  for (const TileVariant& variant : VariantsFor(settings))
    if (variant.kind != TileKind::Imported) height = std::max(height, TileHeightOf(variant, settings.side));
  return height;
}

std::vector<Tile> StandOnCells(std::vector<Tile> tiles, int height) {
  for (Tile& tile : tiles)
    if (tile.picture.Height() != height) tile.picture = RaisedTo(tile.picture, height);
  return tiles;
}

}  // namespace tessaro
