#include "TilesetChecks.h"

#include <filesystem>
#include <set>

#include "AtlasLayout.h"
#include "KitMessages.h"
#include "OptionTable.h"
#include "TileMaking.h"
#include "TilesetAssembly.h"
#include "TerrainScheme.h"

namespace tessaro {
namespace {

RunProblem About(Option option, std::string facts) {
  return RunProblem{Problem::About, option, {}, {}, std::move(facts)};
}

// With blocks a side file is planned as part of its texture, so fewer
// terrains than inputs may be left.
std::optional<RunProblem> TerrainsProblem(std::size_t terrains, const ConversionSettings& settings) {
  if (terrains < 2) return RunProblem{Problem::TerrainsNeedTextures, Option::Terrains, {}, {}, {}};
  const TerrainScheme& scheme = *SchemeFor(settings);
  const std::size_t capacity = TilesetCapacity(settings);
  const std::size_t perTerrain = VariantsFor(settings).size();
  const std::uint64_t fit = scheme.TerrainsThatFit(capacity, perTerrain);
  if (terrains <= fit) return std::nullopt;
  return About(Option::Terrains, messages::TooManyTerrains(terrains, scheme.TileCount(terrains, perTerrain),
                                                          settings.side, capacity, fit));
}

}  // namespace

// Each input is a terrain named after its file's stem, which the editor's
// terrain brush lists by name.
std::optional<RunProblem> TerrainInputsProblem(const std::vector<std::string>& inputs,
                                               const ConversionSettings& settings) {
  if (settings.slice) return RunProblem{Problem::NotWith, Option::Slice, Option::Terrains, {}, {}};
  if (inputs.size() < 2)
    return RunProblem{Problem::NeedsInputs, Option::Terrains, {}, {}, messages::kTwoTerrainInputs};
  std::set<std::string> names;
  for (const std::string& input : inputs)
    if (const std::string name = std::filesystem::path(input).stem().string(); !names.insert(name).second)
      return About(Option::Terrains, messages::TerrainNamedTwice(name));
  return std::nullopt;
}

std::optional<RunProblem> TilesetProblem(std::size_t textures, const ConversionSettings& settings) {
  if (settings.terrains) return TerrainsProblem(textures, settings);
  if (settings.slice) return std::nullopt;
  const std::size_t capacity = TilesetCapacity(settings);
  const std::size_t perInput = VariantsFor(settings).size();
  if (perInput * textures <= capacity) return std::nullopt;
  return About(Option::Tileset,
               messages::AtlasTooTall(perInput * textures, kAtlasMaxHeight, settings.side, capacity, perInput));
}

}  // namespace tessaro
