#include "PairScheme.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>
#include <string_view>

#include "InternalError.h"
#include "KitMessages.h"
#include "TerrainTransitions.h"

namespace tessaro {
namespace {

// The corner patterns of a pair that mix its terrains: all but 0 and 15.
constexpr int kMixedPatterns = 14;

// The panels' corners, row by row from the map's top vertex: 1 where the
// pair's second terrain lies. Each shows all 16 corner patterns of a pair.
// The larger: an island at the top with an islet touching its corner, two
// islets touching at a corner, a coast filling the bottom corner with a lake
// in it.
constexpr std::array<std::string_view, 9> kPanel{
    "000000000",  //
    "011100000",  //
    "011100001",  //
    "000010001",  //
    "000000111",  //
    "001000111",  //
    "010000101",  //
    "000111111",  //
    "000111111",  //
};
// For the largest squares, whose larger panel would not fit in a preview:
// every pattern once.
constexpr std::array<std::string_view, 5> kCompactPanel{
    "00010",  //
    "01110",  //
    "10111",  //
    "00100",  //
    "00010",  //
};

// What stands on the panels' cells when the terrains have blocks and walls:
// B, L and R for the first terrain's block, left wall and right wall, b, l
// and r for the second's. A wall stands on a cell's back edge, so those
// along the panel's back edges hide only the empty cells around it; the
// second terrain's block stands on its island, where what it hides is shown
// elsewhere in the panel. The compact panel shows each pattern once and has
// walls alone.
constexpr std::array<std::string_view, 8> kPanelStanding{
    "Brrrrrrr",  //
    "L.b.....",  //
    "L.......",  //
    "L.......",  //
    "L.......",  //
    "L.......",  //
    "L.......",  //
    "L.......",  //
};
constexpr std::array<std::string_view, 4> kCompactPanelStanding{
    ".rrr",  //
    "L...",  //
    "L...",  //
    "L...",  //
};

std::size_t PairCount(int terrains) {
  const auto count = static_cast<std::size_t>(std::max(terrains, 0));
  return count < 2 ? 0 : count * (count - 1) / 2;
}

// Pair `index` of TerrainPairs(terrains), below PairCount(terrains), found
// without listing them.
TerrainPair PairAt(int terrains, std::size_t index) {
  int first = 1;
  while (index >= static_cast<std::size_t>(terrains - first)) {
    index -= static_cast<std::size_t>(terrains - first);
    ++first;
  }
  return TerrainPair{first, first + 1 + static_cast<int>(index)};
}

std::span<const std::string_view> PaintingOf(bool compact) {
  if (compact) return kCompactPanel;
  return kPanel;
}

std::span<const std::string_view> StandingOf(bool compact) {
  if (compact) return kCompactPanelStanding;
  return kPanelStanding;
}

int TerrainAtVertex(char painted, const TerrainPair& pair) { return painted == '1' ? pair.second : pair.first; }

std::optional<StandingPiece> PieceOf(char piece, const TerrainPair& pair) {
  const int terrain = std::isupper(static_cast<unsigned char>(piece)) ? pair.first : pair.second;
  switch (std::tolower(static_cast<unsigned char>(piece))) {
    case 'b': return StandingPiece{terrain, kLfBlock.suffix};
    case 'l': return StandingPiece{terrain, kLeftWall.suffix};
    case 'r': return StandingPiece{terrain, kRightWall.suffix};
    default: return std::nullopt;
  }
}

}  // namespace

std::vector<TerrainPair> TerrainPairs(int count) {
  std::vector<TerrainPair> pairs;
  for (int first = 1; first <= count; ++first)
    for (int second = first + 1; second <= count; ++second) pairs.push_back(TerrainPair{first, second});
  return pairs;
}

TerrainCorners CornersOfPattern(int pattern, const TerrainPair& pair) {
  const auto at = [&](int bit) { return (pattern >> bit) & 1 ? pair.second : pair.first; };
  return TerrainCorners{at(3), at(2), at(1), at(0)};
}

std::string PatternDigits(int pattern) {
  std::string digits;
  for (int bit = 3; bit >= 0; --bit) digits += (pattern >> bit) & 1 ? '1' : '0';
  return digits;
}

std::uint64_t PairScheme::TileCount(std::uint64_t terrains, std::uint64_t tilesPerTerrain) const {
  return terrains * tilesPerTerrain + kMixedPatterns * (terrains * (terrains - 1) / 2);
}

std::uint64_t PairScheme::TerrainsThatFit(std::uint64_t capacity, std::uint64_t tilesPerTerrain) const {
  // k terrains make at least k + 7 k (k - 1) tiles, so at most the root of a seventh
  // of the capacity plus one fit: counted down from just above that. Beyond
  // kCountedCapacity no atlas reaches, and the counts would overflow.
  constexpr std::uint64_t kCountedCapacity = std::uint64_t{1} << 60;
  const std::uint64_t counted = std::min(capacity, kCountedCapacity);
  auto terrains = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(counted) / 7.0)) + 2;
  while (terrains > 0 && TileCount(terrains, tilesPerTerrain) > counted) --terrains;
  return terrains;
}

std::uint64_t PairScheme::TilesBesideTerrains(std::uint64_t, std::uint64_t variants) const { return variants; }

int PairScheme::PathOfCell(const PathEdges&, int, int, int) const { throw InternalError(messages::kPathNeedsCells); }

std::vector<TerrainPattern> PairScheme::Patterns(int terrains) const {
  std::vector<TerrainPattern> patterns;
  patterns.reserve(PairCount(terrains) * kMixedPatterns);
  for (const TerrainPair& pair : TerrainPairs(terrains))
    for (int pattern = 1; pattern <= kMixedPatterns; ++pattern)
      patterns.push_back(
          TerrainPattern{CornersOfPattern(pattern, pair), {pair.first, pair.second}, PatternDigits(pattern)});
  return patterns;
}

int PairScheme::TerrainOfCell(const TerrainCorners& corners, int column, int row, int cells) const {
  return TerrainOfCellBetweenTwo(corners, column, row, cells);
}

std::size_t PairScheme::PanelCount(int terrains) const { return PairCount(terrains); }

int PairScheme::PanelSide(int, int, bool compact) const { return static_cast<int>(PaintingOf(compact).size()) - 1; }

TerrainPanel PairScheme::Panel(int terrains, int paths, std::size_t index, bool compact) const {
  const TerrainPair pair = PairAt(terrains, index);
  TerrainPanel panel;
  panel.side = PanelSide(terrains, paths, compact);
  for (const std::string_view row : PaintingOf(compact))
    for (const char painted : row) panel.vertices.push_back(TerrainAtVertex(painted, pair));
  for (const std::string_view row : StandingOf(compact))
    for (const char piece : row) panel.standing.push_back(PieceOf(piece, pair));
  return panel;
}

}  // namespace tessaro
