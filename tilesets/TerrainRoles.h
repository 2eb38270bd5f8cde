#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tessaro {

// What each texture of a set of terrains is, told by its name (its file's
// stem), the same for every front end:
// - STEM_path is a path named STEM: roads, rivers, tracks, drawn over the
//   terrains on a layer of their own;
// - STEM_edge beside a terrain STEM is that terrain's rim, laid along its
//   side of every boundary with another terrain;
// - STEM_2 ... STEM_9 beside a terrain STEM are more pure floors of it,
//   which the terrain brush scatters;
// - anything else is a terrain, and so is a rim or variant whose STEM is
//   given but is no terrain itself (grass_2_edge beside grass_2 and grass).
enum class TextureRole { Terrain, Path, Rim, Variant };

struct TerrainTexture {
  TextureRole role = TextureRole::Terrain;
  // A terrain's or path's name: the stem, or for a path the stem without
  // "_path".
  std::string name;
  // For a rim or variant: the index, among the textures, of its terrain.
  std::size_t of = 0;
};

// The roles of textures named `stems`, in their order.
std::vector<TerrainTexture> TerrainTexturesOf(const std::vector<std::string>& stems);

// How many of each.
struct TextureRoleCounts {
  std::size_t terrains = 0;
  std::size_t paths = 0;
  std::size_t rims = 0;
  std::size_t variants = 0;
};
TextureRoleCounts CountRoles(const std::vector<TerrainTexture>& textures);

}  // namespace tessaro
