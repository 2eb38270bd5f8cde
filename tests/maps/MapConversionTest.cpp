#include "MapConversion.h"

#include <gtest/gtest.h>

#include "ImageError.h"
#include "TilesetConversion.h"

namespace tessaro::maps {
namespace {

std::string ErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const ImageError& error) {
    return error.what();
  }
  return "no error";
}

tiled::Map SquareMap(int width, int height, int side, std::vector<std::uint32_t> cells) {
  tiled::Map map;
  map.width = width;
  map.height = height;
  map.tileWidth = map.tileHeight = side;
  tiled::Layer ground;
  ground.name = "ground";
  ground.width = width;
  ground.height = height;
  ground.cells = std::move(cells);
  map.layers = {ground};
  return map;
}

TEST(MapConversion, OnlySquareGridsAreLaidDown) {
  const std::string only = "; only square-grid maps can be laid down as floors";
  struct Case {
    std::string orientation;
    int tileWidth;
    int tileHeight;
    std::string error;
  };
  const Case cases[] = {
      {"orthogonal", 16, 16, "no error"},
      {"hexagonal", 16, 16, "the map is hexagonal" + only},
      {"staggered", 16, 16, "the map is staggered" + only},
      {"isometric", 32, 16, "the map is already isometric" + only},
      {"", 16, 16, "the map is of no orientation" + only},
      {"orthogonal", 32, 16, "the map's cells are 32x16" + only},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation + " " + std::to_string(c.tileWidth));
    tiled::Map map = SquareMap(1, 1, 16, {0});
    map.orientation = c.orientation;
    map.tileWidth = c.tileWidth;
    map.tileHeight = c.tileHeight;
    EXPECT_EQ(ErrorOf([&] { CheckSquareGrid(map); }), c.error);
  }
}

// Two tilesets: 4 tiles from 1 and 3 from 11, nothing between.
std::vector<TilesetPlacement> TwoTilesets() {
  return {TilesetPlacement{1, 4, 16, 0, nullptr}, TilesetPlacement{11, 3, 16, 0, nullptr}};
}

