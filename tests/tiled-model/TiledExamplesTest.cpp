// The map editor's own example files, as Debian's tiled package installs
// them, read by the XML reader and printed again by both writers (the one
// JSON example, sticker-knight/ui/title.json, is of the editor's releases
// before 1.2, which the reader does not take). What each
// file holds was worked out apart from the readers, with Python's XML,
// zlib, gzip and JSON modules and by reading the files: sizes, tilesets,
// layers and their cells (how many are set and the sum of their global ids,
// flip bits included), objects, properties, animations, Wang sets. The
// files are read where the package puts them, never copied here; without
// the package the tests say so and skip.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TiledReading.h"
#include "TiledWriting.h"

namespace tessaro::tiled {
namespace {

const std::filesystem::path kExamples = "/usr/share/doc/tiled/examples";

std::string Gunzipped(const std::string& packed) {
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::string text;
  char buffer[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    text.append(buffer, sizeof buffer - stream.avail_out);
  }
  inflateEnd(&stream);
  return status == Z_STREAM_END ? text : std::string();
}

// The text of an example file, unpacked when it is gzipped.
std::string Example(const std::string& name) {
  std::ifstream in(kExamples / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return name.ends_with(".gz") ? Gunzipped(bytes.str()) : bytes.str();
}

#define SKIP_WITHOUT_EXAMPLES()                                                                            \
  if (!std::filesystem::is_directory(kExamples))                                                           \
  GTEST_SKIP() << "the map editor's example files are not installed (Debian's package tiled puts them in " \
               << kExamples << ")"

TiledFile ReadExample(const std::string& name) {
  const std::string text = Example(name);
  EXPECT_FALSE(text.empty()) << name;
  return ReadTiledFile(text);
}

struct LayerFacts {
  std::string name;
  LayerKind kind;
  std::size_t setCells;  // tile layers: the cells that hold a tile
  std::uint64_t gidSum;  // and the sum of their global ids
  std::size_t objects;   // object layers
};

struct MapFacts {
  std::string file;
  std::string orientation;
  int width, height, tileWidth, tileHeight;
  std::vector<std::pair<std::uint32_t, std::string>> tilesets;  // first gid, source or embedded name
  std::vector<LayerFacts> layers;
};

std::vector<std::uint32_t> CellsOf(const Layer& layer) {
  if (layer.chunks.empty()) return layer.cells;
  std::vector<std::uint32_t> cells;
  for (const Chunk& chunk : layer.chunks) cells.insert(cells.end(), chunk.cells.begin(), chunk.cells.end());
  return cells;
}

void ExpectLayer(const Layer& layer, const LayerFacts& facts) {
  SCOPED_TRACE(facts.name);
  EXPECT_EQ(layer.name, facts.name);
  EXPECT_EQ(layer.kind, facts.kind);
  const std::vector<std::uint32_t> cells = CellsOf(layer);
  EXPECT_EQ(static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(), [](std::uint32_t c) { return c != 0; })),
            facts.setCells);
  EXPECT_EQ(std::accumulate(cells.begin(), cells.end(), std::uint64_t{0}), facts.gidSum);
  EXPECT_EQ(layer.objects.size(), facts.objects);
}

constexpr LayerKind kTiles = LayerKind::Tiles;
constexpr LayerKind kObjects = LayerKind::Objects;

TEST(TiledExamples, MapsReadAsTheirFilesSay) {
  SKIP_WITHOUT_EXAMPLES();
  const MapFacts cases[] = {
      {"desert.tmx", "orthogonal", 40, 40, 32, 32, {{1, "desert.tsx"}}, {{"Ground", kTiles, 1600, 47054, 0}}},
      {"sewers.tmx",
       "orthogonal",
       50,
       50,
       24,
       24,
       {{1, "sewer_tileset"}},
       {{"Bottom", kTiles, 2500, 68261, 0}, {"Top", kTiles, 30, 916, 0}}},
      {"perspective_walls.tmx",
       "orthogonal",
       32,
       32,
       31,
       31,
       {{1, "perspective_walls.tsx"}},
       {{"Walls", kTiles, 77, 704, 0}, {"Walls level 2", kTiles, 1, 3, 0}, {"Walls level 3", kTiles, 1, 3, 0}}},
      {"isometric_grass_and_water.tmx",
       "isometric",
       25,
       25,
       64,
       32,
       {{1, "isometric_grass_and_water"}},
       {{"Tile Layer 1", kTiles, 625, 4390, 0}}},
      {"hexagonal-mini.tmx", "hexagonal", 20, 20, 14, 12, {{1, "hex mini"}}, {{"Ground", kTiles, 400, 3421, 0}}},
      // CSV cells with every flip bit, the 120-degree turn's too.
      {"test_hexagonal_tile_60x60x30.tmx",
       "hexagonal",
       20,
       20,
       60,
       60,
       {{1, "test_hexagonal_tile_60x60x30"}},
       {{"Tile Layer 1", kTiles, 14, 24696061966ull, 0}}},
      {"rpg/island.tmx",
       "orthogonal",
       58,
       47,
       16,
       16,
       {{1, "beach_tileset.tsx"}},
       {{"Ground", kTiles, 2726, 6442957157ull, 0},
        {"Fringe", kTiles, 81, 41483, 0},
        {"Over", kTiles, 69, 40929, 0},
        {"Objects", kObjects, 0, 0, 3}}},
      {"orthogonal-outside.tmx.gz",
       "orthogonal",
       45,
       31,
       16,
       16,
       {{1, "outdoor"}},
       {{"Ground", kTiles, 1395, 6442673462ull, 0},
        {"Fringe", kTiles, 190, 103079254861ull, 0},
        {"Objects", kObjects, 0, 0, 29}}},
      // An infinite map: eight chunks of 16 x 16.
      {"isometric_staggered_grass_and_water.tmx.gz",
       "staggered",
       25,
       50,
       64,
       32,
       {{1, "isometric_grass_and_water"}},
       {{"Tile Layer 1", kTiles, 1250, 9466, 0}}},
      {"sticker-knight/map/sandbox.tmx.gz",
       "orthogonal",
       79,
       45,
       32,
       32,
       {{1, "objs.tsx"}},
       {{"parallax", kObjects, 0, 0, 13},
        {"background", kObjects, 0, 0, 5},
        {"ground", kObjects, 0, 0, 35},
        {"castle", kObjects, 0, 0, 29},
        {"castledeco", kObjects, 0, 0, 3},
        {"shading", kObjects, 0, 0, 17},
        {"game", kObjects, 0, 0, 9},
        {"above", kObjects, 0, 0, 1},
        {"bounds", kObjects, 0, 0, 2}}},
      {"sewer_automap/rule_001.tmx",
       "orthogonal",
       7,
       3,
       24,
       24,
       {{1, "sewer_tileset"}, {73, "rules_sewers"}},
       {{"Regions", kTiles, 3, 219, 0}, {"Input_set", kTiles, 3, 222, 0}, {"Output_Ground", kTiles, 3, 75, 0}}},
  };
  for (const MapFacts& facts : cases) {
    SCOPED_TRACE(facts.file);
    const TiledFile file = ReadExample(facts.file);
    EXPECT_EQ(file.form, Form::Xml);
    ASSERT_TRUE(std::holds_alternative<Map>(file.content));
    const Map& map = std::get<Map>(file.content);
    EXPECT_EQ(map.orientation, facts.orientation);
    EXPECT_EQ(map.width, facts.width);
    EXPECT_EQ(map.height, facts.height);
    EXPECT_EQ(map.tileWidth, facts.tileWidth);
    EXPECT_EQ(map.tileHeight, facts.tileHeight);
    ASSERT_EQ(map.tilesets.size(), facts.tilesets.size());
    for (std::size_t i = 0; i < facts.tilesets.size(); ++i) {
      EXPECT_EQ(map.tilesets[i].firstGid, facts.tilesets[i].first);
      const MapTileset& tileset = map.tilesets[i];
      EXPECT_EQ(tileset.source.empty() ? tileset.tileset.name : tileset.source, facts.tilesets[i].second);
    }
    ASSERT_EQ(map.layers.size(), facts.layers.size());
    for (std::size_t i = 0; i < facts.layers.size(); ++i) ExpectLayer(map.layers[i], facts.layers[i]);
  }
}

// Details a script's counts do not show, read from the files by eye.
TEST(TiledExamples, CellsObjectsAndPropertiesKeepTheirValues) {
  SKIP_WITHOUT_EXAMPLES();
  const Map hexagonal = std::get<Map>(ReadExample("test_hexagonal_tile_60x60x30.tmx").content);
  EXPECT_EQ(std::vector<std::uint32_t>(hexagonal.layers[0].cells.begin(), hexagonal.layers[0].cells.begin() + 4),
            (std::vector<std::uint32_t>{1, kFlippedAntiDiagonally | 1, kRotatedHexagonal120 | 1,
                                        kFlippedHorizontally | kFlippedVertically | 1}));

  const Map island = std::get<Map>(ReadExample("rpg/island.tmx").content);
  const MapObject& start = island.layers[3].objects[0];
  EXPECT_EQ(start.name, "Starting Point");
  EXPECT_EQ(start.type, "start");
  EXPECT_EQ(start.shape, ObjectShape::Point);
  EXPECT_DOUBLE_EQ(start.x, 794.667);
  EXPECT_DOUBLE_EQ(start.y, 471.667);

  const Map outside = std::get<Map>(ReadExample("orthogonal-outside.tmx.gz").content);
  ASSERT_EQ(outside.properties.size(), 1u);
  EXPECT_EQ(outside.properties[0], (Property{"enemyTint", "color", "", "#ffa33636", {}}));
  const MapObject& fixture = outside.layers[2].objects[2];
  EXPECT_EQ(fixture.name, "unreachable");
  EXPECT_EQ(fixture.properties, (Properties{Property{"static", "bool", "", "true", {}}}));

  const Map sandbox = std::get<Map>(ReadExample("sticker-knight/map/sandbox.tmx.gz").content);
  EXPECT_EQ(sandbox.backgroundColour, "#27b99a");
  const MapObject& cloud = sandbox.layers[0].objects[2];
  EXPECT_EQ(cloud.id, 91);
  EXPECT_EQ(cloud.gid, kFlippedHorizontally | 7);
  EXPECT_DOUBLE_EQ(cloud.x, 373.939);
  std::size_t fromTemplates = 0;
  for (const Layer& layer : sandbox.layers)
    for (const MapObject& object : layer.objects) fromTemplates += !object.templateFile.empty();
  EXPECT_EQ(fromTemplates, 9u);
}

TEST(TiledExamples, TilesetsReadAsTheirFilesSay) {
  SKIP_WITHOUT_EXAMPLES();
  const Tileset desert = std::get<Tileset>(ReadExample("desert.tsx").content);
  EXPECT_EQ(desert.name, "Desert");
  EXPECT_EQ(desert.tileWidth, 32);
  EXPECT_EQ(desert.spacing, 1);
  EXPECT_EQ(desert.margin, 1);
  EXPECT_EQ(desert.tileCount, 48u);
  EXPECT_EQ(desert.columns, 8);
  ASSERT_TRUE(desert.image.has_value());
  EXPECT_EQ(*desert.image, (TilesetImage{"tmw_desert_spacing.png", 265, 199, ""}));
  ASSERT_EQ(desert.tiles.size(), 8u);
  EXPECT_EQ(desert.tiles[0].id, 30u);
  EXPECT_EQ(desert.tiles[0].probability, 0.01);
  ASSERT_EQ(desert.wangSets.size(), 1u);
  const WangSet& set = desert.wangSets[0];
  EXPECT_EQ(set.name, "Desert");
  EXPECT_EQ(set.kind, "corner");
  EXPECT_EQ(set.tile, 5);
  ASSERT_EQ(set.colours.size(), 4u);
  EXPECT_EQ(set.colours[1].name, "Brick");
  EXPECT_EQ(set.colours[1].colour, "#00ff00");
  EXPECT_EQ(set.colours[1].tile, 9);
  ASSERT_EQ(set.tiles.size(), 48u);
  // "0,1,0,2,0,1,0,1", in the documented order of places from the top edge
  // clockwise: corners 1 but the bottom-right's 2, no edges.
  const WangId& first = set.tiles[0].wangId;
  EXPECT_EQ(first.TopRight(), 1u);
  EXPECT_EQ(first.BottomRight(), 2u);
  EXPECT_EQ(first.BottomLeft(), 1u);
  EXPECT_EQ(first.TopLeft(), 1u);
  EXPECT_EQ(first.Top() + first.Right() + first.Bottom() + first.Left(), 0u);

  const Tileset walls = std::get<Tileset>(ReadExample("perspective_walls.tsx").content);
  EXPECT_EQ(walls.offsetX, -32);
  EXPECT_EQ(walls.offsetY, 0);
  ASSERT_EQ(walls.tiles.size(), 3u);
  EXPECT_EQ(walls.tiles[0].id, 13u);
  EXPECT_EQ(walls.tiles[0].properties, (Properties{Property{"door", "string", "", "true", {}}}));

  const Tileset beach = std::get<Tileset>(ReadExample("rpg/beach_tileset.tsx").content);
  ASSERT_EQ(beach.tiles.size(), 2u);
  EXPECT_EQ(beach.tiles[0].animation, (std::vector<Frame>{{37, 1000}, {46, 1000}, {55, 1000}, {64, 1000}}));

  // A collection of images: every tile its own picture, the set none.
  const Tileset objects = std::get<Tileset>(ReadExample("sticker-knight/map/objs.tsx.gz").content);
  EXPECT_FALSE(objects.image.has_value());
  ASSERT_EQ(objects.tiles.size(), 62u);
  EXPECT_TRUE(
      std::all_of(objects.tiles.begin(), objects.tiles.end(), [](const TileInfo& tile) { return tile.hasOwnImage; }));

  const Map isometric = std::get<Map>(ReadExample("isometric_grass_and_water.tmx").content);
  const Tileset& embedded = isometric.tilesets[0].tileset;
  EXPECT_EQ(embedded.grid, (TilesetGrid{"isometric", 64, 32}));
  EXPECT_EQ(embedded.offsetY, 16);
  ASSERT_EQ(embedded.wangSets.size(), 1u);
  EXPECT_EQ(embedded.wangSets[0].colours[1].name, "Water");
  EXPECT_EQ(embedded.wangSets[0].tiles.size(), 24u);
}

std::string Printed(const TiledFile& file, Form form) {
  std::ostringstream out;
  if (const Map* map = std::get_if<Map>(&file.content))
    WriteMap(*map, form, out);
  else
    WriteTileset(std::get<Tileset>(file.content), form, out);
  return out.str();
}

// What the model only names and the writers never print (they serve the
// conversion, which leaves these out): image layers, tiles' collision
// shapes, a collection's own pictures.
void LeaveOutWhatIsNeverPrinted(std::vector<Layer>& layers) {
  std::erase_if(layers, [](const Layer& layer) { return layer.kind == LayerKind::Image; });
  for (Layer& layer : layers) LeaveOutWhatIsNeverPrinted(layer.layers);
}

void LeaveOutWhatIsNeverPrinted(Tileset& tileset) {
  for (TileInfo& tile : tileset.tiles) tile.hasCollisionShapes = tile.hasOwnImage = false;
  // A tile that says nothing but that it has a picture is not printed.
  std::erase_if(tileset.tiles,
                [](const TileInfo& tile) { return tile == TileInfo{tile.id, {}, {}, {}, {}, false, false}; });
}

// The JSON form always says an object layer's draw order; the XML form
// leaves out the default, "topdown", which the editor takes either way.
void SayTheDrawOrder(std::vector<Layer>& layers) {
  for (Layer& layer : layers) {
    if (layer.kind == LayerKind::Objects && layer.drawOrder.empty()) layer.drawOrder = "topdown";
    SayTheDrawOrder(layer.layers);
  }
}

TiledFile Printable(TiledFile file) {
  if (Map* map = std::get_if<Map>(&file.content)) {
    LeaveOutWhatIsNeverPrinted(map->layers);
    for (MapTileset& tileset : map->tilesets) LeaveOutWhatIsNeverPrinted(tileset.tileset);
  } else {
    LeaveOutWhatIsNeverPrinted(std::get<Tileset>(file.content));
  }
  return file;
}

// Every example printed in each form reads back as the model it was read
// into: the writers say everything the readers took from the editor's files.
TEST(TiledExamples, EveryExampleReadsBackFromBothWriters) {
  SKIP_WITHOUT_EXAMPLES();
  const char* examples[] = {"desert.tmx",
                            "desert.tsx",
                            "sewers.tmx",
                            "perspective_walls.tmx",
                            "perspective_walls.tsx",
                            "isometric_grass_and_water.tmx",
                            "hexagonal-mini.tmx",
                            "test_hexagonal_tile_60x60x30.tmx",
                            "rpg/island.tmx",
                            "rpg/beach_tileset.tsx",
                            "orthogonal-outside.tmx.gz",
                            "isometric_staggered_grass_and_water.tmx.gz",
                            "sticker-knight/map/sandbox.tmx.gz",
                            "sticker-knight/map/objs.tsx.gz",
                            "sewer_automap/rule_001.tmx"};
  for (const char* name : examples) {
    SCOPED_TRACE(name);
    const TiledFile read = Printable(ReadExample(name));
    for (const Form form : {Form::Xml, Form::Json}) {
      SCOPED_TRACE(form == Form::Xml ? "printed as XML" : "printed as JSON");
      const std::string text = Printed(read, form);
      const TiledFile again = ReadTiledFile(text);
      EXPECT_EQ(again.form, form);
      TiledFile expected = read;
      if (Map* map = std::get_if<Map>(&expected.content); map != nullptr && form == Form::Json)
        SayTheDrawOrder(map->layers);
      EXPECT_TRUE(again.content == expected.content) << text.substr(0, 2000);
    }
  }
}

}  // namespace
}  // namespace tessaro::tiled
