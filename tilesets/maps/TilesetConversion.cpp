#include "TilesetConversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "AtlasLayout.h"
#include "CellFlips.h"
#include "FloorPipeline.h"
#include "ImageError.h"
#include "InternalError.h"
#include "KitMessages.h"
#include "SheetSlicing.h"
#include "TilesetDescription.h"

namespace tessaro::maps {
namespace {

// "ff00ff" or "#ff00ff"; none when it is no colour, as the editor then
// keys out nothing.
std::optional<TColor> KeyColourOf(std::string text) {
  if (text.starts_with('#')) text.erase(0, 1);
  TColor colour = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), colour, 16);
  if (text.size() != 6 || error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
  return colour;
}

void KeyOut(TBitmap& picture, TColor key) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (IsOpaque(picture.Pixel(x, y)) && picture.Pixel(x, y) == key) picture.SetPixel(x, y, clClear);
}

FloorOptions FloorsOn(int side, const ReadRules& rules) {
  FloorOptions options;
  options.side = side;
  options.ground = clClear;
  options.read = rules;
  return options;
}

Tile FloorTile(std::uint32_t id, const std::string& source, TBitmap floor) {
  return Tile{std::to_string(id), kLfFloor, source, {}, std::nullopt, std::move(floor)};
}

// The tiles' own descriptions, then each variant's: its tile's class,
// probability and properties, and its tile's animation through the frames
// flipped alike.
std::vector<tiled::TileInfo> DescribeTiles(const tiled::Tileset& square, const TileVariants& variants, std::uint32_t tileCount) {
  std::vector<tiled::TileInfo> tiles;
  for (const tiled::TileInfo& tile : square.tiles)
    if (tile.id < tileCount) tiles.push_back(tile);
  for (const Variant& variant : variants.Numbered()) {
    const auto own = std::find_if(square.tiles.begin(), square.tiles.end(),
                                  [&](const tiled::TileInfo& tile) { return tile.id == variant.tile; });
    if (own == square.tiles.end()) continue;
    tiled::TileInfo described = *own;
    described.id = variants.IdOf(variant.tile, variant.flips);
    for (tiled::Frame& frame : described.animation) frame.tileId = variants.IdOf(frame.tileId, variant.flips);
    tiles.push_back(std::move(described));
  }
  return tiles;
}

void AddVariantWangTiles(tiled::WangSet& set, const TileVariants& variants) {
  std::vector<tiled::WangTile> added;
  for (const tiled::WangTile& tile : set.tiles)
    for (const Variant& variant : variants.Numbered())
      if (variant.tile == tile.tileId)
        added.push_back(tiled::WangTile{variants.IdOf(variant.tile, variant.flips), FlippedWangId(tile.wangId, variant.flips)});
  set.tiles.insert(set.tiles.end(), added.begin(), added.end());
}

tiled::Tileset Describe(const tiled::Tileset& square, const TileVariants& variants, const AtlasLayout& atlas, int side,
                 const std::string& atlasName, std::uint32_t tileCount, const std::string& label) {
  tiled::Tileset iso = square;
  DescribeAtlas(iso, atlas, side, atlasName);
  const tiled::Point offset = LaidDownOffset(square.offsetX, square.offsetY, static_cast<double>(side) / square.tileWidth);
  iso.offsetX = FiniteLaidDown(offset.x, "tileoffset x", messages::kTilesetOwnerPrefix + label);
  iso.offsetY = FiniteLaidDown(offset.y, "tileoffset y", messages::kTilesetOwnerPrefix + label);
  iso.tiles = DescribeTiles(square, variants, tileCount);
  for (tiled::WangSet& set : iso.wangSets) AddVariantWangTiles(set, variants);
  return iso;
}

// The picture's tiles, each sampled for the square. The reader's message
// does not say which picture it read: the tileset's does.
SlicedSheet ReadTiles(ByteSource& picture, const SliceGrid& grid, int side, const std::string& pictureName,
                      const ReadRules& rules) {
  try {
    return SliceSheet(picture, grid, side, PictureFormats::BmpOrPng, rules);
  } catch (const ImageError& error) {
    throw ImageError(messages::TilesetPictureUnreadable(pictureName, error.what()), error.Reason());
  }
}

// The cells with the tileset's transparent colour keyed out; none when it
// names no colour, and the cells are taken as they are.
std::optional<std::vector<SheetCell>> KeyedCells(const tiled::Tileset& square, const std::vector<SheetCell>& cells) {
  const auto key = KeyColourOf(square.image->transparentColour);
  if (!key) return std::nullopt;
  std::vector<SheetCell> keyed = cells;
  for (SheetCell& cell : keyed) KeyOut(cell.picture, *key);
  return keyed;
}

}  // namespace

TBitmap TileSquare(const tiled::Tileset& square, const TilesetTiles& tiles, std::uint32_t id, int side,
                   const ReadRules& rules) {
  if (id >= tiles.tileCount) throw InternalError(messages::kVariantOfNoTile);
  TBitmap picture = tiles.sheet.cells[id].picture;
  if (const auto key = KeyColourOf(square.image->transparentColour)) KeyOut(picture, *key);
  return ImportSquare(picture, FloorsOn(side, rules));
}

tiled::Point LaidDownOffset(double x, double y, double scale) { return tiled::Point{(x - y) * scale, (x + y) * scale / 2}; }

