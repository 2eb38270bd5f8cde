#include "FloorProjection.h"

#include <gtest/gtest.h>

#include <map>

#include "BmpBuilder.h"
#include "InternalError.h"

namespace tessaro {
namespace {

struct Tiles {
  TBitmap rf{62, 32};
  TBitmap lf{62, 32};
};

Tiles Project(const TBitmap& imported) {
  Tiles tiles;
  TCanvas rf(tiles.rf);
  TCanvas lf(tiles.lf);
  ProjectFloor(imported, rf, lf);
  return tiles;
}

std::map<TColor, int> Histogram(const TBitmap& bitmap) {
  std::map<TColor, int> counts;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) ++counts[bitmap.Pixel(x, y)];
  return counts;
}

TEST(FloorProjection, CornerPixelsLandWhereTheLayoutPutsThem) {
  TBitmap imported(32, 32);
  imported.SetPixel(0, 0, 0x000001);
  imported.SetPixel(31, 0, 0x000002);
  imported.SetPixel(0, 31, 0x000003);
  imported.SetPixel(31, 31, 0x000004);
  const Tiles tiles = Project(imported);
  struct Landing {
    TColor colour;
    int rfX, rfY, lfX, lfY;
  };
  const Landing landings[] = {
      {0x000001, 0, 15, 30, 0}, {0x000002, 31, 0, 61, 15}, {0x000003, 30, 31, 0, 16}, {0x000004, 61, 16, 31, 31}};
  for (const Landing& l : landings) {
    SCOPED_TRACE(l.colour);
    EXPECT_EQ(tiles.rf.Pixel(l.rfX, l.rfY), l.colour);
    EXPECT_EQ(tiles.lf.Pixel(l.lfX, l.lfY), l.colour);
  }
}

// Each pixel (x, y) of the imported picture lands at the place the per-pixel
// rule gives, in both tiles, and every other pixel is white.
TEST(FloorProjection, AllDistinctColoursLandOnceEachByThePixelRule) {
  const TBitmap imported = testing::DistinctColours(32, 32);
  const Tiles tiles = Project(imported);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int c = x / 2, r = y / 2, dx = x % 2, dy = y % 2;
      ASSERT_EQ(tiles.rf.Pixel(2 * r + 2 * c + dx, 15 + r - c + dy), imported.Pixel(x, y));
      ASSERT_EQ(tiles.lf.Pixel(30 + 2 * c - 2 * r + dx, c + r + dy), imported.Pixel(x, y));
    }
  for (const TBitmap* tile : {&tiles.rf, &tiles.lf}) {
    const auto counts = Histogram(*tile);
    EXPECT_EQ(counts.at(clWhite), 960);
    EXPECT_EQ(counts.size(), 1025u);
  }
}

TEST(FloorProjection, OneColourGivesTheDiamondOn960WhitePixels) {
  const TBitmap imported(32, 32, 0x3366CC);
  const Tiles tiles = Project(imported);
  for (const TBitmap* tile : {&tiles.rf, &tiles.lf}) {
    const auto counts = Histogram(*tile);
    EXPECT_EQ(counts.at(0x3366CC), 1024);
    EXPECT_EQ(counts.at(clWhite), 960);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 62; ++x) EXPECT_EQ(tile->Pixel(x, y) == 0x3366CC, InDiamond(x, y, 32)) << x << "," << y;
  }
}

TEST(FloorProjection, OrientationOfTheCorners) {
  // Cell (c, r) painted in its own colour: its top-left pixel tells where it went.
  TBitmap imported(32, 32);
  imported.SetPixel(0, 0, 1);    // cell (0,0)
  imported.SetPixel(30, 0, 2);   // cell (15,0)
  imported.SetPixel(0, 30, 3);   // cell (0,15)
  imported.SetPixel(30, 30, 4);  // cell (15,15)
  const Tiles tiles = Project(imported);
  // RF: left, top, bottom, right corners; LF: top, right, left, bottom.
  EXPECT_EQ(tiles.rf.Pixel(0, 15), 1u);
  EXPECT_EQ(tiles.rf.Pixel(30, 0), 2u);
  EXPECT_EQ(tiles.rf.Pixel(30, 30), 3u);
  EXPECT_EQ(tiles.rf.Pixel(60, 15), 4u);
  EXPECT_EQ(tiles.lf.Pixel(30, 0), 1u);
  EXPECT_EQ(tiles.lf.Pixel(60, 15), 2u);
  EXPECT_EQ(tiles.lf.Pixel(0, 15), 3u);
  EXPECT_EQ(tiles.lf.Pixel(30, 30), 4u);
}

TEST(FloorProjection, ASecondProjectionLeavesOnlyTheLatest) {
  Tiles tiles;
  TCanvas rf(tiles.rf);
  TCanvas lf(tiles.lf);
  ProjectFloor(testing::DistinctColours(32, 32), rf, lf);
  const TBitmap second(32, 32, 0x00AA00);
  ProjectFloor(second, rf, lf);
  const Tiles fresh = Project(second);
  EXPECT_EQ(tiles.rf, fresh.rf);
  EXPECT_EQ(tiles.lf, fresh.lf);
}

