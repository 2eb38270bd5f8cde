#include "TilesetAssembly.h"

#include <filesystem>
#include <set>

#include "AtlasLayout.h"
#include "FloorProjection.h"
#include "KitMessages.h"
#include "TerrainScheme.h"
#include "TerrainTiles.h"
#include "TileMaking.h"
#include "TileStanding.h"

namespace tessaro {
namespace {

// With --blocks a side file is planned as part of its texture, so fewer
// terrains than inputs may be left.
std::optional<std::string> TerrainsRefusal(std::size_t terrains, const ConversionSettings& settings,
                                           const TerrainScheme& scheme) {
  if (terrains < 2) return std::string(messages::kTerrainsNeedTwoTextures);
  const std::size_t capacity = TilesetCapacity(settings);
  const std::size_t perTerrain = VariantsFor(settings).size();
  const std::uint64_t fit = scheme.TerrainsThatFit(capacity, perTerrain);
  if (terrains <= fit) return std::nullopt;
  return messages::TooManyTerrains(terrains, scheme.TileCount(terrains, perTerrain), settings.side, capacity, fit);
}

}  // namespace

std::optional<std::string> TilesetNameError(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\\') != std::string::npos)
    return messages::TilesetNeedsName(name);
  return std::nullopt;
}

// Each input is a terrain named after its file's stem, which the editor's
// terrain brush lists by name.
std::optional<std::string> TerrainInputsError(const std::vector<std::string>& inputs,
                                              const ConversionSettings& settings) {
  if (settings.slice) return std::string(messages::kSliceNotForTerrains);
  if (inputs.size() < 2) return std::string(messages::kTerrainsNeedTwo);
  std::set<std::string> names;
  for (const std::string& input : inputs)
    if (const std::string name = std::filesystem::path(input).stem().string(); !names.insert(name).second)
      return messages::TerrainNamedTwice(name);
  return std::nullopt;
}

std::size_t TilesetCapacity(const ConversionSettings& settings) {
  return AtlasCapacity(TileWidthFor(settings.side), TilesetTileHeight(settings));
}

std::optional<std::string> TilesetRefusal(std::size_t textures, const ConversionSettings& settings) {
  if (const TerrainScheme* scheme = SchemeFor(settings)) return TerrainsRefusal(textures, settings, *scheme);
  if (settings.slice) return std::nullopt;
  const std::size_t capacity = TilesetCapacity(settings);
  const std::size_t perInput = VariantsFor(settings).size();
  if (perInput * textures <= capacity) return std::nullopt;
  return messages::AtlasTooTall(perInput * textures, kAtlasMaxHeight, settings.side, capacity, perInput);
}

std::optional<std::string> TilesetUnmade(std::size_t converted, std::size_t failed,
                                         const ConversionSettings& settings) {
  if (converted == 0) return std::string(messages::kNoTilesetWritten);
  // A set without one of the terrains asked for would renumber the others.
  if (settings.terrains && failed != 0) return std::string(messages::kTerrainFailedNoTileset);
  return std::nullopt;
}

TileSet AssembleTileset(std::vector<Tile> tiles, const ConversionSettings& settings) {
  const int side = settings.side;
  std::vector<Tile> standing = StandOnCells(std::move(tiles), TilesetTileHeight(settings));
  if (const TerrainScheme* scheme = SchemeFor(settings)) return MakeTerrainTileSet(std::move(standing), side, *scheme);
  return TileSet(std::move(standing), side, TileWidthFor(side), TilesetTileHeight(settings));
}

}  // namespace tessaro
