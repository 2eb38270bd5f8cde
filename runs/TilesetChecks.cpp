/*
 * Refuses tilesets by counting, from file names and settings alone. TerrainInputsProblem looks at
 * the names as given, while TilesetProblem weighs the tiles the textures would come to against the
 * atlas's capacity, through TerrainsProblem when terrains are asked for. The first problem found
 * is returned, so the order of the checks decides which message the user sees.
 */
#include "TilesetChecks.h"

#include <filesystem>
#include <set>

#include "AtlasLayout.h"
#include "KitMessages.h"
#include "OptionTable.h"
#include "TileMaking.h"
#include "TilesetAssembly.h"
#include "PathShapes.h"
#include "TerrainRoles.h"
#include "TerrainScheme.h"
#include "Utf8Path.h"

namespace tessaro {
namespace {

RunProblem About(Option option, std::string facts) {
  return RunProblem{Problem::About, option, {}, {}, std::move(facts)};
}

// One stem per file in the same order, "in/grass.png" giving "grass"; PathTooSmall relies on that
// order to get from a role back to its file.
std::vector<std::string> StemsOf(const std::vector<std::string>& files) {
  std::vector<std::string> stems;
  for (const std::string& file : files) stems.push_back(Utf8Path(file).stem().string());
  return stems;
}

// The first path's file, when the square is too small for paths.
std::optional<std::string> PathTooSmall(const std::vector<std::string>& textures,
                                        const std::vector<TerrainTexture>& roles, int side) {
  // A side of exactly kLeastPathSide is large enough.
  if (side >= kLeastPathSide) return std::nullopt;
  for (std::size_t index = 0; index < roles.size(); ++index)
    if (roles[index].role == TextureRole::Path) return textures[index];
  return std::nullopt;
}

// With blocks a side file is planned as part of its texture, and paths,
// rims and variants are no terrains, so fewer terrains than inputs may be
// left.
std::optional<RunProblem> TerrainsProblem(const std::vector<std::string>& textures,
                                          const ConversionSettings& settings) {
  const std::vector<TerrainTexture> roles = TerrainTexturesOf(StemsOf(textures));
  const TextureRoleCounts counts = CountRoles(roles);
  if (counts.terrains < 2) return RunProblem{Problem::TerrainsNeedTextures, Option::Terrains, {}, {}, {}};
  if (const auto path = PathTooSmall(textures, roles, settings.side))
    return About(Option::Size, messages::PathNeedsLargerSquare(*path, settings.side, kLeastPathSide));
  const TerrainScheme& scheme = *SchemeFor(settings);
  const std::size_t capacity = TilesetCapacity(settings);
  const std::size_t perTerrain = VariantsFor(settings).size();
  // Tiles that paths and variants take come off the capacity before terrains are fitted into the
  // rest.
  const std::uint64_t beside = scheme.TilesBesideTerrains(counts.paths, counts.variants);
  // The subtraction is unsigned, so it must not run when `beside` is larger: with a capacity of
  // 100 and 120 beside, it would wrap to a huge room, where the answer is that 0 terrains fit.
  // With 20 beside, the scheme is asked about 80.
  const std::uint64_t fit = beside > capacity ? 0 : scheme.TerrainsThatFit(capacity - beside, perTerrain);
  if (counts.terrains <= fit) return std::nullopt;
  const std::uint64_t tiles = scheme.TileCount(counts.terrains, perTerrain);
  // Held at the largest 64-bit number when the sum would overflow, so the message never shows a
  // small wrapped total. The test subtracts because adding first would already wrap.
  const std::uint64_t total = tiles > ~std::uint64_t{0} - beside ? ~std::uint64_t{0} : tiles + beside;
  if (counts.paths == 0 && counts.variants == 0)
    return About(Option::Terrains, messages::TooManyTerrains(counts.terrains, total, settings.side, capacity, fit));
  return About(Option::Terrains, messages::TooManyTerrainsBeside(counts.terrains, counts.paths, counts.variants, total,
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
  // Folders and extensions do not tell terrains apart: "a/grass.png" and "b/grass.jpg" are both
  // "grass", and the second is refused. The comparison is exact, so "Grass" and "grass" are two
  // names.
  std::set<std::string> names;
  for (const std::string& input : inputs)
    if (const std::string name = Utf8Path(input).stem().string(); !names.insert(name).second)
      return About(Option::Terrains, messages::TerrainNamedTwice(name));
  return std::nullopt;
}

std::optional<RunProblem> TilesetProblem(const std::vector<std::string>& textures, const ConversionSettings& settings) {
  // Comes before the slice test, so terrains are checked even when a slice grid is set.
  if (settings.terrains) return TerrainsProblem(textures, settings);
  if (settings.slice) return std::nullopt;
  const std::size_t capacity = TilesetCapacity(settings);
  const std::size_t perInput = VariantsFor(settings).size();
  // A full atlas is still allowed: at 2 variants per texture and a capacity of 100, 50 textures
  // pass and 51, needing 102 tiles, are refused.
  if (perInput * textures.size() <= capacity) return std::nullopt;
  return About(Option::Tileset, messages::AtlasTooTall(perInput * textures.size(), kAtlasMaxHeight, settings.side,
                                                       capacity, perInput));
}

}  // namespace tessaro
