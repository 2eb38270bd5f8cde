#include "WangSet.h"

#include <gtest/gtest.h>

#include <sstream>

#include "InternalError.h"
#include "PairScheme.h"
#include "TiledWriting.h"
#include "TilesetDescription.h"

namespace tessaro {
namespace {

const PairScheme kPairs;

std::string Printed(const tiled::Tileset& tileset, tiled::Form form) {
  std::ostringstream out;
  tiled::WriteTileset(tileset, form, out);
  return out.str();
}

// Two terrains of side 4 with a transition between them, numbered as a set
// of terrains numbers them: enough to show every part of the Wang set.
TileSet TwoTerrains() {
  const auto tile = [](const char* name, TerrainCorners corners) {
    return Tile{name, kLfFloor, std::string(name) + ".png", "", corners, TBitmap(6, 4)};
  };
  return TileSet({tile("grass_lf", {1, 1, 1, 1}), tile("sand & co_lf", {2, 2, 2, 2}), tile("mixed", {1, 2, 2, 1}),
                  tile("other", {2, 1, 1, 2})},
                 4, 6, 4, {Terrain{"grass", 0x468C32, 0}, Terrain{"sand & co", 0xD7BE78, 1}}, kPairs);
}

// The places run top, top-right, right, bottom-right, bottom, bottom-left,
// left, top-left; a corner set fills the corners alone.
TEST(WangSet, CornersGoToTheOddPlacesOfTheWangId) {
  EXPECT_EQ(WangIdOf(TerrainCorners{1, 2, 3, 4}), (tiled::WangId{0, 2, 0, 3, 0, 4, 0, 1}));
}

TEST(WangSet, ColoursInTheTerrainsOrderThenEveryTile) {
  const std::optional<tiled::WangSet> set = DescribeWangSet(TwoTerrains(), "land");
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(set->name, "land");
  EXPECT_EQ(set->tile, 2);  // right and bottom corners the second terrain
  ASSERT_EQ(set->colours.size(), 2u);
  EXPECT_EQ(set->colours[0].name, "grass");
  EXPECT_EQ(set->colours[0].colour, "#468c32");
  EXPECT_EQ(set->colours[1].tile, 1);
  ASSERT_EQ(set->tiles.size(), 4u);
  EXPECT_EQ(set->tiles[3].tileId, 3u);
  EXPECT_EQ(set->tiles[3].wangId, (tiled::WangId{0, 1, 0, 1, 0, 2, 0, 2}));
}

TEST(WangSet, FloorsHaveNone) {
  const TileSet floors({Tile{"t_rf", kRfFloor, "t.bmp", "", std::nullopt, TBitmap(6, 4)}}, 4, 6, 4);
  EXPECT_FALSE(DescribeWangSet(floors, "set").has_value());
  const tiled::Tileset tileset = DescribeTileset(floors, "set", "set.png");
  EXPECT_EQ(Printed(tileset, tiled::Form::Xml).find("wang"), std::string::npos);
  EXPECT_EQ(Printed(tileset, tiled::Form::Json).find("wang"), std::string::npos);
}

// As the editor reads them: the colours before the tiles, names escaped.
TEST(WangSet, BothFormsPrintTheSet) {
  const tiled::Tileset tileset = DescribeTileset(TwoTerrains(), "land", "land.png");
  const std::string xml = Printed(tileset, tiled::Form::Xml);
  const std::string xmlSet =
      " <wangsets>\n"
      "  <wangset name=\"land\" type=\"corner\" tile=\"2\">\n"
      "   <wangcolor name=\"grass\" color=\"#468c32\" tile=\"0\" probability=\"1\"/>\n"
      "   <wangcolor name=\"sand &amp; co\" color=\"#d7be78\" tile=\"1\" probability=\"1\"/>\n"
      "   <wangtile tileid=\"0\" wangid=\"0,1,0,1,0,1,0,1\"/>\n"
      "   <wangtile tileid=\"1\" wangid=\"0,2,0,2,0,2,0,2\"/>\n"
      "   <wangtile tileid=\"2\" wangid=\"0,2,0,2,0,1,0,1\"/>\n"
      "   <wangtile tileid=\"3\" wangid=\"0,1,0,1,0,2,0,2\"/>\n"
      "  </wangset>\n"
      " </wangsets>\n"
      "</tileset>\n";
  EXPECT_TRUE(xml.ends_with(xmlSet)) << xml;
  const std::string json = Printed(tileset, tiled::Form::Json);
  const std::string jsonSet =
      " ],\n"
      " \"wangsets\":[{\"name\":\"land\", \"type\":\"corner\", \"tile\":2,\n"
      "  \"colors\":[{\"name\":\"grass\", \"color\":\"#468c32\", \"tile\":0, \"probability\":1}, "
      "{\"name\":\"sand & co\", \"color\":\"#d7be78\", \"tile\":1, \"probability\":1}],\n"
      "  \"wangtiles\":[\n"
      "  {\"tileid\":0, \"wangid\":[0,1,0,1,0,1,0,1]},\n"
      "  {\"tileid\":1, \"wangid\":[0,2,0,2,0,2,0,2]},\n"
      "  {\"tileid\":2, \"wangid\":[0,2,0,2,0,1,0,1]},\n"
      "  {\"tileid\":3, \"wangid\":[0,1,0,1,0,2,0,2]}\n"
      "  ]}]}\n";
  EXPECT_TRUE(json.ends_with(jsonSet)) << json;
}

TEST(WangSet, CornersNamingNoTerrainAreTheCallersFault) {
  const auto tile = [](TerrainCorners corners) { return Tile{"t", kLfFloor, "t.png", "", corners, TBitmap(6, 4)}; };
  EXPECT_THROW(TileSet({tile({1, 1, 1, 3})}, 4, 6, 4, {Terrain{"a", 0, 0}, Terrain{"b", 0, 0}}, kPairs),
               InternalError);
  EXPECT_THROW(TileSet({tile({0, 1, 1, 1})}, 4, 6, 4, {Terrain{"a", 0, 0}}, kPairs), InternalError);
  EXPECT_THROW(TileSet({tile({1, 1, 1, 1})}, 4, 6, 4, {Terrain{"a", 0, 1}}, kPairs), InternalError);
}

}  // namespace
}  // namespace tessaro
