#include "TerrainTiles.h"

#include <gtest/gtest.h>

#include "FloorProjection.h"
#include "InternalError.h"
#include "TerrainTransitions.h"
#include "TileMaking.h"

namespace tessaro {
namespace {

ConversionSettings TerrainSettings(int side) {
  ConversionSettings settings;
  settings.side = side;
  settings.terrains = true;
  settings.ground = Ground{true, clWhite};
  return settings;
}

// A terrain's floor as a run makes it: the texture's one LF tile.
Tile FloorOf(const std::string& name, TColor colour, int side) {
  const Texture texture{name, name + ".png", "", TBitmap(3, 3, colour), std::nullopt};
  const std::vector<Tile> tiles = MakeTiles(texture, TerrainSettings(side));
  EXPECT_EQ(tiles.size(), 1u);
  return tiles.front();
}

std::string CornersText(const TerrainCorners& c) {
  return std::to_string(c.topLeft) + std::to_string(c.topRight) + std::to_string(c.bottomRight) +
         std::to_string(c.bottomLeft);
}

TEST(TerrainTiles, ATerrainRunLaysEachTextureAsOneLfFloor) {
  const Tile floor = FloorOf("grass", 0x228B22, 8);
  EXPECT_EQ(floor.name, "grass_lf");
  EXPECT_EQ(floor.variant.orientation, "lf");
  EXPECT_EQ(floor.picture.Width(), TileWidthFor(8));
}

TEST(TerrainTiles, PureFloorsFirstThenEachPairsFourteenPatterns) {
  const int side = 8;
  const TileSet set = MakeTerrainTileSet(
      {FloorOf("grass", 0x228B22, side), FloorOf("sand", 0xC2B280, side), FloorOf("water", 0x1E90FF, side)}, side);
  ASSERT_EQ(set.TileCount(), 45u);
  ASSERT_EQ(set.Terrains().size(), 3u);
  const char* names[] = {"grass", "sand", "water"};
  const TColor colours[] = {0x228B22, 0xC2B280, 0x1E90FF};
  for (std::size_t t = 0; t < 3; ++t) {
    EXPECT_EQ(set.Terrains()[t].name, names[t]);
    EXPECT_EQ(set.Terrains()[t].colour, colours[t]);
    EXPECT_EQ(set.Terrains()[t].tile, t);
    const int number = static_cast<int>(t) + 1;
    ASSERT_TRUE(set.Tiles()[t].corners.has_value());
    EXPECT_EQ(CornersText(*set.Tiles()[t].corners), std::string(4, static_cast<char>('0' + number)));
  }
  struct Expected {
    std::size_t index;
    const char* name;
    const char* source;
    const char* corners;
  };
  const Expected expected[] = {
      {3, "grass_sand_0001", "grass.png, sand.png", "1112"},
      {16, "grass_sand_1110", "grass.png, sand.png", "2221"},
      {17, "grass_water_0001", "grass.png, water.png", "1113"},
      {36, "sand_water_0110", "sand.png, water.png", "2332"},
      {44, "sand_water_1110", "sand.png, water.png", "3332"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const Tile& tile = set.Tiles()[e.index];
    EXPECT_EQ(tile.name, e.name);
    EXPECT_EQ(tile.source, e.source);
    EXPECT_EQ(tile.variant.orientation, "lf");
    ASSERT_TRUE(tile.corners.has_value());
    EXPECT_EQ(CornersText(*tile.corners), e.corners);
  }
}

TEST(TerrainTiles, TheAverageWeighsEachTexelByItsOpacity) {
  const int side = 4;
  struct Case {
    const char* name;
    TColor first, second;  // the two halves of the square
    TColor average;
  };
  const Case cases[] = {
      {"opaque", 0x000000, 0xFFFFFF, 0x808080},
      {"one half clear", 0xFF0000, WithAlpha(0x00FF00, 0), 0xFF0000},
      {"one half at a third", WithAlpha(0x0000FF, 85), 0xFF0000, 0xBF0040},
      {"all clear", clClear, clClear, clBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap square(side, side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) square.SetPixel(x, y, x < side / 2 ? c.first : c.second);
    TBitmap rf(TileWidthFor(side), side, clClear), lf(TileWidthFor(side), side, clClear);
    TCanvas rfCanvas(rf), lfCanvas(lf);
    ProjectFloor(square, rfCanvas, lfCanvas, clClear);
    EXPECT_EQ(AverageColourOfFloor(lf, side), c.average);
  }
}

TEST(TerrainTiles, FewerThanTwoFloorsOrRfFloorsAreTheCallersFault) {
  EXPECT_THROW(MakeTerrainTileSet({FloorOf("grass", 0x228B22, 4)}, 4), InternalError);
  Tile rf = FloorOf("sand", 0xC2B280, 4);
  rf.variant = kRfFloor;
  EXPECT_THROW(MakeTerrainTileSet({FloorOf("grass", 0x228B22, 4), rf}, 4), InternalError);
}

}  // namespace
}  // namespace tessaro
