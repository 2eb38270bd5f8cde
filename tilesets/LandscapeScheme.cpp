#include "LandscapeScheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "InternalError.h"
#include "KitMessages.h"
#include "LandscapePainting.h"
#include "PathShapes.h"
#include "TerrainTransitions.h"

namespace tessaro {
namespace {

// The corner patterns that hold exactly three or four given terrains: the
// onto maps of four corners to them.
constexpr std::uint64_t kPatternsOfThree = 36;
constexpr std::uint64_t kPatternsOfFour = 24;

std::uint64_t Choose(std::uint64_t count, std::uint64_t size) {
  std::uint64_t chosen = 1;
  for (std::uint64_t taken = 0; taken < size; ++taken) {
    if (count < taken + 1) return 0;
    chosen = chosen * (count - taken) / (taken + 1);
  }
  return chosen;
}

void AddCombinations(int count, int size, std::vector<int>& chosen, std::vector<std::vector<int>>& all) {
  if (static_cast<int>(chosen.size()) == size) {
    all.push_back(chosen);
    return;
  }
  for (int next = chosen.empty() ? 1 : chosen.back() + 1; next <= count; ++next) {
    chosen.push_back(next);
    AddCombinations(count, size, chosen, all);
    chosen.pop_back();
  }
}

// The patterns that hold every one of `terrains`: each corner's place among
// them as a digit, the digits counted up in base terrains.size(), those
// that leave a terrain out skipped.
void AddPatternsOf(const std::vector<int>& terrains, std::vector<TerrainPattern>& patterns) {
  const int base = static_cast<int>(terrains.size());
  const int all = base * base * base * base;
  for (int number = 0; number < all; ++number) {
    std::array<int, 4> digits{};
    for (int corner = 3, rest = number; corner >= 0; --corner, rest /= base) digits[static_cast<std::size_t>(corner)] = rest % base;
    if (static_cast<int>(std::set<int>(digits.begin(), digits.end()).size()) != base) continue;
    std::string code;
    for (const int digit : digits) code += static_cast<char>('0' + digit);
    const auto at = [&](std::size_t corner) { return terrains[static_cast<std::size_t>(digits[corner])]; };
    patterns.push_back(TerrainPattern{TerrainCorners{at(0), at(1), at(2), at(3)}, terrains, code});
  }
}

}  // namespace

std::vector<std::vector<int>> TerrainCombinations(int count, int size) {
  std::vector<std::vector<int>> all;
  std::vector<int> chosen;
  if (size > 0) AddCombinations(count, size, chosen, all);
  return all;
}

std::uint64_t LandscapeScheme::TileCount(std::uint64_t terrains, std::uint64_t tilesPerTerrain) const {
  return pairs_.TileCount(terrains, tilesPerTerrain) + kPatternsOfThree * Choose(terrains, 3) +
         kPatternsOfFour * Choose(terrains, 4);
}

std::uint64_t LandscapeScheme::TerrainsThatFit(std::uint64_t capacity, std::uint64_t tilesPerTerrain) const {
  // k terrains make more than k^4 - k^3 tiles, so no more than the fourth
  // root of the capacity plus two fit: counted down from there. Beyond
  // kCountedCapacity no atlas reaches, and the counts would overflow.
  constexpr std::uint64_t kCountedCapacity = std::uint64_t{1} << 56;
  const std::uint64_t counted = std::min(capacity, kCountedCapacity);
  auto terrains = static_cast<std::uint64_t>(std::sqrt(std::sqrt(static_cast<double>(counted)))) + 2;
  while (terrains > 0 && TileCount(terrains, tilesPerTerrain) > counted) --terrains;
  return terrains;
}

std::vector<TerrainPattern> LandscapeScheme::Patterns(int terrains) const {
  std::vector<TerrainPattern> patterns = pairs_.Patterns(terrains);
  for (const int size : {3, 4})
    for (const std::vector<int>& chosen : TerrainCombinations(terrains, size)) AddPatternsOf(chosen, patterns);
  return patterns;
}

int LandscapeScheme::TerrainOfCell(const TerrainCorners& corners, int column, int row, int cells) const {
  const std::set<int> held{corners.topLeft, corners.topRight, corners.bottomRight, corners.bottomLeft};
  if (held.size() <= 2) return TerrainOfCellBetweenTwo(corners, column, row, cells);
  return TerrainOfCellAmongSeveral(corners, column, row, cells);
}

std::size_t LandscapeScheme::PanelCount(int) const { return 1; }

int LandscapeScheme::PanelSide(int terrains, int paths, bool compact) const {
  return LandscapeSide(terrains, paths, compact);
}

TerrainPanel LandscapeScheme::Panel(int terrains, int paths, std::size_t index, bool compact) const {
  if (index != 0) throw InternalError(messages::kLandscapeIsOnePanel);
  return PaintLandscape(terrains, paths, compact);
}

std::uint64_t LandscapeScheme::TilesBesideTerrains(std::uint64_t paths, std::uint64_t variants) const {
  // Beyond 2^15 paths the fourth power would overflow; no atlas holds them.
  constexpr std::uint64_t kMost = ~std::uint64_t{0};
  if (paths >= (std::uint64_t{1} << 15) || variants >= (std::uint64_t{1} << 62)) return kMost;
  const std::uint64_t base = paths + 1;
  return base * base * base * base - 1 + variants;
}

std::vector<PathPattern> LandscapeScheme::PathPatterns(int paths) const { return EveryPathPattern(paths); }

int LandscapeScheme::PathOfCell(const PathEdges& edges, int column, int row, int cells) const {
  return PathOfCellOnEdges(edges, column, row, cells);
}

}  // namespace tessaro