// Every cell's tile is one of its tileset's, as the editor finds the
// tileset: the one of the highest first id not above the cell's.
TEST(MapConversion, ACellsTileMustBeInATileset) {
  struct Case {
    std::uint32_t gid;
    std::string error;
  };
  const Case cases[] = {
      {0, "no error"},
      {4, "no error"},
      {0x80000004u, "no error"},
      {13, "no error"},
      {5, "cell 1,1 of the layer 'ground' shows tile 5, which no tileset of the map holds"},
      {10, "cell 1,1 of the layer 'ground' shows tile 10, which no tileset of the map holds"},
      {14, "cell 1,1 of the layer 'ground' shows tile 14, which no tileset of the map holds"},
      {0xE000000Eu, "cell 1,1 of the layer 'ground' shows tile 14, which no tileset of the map holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gid);
    const tiled::Map map = SquareMap(2, 2, 16, {1, 2, 3, c.gid});
    EXPECT_EQ(ErrorOf([&] { SurveyMap(map, TwoTilesets()); }), c.error);
  }
  tiled::Map map = SquareMap(2, 2, 16, {1, 2, 3, 4});
  tiled::Layer things;
  things.kind = tiled::LayerKind::Objects;
  tiled::MapObject object;
  object.id = 7;
  object.gid = 9;
  things.objects = {object};
  map.layers.push_back(things);
  EXPECT_EQ(ErrorOf([&] { SurveyMap(map, TwoTilesets()); }), "object 7 shows tile 9, which no tileset of the map holds");
  // An infinite map's cells are named where they lie.
  tiled::Map infinite = SquareMap(2, 2, 16, {});
  infinite.layers[0].chunks = {tiled::Chunk{-16, 16, 2, 1, {1, 99}}};
  EXPECT_EQ(ErrorOf([&] { SurveyMap(infinite, TwoTilesets()); }),
            "cell -15,16 of the layer 'ground' shows tile 99, which no tileset of the map holds");
}

TEST(MapConversion, TheSurveyFindsEveryFlippedTileAndWhatIsLeftOut) {
  tiled::Map map = SquareMap(3, 1, 16, {0x80000002u, 2, 0x40000002u});
  tiled::Layer group;
  group.kind = tiled::LayerKind::Group;
  tiled::Layer sky;
  sky.kind = tiled::LayerKind::Image;
  sky.name = "sky";
  tiled::Layer things;
  things.kind = tiled::LayerKind::Objects;
  tiled::MapObject crate;
  crate.gid = 0x2000000Cu;
  tiled::MapObject stamped;
  stamped.id = 5;
  stamped.name = "tree";
  stamped.templateFile = "tree.tx";
  things.objects = {crate, stamped};
  group.layers = {sky, things};
  map.layers.push_back(group);
  const MapSurvey survey = SurveyMap(map, TwoTilesets());
  TileVariants first = survey.variants[0];
  first.Number(tiled::Tileset{}, 4);
  EXPECT_EQ(first.Numbered(), (std::vector<Variant>{{1, tiled::kFlippedVertically}, {1, tiled::kFlippedHorizontally}}));
  TileVariants second = survey.variants[1];
  second.Number(tiled::Tileset{}, 3);
  EXPECT_EQ(second.Numbered(), (std::vector<Variant>{{1, tiled::kFlippedAntiDiagonally}}));
  EXPECT_EQ(survey.leftOut,
            (std::vector<std::string>{"the image layer 'sky' is left out: an image layer cannot be laid down as floors",
                                      "object 5 'tree' is left out: objects made from templates are not converted"}));
}

// Each tileset keeps its first id unless the one before grew into it.
TEST(MapConversion, TilesetsKeepTheirFirstIdsWhereTheyCan) {
  struct Case {
    std::vector<std::uint32_t> counts;
    std::vector<std::uint32_t> firstIds;
  };
  const Case cases[] = {
      {{4, 3}, {1, 11}},
      {{10, 3}, {1, 11}},
      {{12, 3}, {1, 13}},
  };
  for (const Case& c : cases) {
    std::vector<TilesetPlacement> placements = TwoTilesets();
    PlaceTilesets(placements, c.counts);
    EXPECT_EQ(placements[0].newFirstGid, c.firstIds[0]);
    EXPECT_EQ(placements[1].newFirstGid, c.firstIds[1]);
  }
}

// Cells show their converted tiles, flipped ones their variants; objects
// scale from the square side to N, a tile object to its floor's
// proportions; offsets move as the picture does.
TEST(MapConversion, CellsAndObjectsFollowTheFloors) {
  tiled::Map map = SquareMap(2, 2, 16, {1, 0x80000002u, 11, 0xC000000Du});
  map.layers[0].offsetX = 4;
  map.layers[0].offsetY = 2;
  tiled::Layer things;
  things.kind = tiled::LayerKind::Objects;
  tiled::MapObject area;
  area.x = 16;
  area.y = 8;
  area.width = 32;
  area.height = 4;
  area.shape = tiled::ObjectShape::Polygon;
  area.points = {{0, 0}, {16, -8}};
  tiled::MapObject crate;
  crate.x = 32;
  crate.y = 32;
  crate.width = 16;
  crate.height = 32;
  crate.gid = 0x8000000Cu;
  tiled::MapObject stamped;
  stamped.templateFile = "tree.tx";
  things.objects = {area, crate, stamped};
  map.layers.push_back(things);
  tiled::Layer sky;
  sky.kind = tiled::LayerKind::Image;
  map.layers.push_back(sky);

  std::vector<TilesetPlacement> placements = TwoTilesets();
  MapSurvey survey = SurveyMap(map, placements);
  survey.variants[0].Number(tiled::Tileset{}, 4);
  survey.variants[1].Number(tiled::Tileset{}, 3);
  placements[0].variants = &survey.variants[0];
  placements[1].variants = &survey.variants[1];
  // tiled::Tileset 1 gains one variant (5 tiles), tileset 2 two (5 tiles).
  PlaceTilesets(placements, {5, 5});
  const tiled::Map iso = ConvertMap(map, placements, {tiled::MapTileset{1, "a.tsx", {}}, tiled::MapTileset{11, "b.tsx", {}}}, 8);

  EXPECT_EQ(iso.orientation, "isometric");
  EXPECT_EQ(iso.tileWidth, 16);
  EXPECT_EQ(iso.tileHeight, 8);
  ASSERT_EQ(iso.layers.size(), 2u);
  EXPECT_EQ(iso.layers[0].cells, (std::vector<std::uint32_t>{1, 5, 11, 15}));
  EXPECT_DOUBLE_EQ(iso.layers[0].offsetX, 1);  // (4 - 2) / 2
  EXPECT_DOUBLE_EQ(iso.layers[0].offsetY, 1.5);  // (4 + 2) / 2 / 2
  ASSERT_EQ(iso.layers[1].objects.size(), 2u);
  const tiled::MapObject& scaled = iso.layers[1].objects[0];
  EXPECT_EQ(std::vector<double>({scaled.x, scaled.y, scaled.width, scaled.height}), std::vector<double>({8, 4, 16, 2}));
  EXPECT_EQ(scaled.points, (std::vector<tiled::Point>{{0, 0}, {8, -4}}));
  const tiled::MapObject& tile = iso.layers[1].objects[1];
  EXPECT_EQ(std::vector<double>({tile.x, tile.y, tile.width, tile.height}), std::vector<double>({16, 16, 14, 16}));
  EXPECT_EQ(tile.gid, 14u);
  EXPECT_EQ(iso.tilesets[1].source, "b.tsx");
}

TEST(MapConversion, AnOffsetIsLaidDownAsThePicture) {
  const tiled::Point right = LaidDownOffset(2, 0, 1);
  const tiled::Point down = LaidDownOffset(0, 2, 1);
  EXPECT_EQ(std::pair(right.x, right.y), std::pair(2.0, 1.0));
  EXPECT_EQ(std::pair(down.x, down.y), std::pair(-2.0, 1.0));
  const tiled::Point scaled = LaidDownOffset(2, 2, 0.5);
  EXPECT_EQ(std::pair(scaled.x, scaled.y), std::pair(0.0, 1.0));
}

}  // namespace
}  // namespace tessaro::maps
