#include "TerrainTransitions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "InternalError.h"
#include "KitMessages.h"

namespace tessaro {
namespace {

// Positions in a tile run from 0 to kUnit along each axis, in integers so
// that every build (the page's too) draws the same tiles.
constexpr std::int64_t kUnit = 1 << 16;

// The boundaries are roughened by moving the point each cell is weighed at
// (a warp, which bends a boundary without casting specks of one terrain
// into the other). The move is a smooth noise over a lattice of
// kLatticeSteps steps a side, its values from -kNoiseReach to kNoiseReach
// (at least half that at the lattice's points), times a bump that is 1 at
// the tile's centre and 0 on its edges, times kWarpNumerator /
// kWarpDenominator of a side.
constexpr int kLatticeSteps = 4;
constexpr std::int64_t kNoiseReach = 64;
constexpr std::int64_t kWarpNumerator = 1;
constexpr std::int64_t kWarpDenominator = 5;
// Where two terrains hold opposite corners, the blend alone would cross
// its boundaries at the centre in a quartered square: the lower-numbered
// terrain is favoured by up to this much of the blend there, so that it
// runs through from one of its corners to the other.
constexpr std::int64_t kSaddleNumerator = 3;
constexpr std::int64_t kSaddleDenominator = 20;

std::int64_t LatticeValue(int field, int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(field) * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // At least half the reach, so that no tile comes out without a bend.
  const std::int64_t size = kNoiseReach / 2 + static_cast<std::int64_t>((h >> 1) % (kNoiseReach / 2 + 1));
  return (h & 1) != 0 ? size : -size;
}

// Where cell `index` of 0..last lies on the lattice: the step it starts and
// how far into it, in lasts.
struct LatticePlace {
  int step;
  std::int64_t into;
};

LatticePlace PlaceOnLattice(int index, int last) {
  const std::int64_t scaled = static_cast<std::int64_t>(index) * kLatticeSteps;
  const int step = static_cast<int>(std::min<std::int64_t>(scaled / last, kLatticeSteps - 1));
  return LatticePlace{step, scaled - static_cast<std::int64_t>(step) * last};
}

// The noise of `field` at cell (column, row), from -kNoiseReach to
// kNoiseReach: the lattice's values blended bilinearly.
std::int64_t Noise(int field, int column, int row, int last) {
  const LatticePlace x = PlaceOnLattice(column, last);
  const LatticePlace y = PlaceOnLattice(row, last);
  const std::int64_t sum = LatticeValue(field, x.step, y.step) * (last - x.into) * (last - y.into) +
                           LatticeValue(field, x.step + 1, y.step) * x.into * (last - y.into) +
                           LatticeValue(field, x.step, y.step + 1) * (last - x.into) * y.into +
                           LatticeValue(field, x.step + 1, y.step + 1) * x.into * y.into;
  return sum / (static_cast<std::int64_t>(last) * last);
}

// 16 u (1 - u) v (1 - v) for the cell, in kUnits.
std::int64_t Bump(std::int64_t column, std::int64_t row, std::int64_t last) {
  const std::int64_t fourth = last * last * last * last;
  return 16 * column * (last - column) * row * (last - row) * kUnit / fourth;
}

// The point a cell is weighed at: its place moved by the warp, in kUnits.
struct Point {
  std::int64_t u;
  std::int64_t v;
};

Point WarpedPlace(int pattern, int column, int row, int last, std::int64_t bump) {
  const auto moved = [&](int index, int field) {
    const std::int64_t place = static_cast<std::int64_t>(index) * kUnit / last;
    const std::int64_t shift =
        bump * Noise(field, column, row, last) * kWarpNumerator / (kNoiseReach * kWarpDenominator);
    return std::clamp<std::int64_t>(place + shift, 0, kUnit);
  };
  return Point{moved(column, 2 * pattern), moved(row, 2 * pattern + 1)};
}

std::array<int, 4> CornersInOrder(const TerrainCorners& corners) {
  return {corners.topLeft, corners.topRight, corners.bottomRight, corners.bottomLeft};
}

void CheckTransition(const std::array<int, 4>& corners, int cells) {
  const int low = *std::min_element(corners.begin(), corners.end());
  const int high = *std::max_element(corners.begin(), corners.end());
  const bool twoAtMost = std::all_of(corners.begin(), corners.end(), [&](int t) { return t == low || t == high; });
  if (!twoAtMost || cells < 2) throw InternalError(messages::kTransitionOfTwoTerrains);
}

// The bilinear weight of each corner at a point, in kUnits squared, in the
// corners' order.
std::array<std::int64_t, 4> CornerWeights(const Point& at) {
  return {(kUnit - at.u) * (kUnit - at.v), at.u * (kUnit - at.v), at.u * at.v, (kUnit - at.u) * at.v};
}

// A field of noise of its own for each arrangement of three or four
// terrains, apart from the pairs' fields: the corners' places among the
// terrains they hold, in base 4.
int SeveralTerrainsField(const std::array<int, 4>& corners) {
  std::array<int, 4> sorted = corners;
  std::sort(sorted.begin(), sorted.end());
  const auto end = std::unique(sorted.begin(), sorted.end());
  int field = 0;
  for (const int terrain : corners) field = field * 4 + static_cast<int>(std::find(sorted.begin(), end, terrain) - sorted.begin());
  constexpr int kPairFields = 16;
  return kPairFields + field;
}

}  // namespace

int TerrainOfCellAmongSeveral(const TerrainCorners& corners, int column, int row, int cells) {
  const std::array<int, 4> terrains = CornersInOrder(corners);
  if (cells < 2 || *std::min_element(terrains.begin(), terrains.end()) < 1)
    throw InternalError(messages::kTransitionOfTerrains);
  const int last = cells - 1;
  const Point at = WarpedPlace(SeveralTerrainsField(terrains), column, row, last, Bump(column, row, last));
  const std::array<std::int64_t, 4> weights = CornerWeights(at);
  int heaviest = 0;
  std::int64_t heaviestWeight = -1;
  for (const int terrain : terrains) {
    std::int64_t weight = 0;
    for (std::size_t corner = 0; corner < 4; ++corner)
      if (terrains[corner] == terrain) weight += weights[corner];
    if (weight > heaviestWeight || (weight == heaviestWeight && terrain < heaviest)) {
      heaviest = terrain;
      heaviestWeight = weight;
    }
  }
  return heaviest;
}

int TerrainOfCellBetweenTwo(const TerrainCorners& corners, int column, int row, int cells) {
  const std::array<int, 4> terrains = CornersInOrder(corners);
  CheckTransition(terrains, cells);
  const int low = *std::min_element(terrains.begin(), terrains.end());
  const int high = *std::max_element(terrains.begin(), terrains.end());
  if (low == high) return low;

  // Cells placed at 0..last along each axis put the vertex cells on the
  // vertices and the edge cells on the edges, where the warp and the saddle
  // fade out and the far corners weigh nothing.
  const int last = cells - 1;
  int pattern = 0;
  for (const int terrain : terrains) pattern = pattern * 2 + (terrain == high ? 1 : 0);
  const std::int64_t bump = Bump(column, row, last);
  const Point at = WarpedPlace(pattern, column, row, last, bump);
  const std::array<std::int64_t, 4> weights{(kUnit - at.u) * (kUnit - at.v), at.u * (kUnit - at.v), at.u * at.v,
                                            (kUnit - at.u) * at.v};
  std::int64_t highWeight = 0;
  for (std::size_t corner = 0; corner < 4; ++corner)
    if (terrains[corner] == high) highWeight += weights[corner];
  // From -kUnit^2 (all low) to kUnit^2 (all high).
  std::int64_t score = 2 * highWeight - kUnit * kUnit;
  const bool saddle = pattern == 0b0101 || pattern == 0b1010;
  if (saddle) score -= bump * kUnit * kSaddleNumerator / kSaddleDenominator;
  return score > 0 ? high : low;
}

}  // namespace tessaro
