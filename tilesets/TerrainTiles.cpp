#include "TerrainTiles.h"

#include "FloorProjection.h"
#include "InternalError.h"
#include "KitMessages.h"

namespace tessaro {
namespace {

// The texture's name: what the tile's name starts with before its sort's
// suffix.
std::string TextureNameOf(const Tile& floor) {
  return floor.name.substr(0, floor.name.size() - floor.variant.suffix.size());
}

void CheckFloors(const std::vector<Tile>& floors) {
  if (floors.size() < 2) throw InternalError(messages::kTerrainFloors);
  for (const Tile& floor : floors)
    if (floor.variant.suffix != kLfFloor.suffix || floor.picture.Width() != floors.front().picture.Width() ||
        floor.picture.Height() != floors.front().picture.Height())
      throw InternalError(messages::kTerrainFloors);
}

// The terrains' floors, and what stands on them (their blocks and walls), in
// their order.
struct FloorsAndStanding {
  std::vector<Tile> floors;
  std::vector<Tile> standing;
};

FloorsAndStanding Separated(std::vector<Tile> tiles) {
  FloorsAndStanding separated;
  for (Tile& tile : tiles)
    (tile.variant.kind == TileKind::Floor ? separated.floors : separated.standing).push_back(std::move(tile));
  return separated;
}

std::vector<Terrain> TerrainsOf(std::vector<Tile>& floors, int side) {
  std::vector<Terrain> terrains;
  for (std::size_t index = 0; index < floors.size(); ++index) {
    const int number = static_cast<int>(index) + 1;
    floors[index].corners = TerrainCorners{number, number, number, number};
    terrains.push_back(Terrain{TextureNameOf(floors[index]), AverageColourOfFloor(floors[index].picture, side), index});
  }
  return terrains;
}

// A pattern's tile drawn from the terrains' floors, named after its
// terrains and their files as TerrainPattern says.
Tile PatternTile(const TerrainPattern& pattern, const std::vector<Tile>& floors,
                 const std::vector<const TBitmap*>& pictures, const std::vector<Terrain>& terrains,
                 const TerrainScheme& scheme, int side) {
  std::string name, source;
  for (std::size_t named = 0; named < pattern.namedAfter.size(); ++named) {
    const auto terrain = static_cast<std::size_t>(pattern.namedAfter[named] - 1);
    name += terrains[terrain].name + "_";
    source += (named == 0 ? "" : ", ") + floors[terrain].source;
  }
  return Tile{name + pattern.code, kLfFloor, source, "", pattern.corners,
              scheme.DrawTile(pattern.corners, pictures, side)};
}

}  // namespace

TColor AverageColourOfFloor(const TBitmap& floor, int side) {
  const int below = floor.Height() - side;
  std::uint64_t sums[3] = {0, 0, 0};
  std::uint64_t opacity = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < floor.Width(); ++x) {
      if (!InDiamond(x, y, side)) continue;
      const TColor texel = floor.Pixel(x, y + below);
      const std::uint64_t alpha = AlphaOf(texel);
      sums[0] += RedOf(texel) * alpha;
      sums[1] += GreenOf(texel) * alpha;
      sums[2] += BlueOf(texel) * alpha;
      opacity += alpha;
    }
  if (opacity == 0) return clBlack;
  const auto channel = [&](int c) { return static_cast<std::uint8_t>((sums[c] + opacity / 2) / opacity); };
  return RGBColour(channel(0), channel(1), channel(2));
}

TileSet MakeTerrainTileSet(std::vector<Tile> terrainTiles, int side, const TerrainScheme& scheme) {
  FloorsAndStanding separated = Separated(std::move(terrainTiles));
  std::vector<Tile>& floors = separated.floors;
  std::vector<Tile>& standing = separated.standing;
  CheckFloors(floors);
  const int width = floors.front().picture.Width();
  const int height = floors.front().picture.Height();
  std::vector<Terrain> terrains = TerrainsOf(floors, side);
  std::vector<const TBitmap*> pictures;
  for (const Tile& floor : floors) pictures.push_back(&floor.picture);

  const std::vector<TerrainPattern> patterns = scheme.Patterns(static_cast<int>(floors.size()));
  std::vector<Tile> tiles;
  tiles.reserve(floors.size() + patterns.size() + standing.size());
  for (const TerrainPattern& pattern : patterns)
    tiles.push_back(PatternTile(pattern, floors, pictures, terrains, scheme, side));
  tiles.insert(tiles.begin(), std::make_move_iterator(floors.begin()), std::make_move_iterator(floors.end()));
  // After the terrain set, so that its tiles keep their ids with --blocks.
  tiles.insert(tiles.end(), std::make_move_iterator(standing.begin()), std::make_move_iterator(standing.end()));
  return TileSet(std::move(tiles), side, width, height, std::move(terrains), scheme);
}

}  // namespace tessaro
