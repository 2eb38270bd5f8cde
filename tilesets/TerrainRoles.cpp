/*
 * Tells what each texture of a set is from its name alone. TerrainTexturesOf puts every index in
 * turn to one Roles object, and CountRoles tallies the answers. RoleOf and IsTerrain call each
 * other: a name is a rim or variant when the shorter name it builds on is a terrain, which is the
 * same question again.
 */
#include "TerrainRoles.h"

#include <map>
#include <optional>
#include <string_view>

namespace tessaro {
namespace {

constexpr std::string_view kPathSuffix = "_path";
constexpr std::string_view kRimSuffix = "_edge";

// The stem before `suffix`, when the stem ends in it with something before.
std::optional<std::string> Before(const std::string& stem, std::string_view suffix) {
  // The `<=` keeps a texture named just "_path" from becoming a path with an empty name; it ends
  // up a terrain.
  if (stem.size() <= suffix.size() || !stem.ends_with(suffix)) return std::nullopt;
  return stem.substr(0, stem.size() - suffix.size());
}

// The stem before a variant's "_2" to "_9".
std::optional<std::string> BeforeVariantDigit(const std::string& stem) {
  // "grass_2" gives "grass". "grass_1" gives nothing, and neither does "grass_10", whose last
  // character but one is '1'.
  if (stem.size() < 3 || stem[stem.size() - 2] != '_' || stem.back() < '2' || stem.back() > '9') return std::nullopt;
  return stem.substr(0, stem.size() - 2);
}

// Refers to the caller's stems without copying them, so they must outlive it.
class Roles {
 public:
  explicit Roles(const std::vector<std::string>& stems) : stems_(stems) {
    // emplace keeps the first entry, so when a stem is given twice its rims and variants belong to
    // the first texture of that name.
    for (std::size_t index = 0; index < stems.size(); ++index) indexOf_.emplace(stems[index], index);
  }

  TerrainTexture RoleOf(std::size_t index) {
    const std::string& stem = stems_[index];
    if (const auto path = Before(stem, kPathSuffix)) return TerrainTexture{TextureRole::Path, *path, 0};
    // With grass, grass_2 and grass_2_edge given, grass_2 is a variant of grass, so grass_2_edge
    // falls through to terrain. Without grass, grass_2 is a terrain and grass_2_edge its rim.
    if (const auto terrain = TerrainOf(Before(stem, kRimSuffix))) return TerrainTexture{TextureRole::Rim, stem, *terrain};
    if (const auto terrain = TerrainOf(BeforeVariantDigit(stem)))
      return TerrainTexture{TextureRole::Variant, stem, *terrain};
    return TerrainTexture{TextureRole::Terrain, stem, 0};
  }

 private:
  // The index of the given texture `stem` names when it is a terrain.
  std::optional<std::size_t> TerrainOf(const std::optional<std::string>& stem) {
    if (!stem) return std::nullopt;
    const auto found = indexOf_.find(*stem);
    if (found == indexOf_.end() || !IsTerrain(found->second)) return std::nullopt;
    return found->second;
  }

  // A stem is shorter than any whose role it decides, so this ends.
  bool IsTerrain(std::size_t index) {
    // Remembered answers spare asking again for a terrain that many rims and variants build on.
    if (const auto known = terrain_.find(index); known != terrain_.end()) return known->second;
    const bool terrain = RoleOf(index).role == TextureRole::Terrain;
    terrain_.emplace(index, terrain);
    return terrain;
  }

  const std::vector<std::string>& stems_;
  std::map<std::string, std::size_t> indexOf_;
  std::map<std::size_t, bool> terrain_;
};

}  // namespace

std::vector<TerrainTexture> TerrainTexturesOf(const std::vector<std::string>& stems) {
  Roles roles(stems);
  std::vector<TerrainTexture> textures;
  textures.reserve(stems.size());
  for (std::size_t index = 0; index < stems.size(); ++index) textures.push_back(roles.RoleOf(index));
  return textures;
}

TextureRoleCounts CountRoles(const std::vector<TerrainTexture>& textures) {
  TextureRoleCounts counts;
  for (const TerrainTexture& texture : textures) switch (texture.role) {
      case TextureRole::Terrain: ++counts.terrains; break;
      case TextureRole::Path: ++counts.paths; break;
      case TextureRole::Rim: ++counts.rims; break;
      case TextureRole::Variant: ++counts.variants; break;
    }
  return counts;
}

}  // namespace tessaro
