#include "TerrainTiles.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "FloorProjection.h"
#include "InternalError.h"
#include "KitMessages.h"
#include "TerrainRoles.h"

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

// The floors of each role, in their order.
struct FloorsByRole {
  std::vector<Tile> terrains;
  std::vector<Tile> paths;
  std::vector<std::string> pathNames;
  std::vector<std::optional<Tile>> rims;                // one slot per terrain
  std::vector<std::pair<int, Tile>> variants;           // each with its terrain's number
};

FloorsByRole SortedByRole(std::vector<Tile> floors) {
  std::vector<std::string> stems;
  for (const Tile& floor : floors) stems.push_back(TextureNameOf(floor));
  const std::vector<TerrainTexture> roles = TerrainTexturesOf(stems);
  std::vector<int> numberOf(floors.size(), 0);
  FloorsByRole sorted;
  for (std::size_t index = 0; index < floors.size(); ++index)
    if (roles[index].role == TextureRole::Terrain) {
      sorted.terrains.push_back(floors[index]);
      numberOf[index] = static_cast<int>(sorted.terrains.size());
    }
  sorted.rims.resize(sorted.terrains.size());
  for (std::size_t index = 0; index < floors.size(); ++index) {
    const TerrainTexture& texture = roles[index];
    if (texture.role == TextureRole::Path) {
      sorted.paths.push_back(std::move(floors[index]));
      sorted.pathNames.push_back(texture.name);
    } else if (texture.role == TextureRole::Rim) {
      sorted.rims[static_cast<std::size_t>(numberOf[texture.of] - 1)] = std::move(floors[index]);
    } else if (texture.role == TextureRole::Variant) {
      sorted.variants.emplace_back(numberOf[texture.of], std::move(floors[index]));
    }
  }
  return sorted;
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

// A tile named after the terrains or paths `namedAfter` lists, by number,
// and `code`; its source their files.
struct NamedTile {
  std::string name;
  std::string source;
};

NamedTile NameAfter(const std::vector<int>& namedAfter, const std::string& code, const std::vector<Tile>& floors,
                    const std::vector<std::string>& names) {
  NamedTile named;
  for (std::size_t place = 0; place < namedAfter.size(); ++place) {
    const auto number = static_cast<std::size_t>(namedAfter[place] - 1);
    named.name += names[number] + "_";
    named.source += (place == 0 ? "" : ", ") + floors[number].source;
  }
  named.name += code;
  return named;
}

std::vector<const TBitmap*> PicturesOf(const std::vector<Tile>& floors) {
  std::vector<const TBitmap*> pictures;
  for (const Tile& floor : floors) pictures.push_back(&floor.picture);
  return pictures;
}

std::vector<const TBitmap*> RimPicturesOf(const std::vector<std::optional<Tile>>& rims) {
  std::vector<const TBitmap*> pictures;
  bool any = false;
  for (const std::optional<Tile>& rim : rims) {
    pictures.push_back(rim ? &rim->picture : nullptr);
    any = any || rim.has_value();
  }
  if (!any) pictures.clear();
  return pictures;
}

// What stands on the terrains (their blocks and walls); paths, rims and
// variants have none.
std::vector<Tile> StandingOfTerrains(std::vector<Tile> standing, const std::vector<Tile>& terrains) {
  std::vector<Tile> kept;
  for (Tile& tile : standing)
    if (std::any_of(terrains.begin(), terrains.end(), [&](const Tile& floor) { return floor.source == tile.source; }))
      kept.push_back(std::move(tile));
  return kept;
}

// The terrains' patterns and variants, then the paths' patterns, appended
// to `tiles` after the pure floors.
void AddPatternTiles(const FloorsByRole& floors, const std::vector<Terrain>& terrains, const TerrainScheme& scheme,
                     int side, std::vector<Tile>& tiles) {
  std::vector<std::string> names;
  for (const Terrain& terrain : terrains) names.push_back(terrain.name);
  const std::vector<const TBitmap*> pictures = PicturesOf(floors.terrains);
  const std::vector<const TBitmap*> rims = RimPicturesOf(floors.rims);
  for (const TerrainPattern& pattern : scheme.Patterns(static_cast<int>(terrains.size()))) {
    NamedTile named = NameAfter(pattern.namedAfter, pattern.code, floors.terrains, names);
    tiles.push_back(Tile{std::move(named.name), kLfFloor, std::move(named.source), "", pattern.corners,
                         scheme.DrawTile(pattern.corners, pictures, side, rims)});
  }
  for (const auto& [number, variant] : floors.variants) {
    tiles.push_back(variant);
    tiles.back().corners = TerrainCorners{number, number, number, number};
  }
  const std::vector<const TBitmap*> pathPictures = PicturesOf(floors.paths);
  for (const PathPattern& pattern : scheme.PathPatterns(static_cast<int>(floors.paths.size()))) {
    NamedTile named = NameAfter(pattern.namedAfter, pattern.code, floors.paths, floors.pathNames);
    Tile tile{std::move(named.name), kLfFloor, std::move(named.source), "", std::nullopt,
              scheme.DrawPathTile(pattern.edges, pathPictures, side)};
    tile.paths = pattern.edges;
    tiles.push_back(std::move(tile));
  }
}

// Each path stands for itself with its crossing of itself, all four edges
// its own.
std::vector<Terrain> PathsOf(const FloorsByRole& floors, const std::vector<Tile>& tiles, int side) {
  std::vector<Terrain> paths;
  for (std::size_t index = 0; index < floors.paths.size(); ++index) {
    const int number = static_cast<int>(index) + 1;
    const PathEdges crossing{number, number, number, number};
    const auto found = std::find_if(tiles.begin(), tiles.end(), [&](const Tile& tile) { return tile.paths == crossing; });
    paths.push_back(Terrain{floors.pathNames[index], AverageColourOfFloor(floors.paths[index].picture, side),
                            static_cast<std::size_t>(found - tiles.begin())});
  }
  return paths;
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
  CheckFloors(separated.floors);
  const int width = separated.floors.front().picture.Width();
  const int height = separated.floors.front().picture.Height();
  FloorsByRole floors = SortedByRole(std::move(separated.floors));
  if (floors.terrains.size() < 2) throw InternalError(messages::kTerrainFloors);
  std::vector<Terrain> terrains = TerrainsOf(floors.terrains, side);

  std::vector<Tile> tiles(floors.terrains.begin(), floors.terrains.end());
  AddPatternTiles(floors, terrains, scheme, side, tiles);
  std::vector<Terrain> paths = PathsOf(floors, tiles, side);
  // After the terrain set, so that its tiles keep their ids with --blocks.
  for (Tile& tile : StandingOfTerrains(std::move(separated.standing), floors.terrains)) tiles.push_back(std::move(tile));
  return TileSet(std::move(tiles), side, width, height, std::move(terrains), std::move(paths), scheme);
}

}  // namespace tessaro
