/*
 * Builds small terrain tilesets from solid-coloured textures and checks their order, names, corner
 * numbers, colours and pictures. FloorOf and StandingTilesOf run textures through MakeTiles under
 * settings that differ only in the blocks flag, and MakeTerrainTileSet then combines the results
 * using the shared pair scheme. One test compares a flat set with its tall counterpart, tile by
 * tile and through the Wang sets described from both. The others cover the opacity-weighted
 * average colour of a projected floor and the inputs that must raise InternalError.
 */
#include "TerrainTiles.h"

#include <gtest/gtest.h>

#include "FloorProjection.h"
#include "InternalError.h"
#include "PairScheme.h"
#include "TileMaking.h"
#include "TileStanding.h"
#include "WangSet.h"

namespace tessaro {
namespace {

const PairScheme kPairs;

ConversionSettings TerrainSettings(int side) {
  ConversionSettings settings;
  settings.side = side;
  settings.terrains = true;
  settings.ground = Ground{true, clWhite};
  return settings;
}

// A terrain's floor as a run makes it: the texture's one LF tile.
Tile FloorOf(const std::string& name, TColor colour, int side) {
  // A single solid colour lets the tileset test expect exactly this value back as the terrain's
  // average colour.
  const Texture texture{name, name + ".png", "", TBitmap(3, 3, colour), std::nullopt};
  const std::vector<Tile> tiles = MakeTiles(texture, TerrainSettings(side));
  EXPECT_EQ(tiles.size(), 1u);
  return tiles.front();
}

// Corners run clockwise from the top left, the order the digits of a transition's name follow too.
// One digit per corner is unambiguous only while terrain numbers stay below 10; these tests go up
// to 3.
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
      {FloorOf("grass", 0x228B22, side), FloorOf("sand", 0xC2B280, side), FloorOf("water", 0x1E90FF, side)}, side,
      kPairs);
  // Three pure floors plus three pairs of 14 patterns: 3 + 3 * 14 = 45. It must stop the test on
  // failure, because indexes up to 44 are read below.
  ASSERT_EQ(set.TileCount(), 45u);
  ASSERT_EQ(set.Terrains().size(), 3u);
  const char* names[] = {"grass", "sand", "water"};
  const TColor colours[] = {0x228B22, 0xC2B280, 0x1E90FF};
  for (std::size_t t = 0; t < 3; ++t) {
    EXPECT_EQ(set.Terrains()[t].name, names[t]);
    EXPECT_EQ(set.Terrains()[t].colour, colours[t]);
    // Terrains refer to their tile by an index from 0, while corners number terrains from 1, so
    // terrain 0 has corners 1111.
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
  // Pairs start at 3, 17 and 31, and a pattern's binary value less one is its place in the pair:
  // 0110 is 6, so sand_water_0110 is at 31 + 5 = 36. A 0 stands for the pair's first terrain and a
  // 1 for its second, which turns 0110 into 2332 for terrains 2 and 3.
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

// A terrain's tiles with --blocks as a run makes them: its LF floor, LF
// block and walls, all standing in tiles 2N tall.
std::vector<Tile> StandingTilesOf(const std::string& name, TColor colour, int side) {
  ConversionSettings settings = TerrainSettings(side);
  settings.blocks = true;
  const Texture texture{name, name + ".png", "", TBitmap(3, 3, colour), std::nullopt};
  // The height comes from the same settings that made the tiles, so the blocks flag governs both.
  return StandOnCells(MakeTiles(texture, settings), TilesetTileHeight(settings));
}

// With --blocks the transitions are floors like any other: the same tiles
// standing at the bottom of 2N-tall ones, clear above; each terrain's block
// and walls follow them, so the Wang set stays as it is.
TEST(TerrainTiles, WithBlocksTheFloorsStandInTallTilesAndTheWangSetStays) {
  const int side = 8;
  const TileSet flat =
      MakeTerrainTileSet({FloorOf("grass", 0x228B22, side), FloorOf("sand", 0xC2B280, side)}, side, kPairs);
  std::vector<Tile> given = StandingTilesOf("grass", 0x228B22, side);
  // Each terrain's tiles arrive together, so the expected order below also proves that the floors
  // are gathered ahead of the blocks and walls.
  for (Tile& tile : StandingTilesOf("sand", 0xC2B280, side)) given.push_back(std::move(tile));
  const TileSet tall = MakeTerrainTileSet(std::move(given), side, kPairs);

  // Two floors and 14 transitions make 16 flat tiles; a block and two walls for each terrain bring
  // the tall set to 22.
  ASSERT_EQ(tall.TileCount(), flat.TileCount() + 6);
  EXPECT_EQ(tall.TileHeight(), 2 * side);
  for (std::size_t index = 0; index < flat.TileCount(); ++index) {
    SCOPED_TRACE(flat.Tiles()[index].name);
    const Tile& low = flat.Tiles()[index];
    const Tile& high = tall.Tiles()[index];
    EXPECT_EQ(high.name, low.name);
    EXPECT_EQ(high.source, low.source);
    ASSERT_TRUE(high.corners.has_value());
    EXPECT_EQ(CornersText(*high.corners), CornersText(*low.corners));
    // With side 8, rows 0 to 7 are clear and row 8 must equal row 0 of the flat tile.
    for (int y = 0; y < 2 * side; ++y)
      for (int x = 0; x < high.picture.Width(); ++x)
        ASSERT_EQ(high.picture.Pixel(x, y), y < side ? clClear : low.picture.Pixel(x, y - side)) << x << "," << y;
  }
  const char* standing[] = {"grass_block_lf", "grass_wall_left", "grass_wall_right",
                            "sand_block_lf",  "sand_wall_left",  "sand_wall_right"};
  for (std::size_t i = 0; i < std::size(standing); ++i) {
    const Tile& tile = tall.Tiles()[flat.TileCount() + i];
    EXPECT_EQ(tile.name, standing[i]);
    EXPECT_NE(tile.variant.kind, TileKind::Floor);
    EXPECT_FALSE(tile.corners.has_value());
  }

  const auto wangFlat = DescribeWangSet(flat, "land"), wangTall = DescribeWangSet(tall, "land");
  ASSERT_TRUE(wangFlat && wangTall);
  EXPECT_EQ(wangTall->tile, wangFlat->tile);
  ASSERT_EQ(wangTall->colours.size(), wangFlat->colours.size());
  for (std::size_t i = 0; i < wangFlat->colours.size(); ++i) {
    EXPECT_EQ(wangTall->colours[i].colour, wangFlat->colours[i].colour);
    EXPECT_EQ(wangTall->colours[i].tile, wangFlat->colours[i].tile);
  }
  ASSERT_EQ(wangTall->tiles.size(), wangFlat->tiles.size());
  // Tile ids can match only because the blocks come last; one placed among the floors would shift
  // every id after it.
  for (std::size_t i = 0; i < wangFlat->tiles.size(); ++i) {
    EXPECT_EQ(wangTall->tiles[i].tileId, wangFlat->tiles[i].tileId);
    EXPECT_EQ(wangTall->tiles[i].wangId, wangFlat->tiles[i].wangId);
  }
}

TEST(TerrainTiles, TheAverageWeighsEachTexelByItsOpacity) {
  const int side = 4;
  struct Case {
    const char* name;
    TColor first, second;  // the two halves of the square
    TColor average;
  };
  // Weights at a third are 85 and 255, or 1 to 3: the red channel is 255 * 3 / 4 = 191 (BF) and
  // the blue 255 / 4, rounded to 64 (40). A fully clear half adds nothing, and with no opacity at
  // all the result is black.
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
    // The projection draws both orientations, but only the LF picture is measured.
    TBitmap rf(TileWidthFor(side), side, clClear), lf(TileWidthFor(side), side, clClear);
    TCanvas rfCanvas(rf), lfCanvas(lf);
    ProjectFloor(square, rfCanvas, lfCanvas, clClear);
    EXPECT_EQ(AverageColourOfFloor(lf, side), c.average);
  }
}

TEST(TerrainTiles, FewerThanTwoFloorsOrRfFloorsAreTheCallersFault) {
  EXPECT_THROW(MakeTerrainTileSet({FloorOf("grass", 0x228B22, 4)}, 4, kPairs), InternalError);
  // Two floors are given here, so the count is not what makes the call throw; the variant alone is
  // changed.
  Tile rf = FloorOf("sand", 0xC2B280, 4);
  rf.variant = kRfFloor;
  EXPECT_THROW(MakeTerrainTileSet({FloorOf("grass", 0x228B22, 4), rf}, 4, kPairs), InternalError);
}

}  // namespace
}  // namespace tessaro