double FiniteLaidDown(double value, const char* name, const std::string& owner) {
  if (!std::isfinite(value)) throw ImageError(messages::LaidDownValueTooLarge(name, owner));
  return value;
}

void CheckTilesetConvertible(const tiled::Tileset& tileset, const std::string& label) {
  const bool collection = !tileset.image || std::any_of(tileset.tiles.begin(), tileset.tiles.end(),
                                                        [](const tiled::TileInfo& tile) { return tile.hasOwnImage; });
  if (collection) throw ImageError(messages::TilesetIsCollection(label));
  if (tileset.tileWidth != tileset.tileHeight)
    throw ImageError(messages::TilesNotSquare(label, tileset.tileWidth, tileset.tileHeight));
}

std::optional<std::string> CollisionShapesLeftOut(const tiled::Tileset& tileset, const std::string& label) {
  std::vector<std::uint32_t> tiles;
  for (const tiled::TileInfo& tile : tileset.tiles)
    if (tile.hasCollisionShapes) tiles.push_back(tile.id);
  if (tiles.empty()) return std::nullopt;
  return messages::CollisionShapesLeftOut(label, tiles);
}

std::uint32_t DeclaredTileCount(const tiled::Tileset& tileset) {
  if (tileset.tileCount != 0 || !tileset.image) return tileset.tileCount;
  // Files before the count was written: the editor counts the whole tiles
  // the picture's declared size holds.
  const auto fit = [&](long long length, long long tile) {
    const long long usable = length - 2LL * tileset.margin + tileset.spacing;
    return usable < tile + tileset.spacing ? 0 : usable / (tile + tileset.spacing);
  };
  const long long count = fit(tileset.image->width, tileset.tileWidth) * fit(tileset.image->height, tileset.tileHeight);
  return static_cast<std::uint32_t>(std::min<long long>(count, tiled::kGidBits));
}

std::uint64_t TilesetTiles::Pixels() const {
  std::uint64_t pixels = 0;
  for (const SheetCell& cell : sheet.cells)
    pixels += static_cast<std::uint64_t>(cell.picture.Width()) * static_cast<std::uint64_t>(cell.picture.Height());
  return pixels;
}

TilesetTiles ReadTilesetTiles(const tiled::Tileset& square, ByteSource& picture, const TileVariants& variants, int side,
                              std::uint32_t tileCount, const std::string& label, const std::string& pictureName,
                              const ReadRules& rules) {
  CheckTilesetConvertible(square, label);
  const SliceGrid grid{static_cast<std::uint32_t>(square.tileWidth), static_cast<std::uint32_t>(square.tileHeight),
                       static_cast<std::uint32_t>(square.spacing), static_cast<std::uint32_t>(square.margin)};
  SlicedSheet sheet = ReadTiles(picture, grid, side, pictureName, rules);
  const std::uint32_t taken = tileCount != 0 ? tileCount : static_cast<std::uint32_t>(sheet.cells.size());
  if (sheet.cells.size() < taken)
    throw ImageError(messages::TilesetPictureTooSmall(pictureName, sheet.cells.size(), taken));
  const std::size_t total = std::size_t{taken} + variants.Numbered().size();
  const std::size_t capacity = AtlasCapacity(TileWidthFor(side), TileHeightFor(side));
  if (total > capacity) throw ImageError(messages::TilesetTooLargeForAtlas(label, total, side, capacity));
  return TilesetTiles{std::move(sheet), taken};
}

tiled::Tileset DescribeConvertedTileset(const tiled::Tileset& square, const TileVariants& variants, std::uint32_t tileCount,
                                 int side, const std::string& atlasName, const std::string& label) {
  const AtlasLayout atlas =
      LayOutAtlas(TileWidthFor(side), TileHeightFor(side), std::size_t{tileCount} + variants.Numbered().size());
  return Describe(square, variants, atlas, side, atlasName, tileCount, label);
}

TileSet LayDownTiles(const tiled::Tileset& square, const TilesetTiles& tiles, const TileVariants& variants, int side,
                     const ReadRules& rules) {
  const std::optional<std::vector<SheetCell>> keyed = KeyedCells(square, tiles.sheet.cells);
  const std::vector<SheetCell>& cells = keyed ? *keyed : tiles.sheet.cells;
  const FloorOptions options = FloorsOn(side, rules);
  std::vector<Tile> floors;
  floors.reserve(std::size_t{tiles.tileCount} + variants.Numbered().size());
  for (std::uint32_t id = 0; id < tiles.tileCount; ++id)
    floors.push_back(FloorTile(id, square.image->source, MakeFloorTiles(cells[id].picture, options).lf));
  for (const Variant& variant : variants.Numbered()) {
    if (variant.tile >= tiles.tileCount) throw InternalError(messages::kVariantOfNoTile);
    const TBitmap flipped = FlippedSquare(MakeFloorTiles(cells[variant.tile].picture, options).imported, variant.flips);
    floors.push_back(FloorTile(variants.IdOf(variant.tile, variant.flips), square.image->source,
                               MakeFloorTiles(flipped, options).lf));
  }
  return TileSet(std::move(floors), side, TileWidthFor(side), TileHeightFor(side));
}

}  // namespace tessaro::maps
