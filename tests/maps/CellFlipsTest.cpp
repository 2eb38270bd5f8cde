#include "CellFlips.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tessaro::maps {
namespace {

using Grid = std::array<std::array<TColor, 3>, 3>;  // rows, top first

TBitmap PictureOf(const Grid& grid) {
  TBitmap picture(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) picture.SetPixel(x, y, grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
  return picture;
}

std::string Name(std::uint32_t flips) {
  std::string name;
  if (flips & tiled::kFlippedAntiDiagonally) name += "D";
  if (flips & tiled::kFlippedHorizontally) name += "H";
  if (flips & tiled::kFlippedVertically) name += "V";
  return name.empty() ? "none" : name;
}

constexpr std::uint32_t D = tiled::kFlippedAntiDiagonally;
constexpr std::uint32_t H = tiled::kFlippedHorizontally;
constexpr std::uint32_t V = tiled::kFlippedVertically;

// Every combination of the three flips, as the editor shows a cell: the
// anti-diagonal flip (x and y swapped) first, then the horizontal, then the
// vertical; so D with H turns the tile a quarter clockwise.
TEST(CellFlips, TheSquareIsFlippedAsTheEditorShowsTheCell) {
  const Grid square{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
  const std::pair<std::uint32_t, Grid> cases[] = {
      {0, {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}},
      {H, {{{3, 2, 1}, {6, 5, 4}, {9, 8, 7}}}},
      {V, {{{7, 8, 9}, {4, 5, 6}, {1, 2, 3}}}},
      {H | V, {{{9, 8, 7}, {6, 5, 4}, {3, 2, 1}}}},
      {D, {{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}}},
      {D | H, {{{7, 4, 1}, {8, 5, 2}, {9, 6, 3}}}},
      {D | V, {{{3, 6, 9}, {2, 5, 8}, {1, 4, 7}}}},
      {D | H | V, {{{9, 6, 3}, {8, 5, 2}, {7, 4, 1}}}},
  };
  for (const auto& [flips, shown] : cases) {
    SCOPED_TRACE(Name(flips));
    EXPECT_EQ(FlippedSquare(PictureOf(square), flips), PictureOf(shown));
  }
}

// The places run top, top-right, right, bottom-right, bottom, bottom-left,
// left, top-left; each takes the colour the flip brings to it. Corners
// 1-4 and edges 5-8 tell every place apart.
TEST(CellFlips, TheWangIdIsFlippedWithTheTile) {
  const tiled::WangId wangId{5, 1, 6, 2, 7, 3, 8, 4};
  const std::pair<std::uint32_t, tiled::WangId> cases[] = {
      {0, {5, 1, 6, 2, 7, 3, 8, 4}},
      {H, {5, 4, 8, 3, 7, 2, 6, 1}},
      {V, {7, 2, 6, 1, 5, 4, 8, 3}},
      {H | V, {7, 3, 8, 4, 5, 1, 6, 2}},
      {D, {8, 3, 7, 2, 6, 1, 5, 4}},
      {D | H, {8, 4, 5, 1, 6, 2, 7, 3}},
      {D | V, {6, 2, 7, 3, 8, 4, 5, 1}},
      {D | H | V, {6, 1, 5, 4, 8, 3, 7, 2}},
  };
  for (const auto& [flips, shown] : cases) {
    SCOPED_TRACE(Name(flips));
    EXPECT_EQ(FlippedWangId(wangId, flips), shown);
  }
}

TEST(CellFlips, AGlobalIdSplitsIntoItsTileAndFlips) {
  EXPECT_EQ(TileOf(0x80000005u), 5u);
  EXPECT_EQ(FlipsOf(0x80000005u), H);
  // The hexagonal turn is neither: square and isometric maps ignore it.
  EXPECT_EQ(TileOf(0x10000007u), 7u);
  EXPECT_EQ(FlipsOf(0xF0000007u), D | H | V);
}

}  // namespace
}  // namespace tessaro::maps
