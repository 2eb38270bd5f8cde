#include "BlockFaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BmpBuilder.h"
#include "FloorProjection.h"
#include "SeamPreview.h"
#include "TileMaking.h"
#include "TileStanding.h"
#include "TilesetDescription.h"

namespace tessaro {
namespace {

// Opaque textures on a clear ground: a pixel is covered when it is not clear.
std::vector<Tile> BlockTiles(int side) {
  ConversionSettings settings;
  settings.side = side;
  settings.ground = Ground{true, clWhite};
  settings.blocks = true;
  Texture texture{"t", "t.png", "", testing::DistinctColours(side, side), testing::DistinctColours(side + 3, side)};
  return MakeTiles(texture, settings);
}

const Tile& Named(const std::vector<Tile>& tiles, const std::string& name) {
  return *std::find_if(tiles.begin(), tiles.end(), [&](const Tile& tile) { return tile.name == name; });
}

bool Covered(const TBitmap& picture, int x, int y) { return AlphaOf(picture.Pixel(x, y)) != 0; }

// The rows of column x that are covered, first and last; none when they are
// not one run.
struct Span {
  int top = -1, bottom = -1;
  bool whole = true;
};
Span ColumnRun(const TBitmap& picture, int x) {
  Span run;
  for (int y = 0; y < picture.Height(); ++y) {
    if (!Covered(picture, x, y)) continue;
    if (run.bottom >= 0 && run.bottom != y - 1) run.whole = false;
    if (run.top < 0) run.top = y;
    run.bottom = y;
  }
  return run;
}

// Column x of the diamond a 2N-tall tile's cell lies in (rows N..2N-1).
Span CellColumn(int x, int side) {
  Span run;
  for (int y = 0; y < side; ++y)
    if (InDiamond(x, y, side)) {
      if (run.top < 0) run.top = side + y;
      run.bottom = side + y;
    }
  return run;
}

constexpr int kSides[] = {4, 16, 32, 64};

// The top face is the floor tile itself on every pixel of its diamond, and
// the block is solid: in every column, from the top face's first pixel down
// to its foot, which lies on the lower edge of the cell it stands on.
TEST(BlockFaces, TheTopIsTheFloorAndTheFacesHangFromItToTheCellsEdge) {
  for (const int side : kSides) {
    SCOPED_TRACE(side);
    const std::vector<Tile> tiles = BlockTiles(side);
    for (const char* orientation : {"rf", "lf"}) {
      SCOPED_TRACE(orientation);
      const TBitmap& floor = Named(tiles, std::string("t_") + orientation).picture;
      const TBitmap& block = Named(tiles, std::string("t_block_") + orientation).picture;
      ASSERT_EQ(block.Width(), 2 * side - 2);
      ASSERT_EQ(block.Height(), 2 * side);
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < floor.Width(); ++x)
          if (InDiamond(x, y, side)) {
            ASSERT_EQ(block.Pixel(x, y), floor.Pixel(x, y)) << x << "," << y;
          }
      for (int x = 0; x < block.Width(); ++x) {
        const Span column = ColumnRun(block, x);
        EXPECT_TRUE(column.whole) << "a gap in column " << x;
        EXPECT_EQ(column.top, CellColumn(x, side).top - side) << x;
        EXPECT_EQ(column.bottom, CellColumn(x, side).bottom) << x;
      }
    }
  }
}

// A wall is one face, solid in every column, whose foot stands one row above
// the cell's upper-left (left wall) or upper-right (right wall) edge, and
// nothing else of it is drawn.
TEST(BlockFaces, WallsStandOnTheCellsBackEdges) {
  for (const int side : kSides) {
    SCOPED_TRACE(side);
    const std::vector<Tile> tiles = BlockTiles(side);
    const struct {
      const char* name;
      int first, last;  // the columns the wall covers
    } walls[] = {{"t_wall_left", 0, side - 1}, {"t_wall_right", side - 2, 2 * side - 3}};
    for (const auto& wall : walls) {
      SCOPED_TRACE(wall.name);
      const TBitmap& picture = Named(tiles, wall.name).picture;
      for (int x = 0; x < picture.Width(); ++x) {
        const Span column = ColumnRun(picture, x);
        if (x < wall.first || x > wall.last) {
          EXPECT_EQ(column.top, -1) << x;
          continue;
        }
        EXPECT_TRUE(column.whole) << x;
        EXPECT_EQ(column.bottom - column.top + 1, side) << x;
        EXPECT_EQ(column.bottom + 1, CellColumn(x, side).top) << x;
      }
    }
  }
}

// Drawn on the map's grid with the floor around it (and none under it), a
// block covers every pixel of its cell: nothing of the ground shows between
// its faces and the floors in front of it.
TEST(BlockFaces, ABlockAmongFloorsLeavesNoGap) {
  for (const int side : kSides) {
    SCOPED_TRACE(side);
    const std::vector<Tile> made = BlockTiles(side);
    const TileSet tiles(StandOnCells({Named(made, "t_rf"), Named(made, "t_block_rf"), Named(made, "t_block_lf")}, 2 * side),
                        side, 2 * side - 2, 2 * side);
    const auto layer = [](int id, const char* name, std::vector<std::uint32_t> cells) {
      tiled::Layer described = SampleLayer(id, name, 3, 3);
      described.cells = std::move(cells);
      return described;
    };
    const auto coverage = [&](const std::vector<tiled::Layer>& layers) {
      const tiled::Map map = SampleMapOn("t.tsx", side, 3, 3, layers);
      const SeamPreview preview(map, tiles);
      std::vector<std::uint8_t> rows(static_cast<std::size_t>(preview.Width() * preview.Height()) * 4);
      for (int y = 0; y < preview.Height(); ++y)
        preview.DrawRow(y, std::span(rows).subspan(static_cast<std::size_t>(y * preview.Width()) * 4,
                                                  static_cast<std::size_t>(preview.Width()) * 4));
      std::vector<bool> covered;
      for (std::size_t at = 3; at < rows.size(); at += 4) covered.push_back(rows[at] != 0);
      return covered;
    };
    const std::vector<bool> floor = coverage({layer(1, "floors", {1, 1, 1, 1, 1, 1, 1, 1, 1})});
    for (const std::uint32_t block : {2u, 3u}) {
      const std::vector<bool> withBlock = coverage({layer(1, "floors", {1, 1, 1, 1, 0, 1, 1, 1, 1}),
                                                    layer(2, "blocks", {0, 0, 0, 0, block, 0, 0, 0, 0})});
      ASSERT_EQ(withBlock.size(), floor.size());
      std::size_t uncovered = 0;
      for (std::size_t i = 0; i < floor.size(); ++i) uncovered += floor[i] && !withBlock[i];
      EXPECT_EQ(uncovered, 0u) << "block " << block;
    }
  }
}

}  // namespace
}  // namespace tessaro