TEST(FloorProjection, GroundStopsOnePixelShortOfRightAndBottom) {
  Tiles tiles;
  tiles.rf = TBitmap(62, 32, clBlack);
  tiles.lf = TBitmap(62, 32, clBlack);
  TCanvas rf(tiles.rf);
  TCanvas lf(tiles.lf);
  ProjectFloor(TBitmap(32, 32, 0x0000FF), rf, lf, clWhite);
  EXPECT_EQ(tiles.rf.Pixel(60, 30), clWhite);
  EXPECT_EQ(tiles.rf.Pixel(61, 0), clBlack);
  EXPECT_EQ(tiles.rf.Pixel(0, 31), clBlack);
  // The four edge pixels that belong to the diamond are repainted.
  for (const auto& [x, y] : {std::pair{61, 15}, {61, 16}, {30, 31}, {31, 31}}) {
    EXPECT_EQ(tiles.rf.Pixel(x, y), 0x0000FFu);
    EXPECT_EQ(tiles.lf.Pixel(x, y), 0x0000FFu);
  }
}

TEST(FloorProjection, OtherSidesFollowTheSameRule) {
  for (const int side : {4, 8, 64, 128}) {
    SCOPED_TRACE(side);
    const TBitmap imported = testing::DistinctColours(side, side);
    TBitmap rf(TileWidthFor(side), TileHeightFor(side));
    TBitmap lf(TileWidthFor(side), TileHeightFor(side));
    TCanvas rfCanvas(rf);
    TCanvas lfCanvas(lf);
    ProjectFloor(imported, rfCanvas, lfCanvas);
    const int cells = side / 2;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const int c = x / 2, r = y / 2, dx = x % 2, dy = y % 2;
        ASSERT_EQ(rf.Pixel(2 * r + 2 * c + dx, cells - 1 + r - c + dy), imported.Pixel(x, y));
        ASSERT_EQ(lf.Pixel(side - 2 + 2 * c - 2 * r + dx, c + r + dy), imported.Pixel(x, y));
      }
    int inside = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < TileWidthFor(side); ++x) inside += InDiamond(x, y, side) ? 1 : 0;
    EXPECT_EQ(inside, side * side);
  }
}

// The cell places the transitions copy by are the projection's own: each
// cell's four texels lie at LfCellAt, and the cells cover the diamond once.
TEST(FloorProjection, LfCellAtIsWhereTheProjectionPutsEachCell) {
  for (const int side : {4, 6, 32}) {
    SCOPED_TRACE(side);
    const TBitmap imported = testing::DistinctColours(side, side);
    TBitmap rf(TileWidthFor(side), TileHeightFor(side));
    TBitmap lf(TileWidthFor(side), TileHeightFor(side));
    TCanvas rfCanvas(rf);
    TCanvas lfCanvas(lf);
    ProjectFloor(imported, rfCanvas, lfCanvas);
    std::map<std::pair<int, int>, int> covered;
    for (int row = 0; row < side / 2; ++row)
      for (int column = 0; column < side / 2; ++column) {
        const TRect cell = LfCellAt(column, row, side);
        ASSERT_EQ(cell.Width(), 2);
        ASSERT_EQ(cell.Height(), 2);
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            ASSERT_EQ(lf.Pixel(cell.Left + dx, cell.Top + dy), imported.Pixel(2 * column + dx, 2 * row + dy));
            ++covered[{cell.Left + dx, cell.Top + dy}];
          }
      }
    for (const auto& [pixel, times] : covered) {
      EXPECT_EQ(times, 1);
      EXPECT_TRUE(InDiamond(pixel.first, pixel.second, side));
    }
    EXPECT_EQ(covered.size(), static_cast<std::size_t>(side * side));
  }
}

// Sizes that break the projection's promise are the caller's fault, and
// say so; the tiles are left untouched.
TEST(FloorProjection, RefusesMismatchedSizesAsAnInternalError) {
  struct Case {
    const char* name;
    TBitmap imported, rf, lf;
  };
  const Case cases[] = {
      {"odd square", TBitmap(31, 31), TBitmap(60, 31), TBitmap(60, 31)},
      {"square too small for the tiles", TBitmap(16, 16), TBitmap(62, 32), TBitmap(62, 32)},
      {"not a square", TBitmap(32, 30), TBitmap(62, 32), TBitmap(62, 32)},
      {"LF tile of another size", TBitmap(32, 32), TBitmap(62, 32), TBitmap(62, 30)},
      {"no square at all", TBitmap(), TBitmap(), TBitmap()},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    const TBitmap rfBefore = c.rf;
    TCanvas rfCanvas(c.rf), lfCanvas(c.lf);
    try {
      ProjectFloor(c.imported, rfCanvas, lfCanvas);
      ADD_FAILURE() << "projected";
    } catch (const InternalError& error) {
      EXPECT_STREQ(error.what(), "internal error: the projection needs an even square and tiles of (2N-2) x N");
    }
    EXPECT_EQ(c.rf, rfBefore);
  }
}

}  // namespace
}  // namespace tessaro
