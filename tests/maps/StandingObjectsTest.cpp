/*
 * Lays out small maps by hand and checks which of their tiles are taken as standing objects, what
 * stays behind, and how those objects are then put back into the map. Most tests build map text
 * with Layer and MapOf, parse it with the real reader, and pass the result through Take, which
 * runs TakeStanding and reduces its plan to sets of places and a flat list of leftover cells. The
 * last test goes on to StandUp, which needs the plan from TakeStanding and the same map, since
 * both calls change that map.
 */
#include "StandingObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ImageError.h"
#include "StandingPictures.h"
#include "TiledReading.h"

namespace tessaro::maps {
namespace {

// Tile 1 (gid 2) says stand false, tile 2 (gid 3) stand true; the others
// say nothing.
constexpr std::uint32_t kFlat = 2;
constexpr std::uint32_t kStands = 3;

// The tileset that the maps' t.tsx reference stands for; that file is never opened, because the
// tests hand this object to TakeStanding directly. Its eight tiles are gids 1 to 8. Its "bottom"
// alignment is what the tile object test expects to find in the plan.
tiled::Tileset Things() {
  tiled::Tileset tileset;
  tileset.name = "things";
  tileset.tileWidth = tileset.tileHeight = 8;
  tileset.tileCount = 8;
  tileset.objectAlignment = "bottom";
  const auto said = [](std::uint32_t id, bool stands) {
    tiled::TileInfo tile;
    tile.id = id;
    tile.properties.push_back(tiled::Property{"stand", "bool", "", stands ? "true" : "false", {}});
    return tile;
  };
  // Tile ids count from 0 and gids from the map's firstgid of 1, hence the minus one. Gids 1 and 4
  // to 8 get no entry, so whether they stand depends on their layer alone.
  tileset.tiles = {said(kFlat - 1, false), said(kStands - 1, true)};
  return tileset;
}

// The attributes are pasted straight after "<map", so they must begin with a space, as in "
// infinite=\"1\"". Text that parses as something other than a map makes std::get throw.
tiled::Map MapOf(const std::string& layers, int width = 4, int height = 3, const std::string& attributes = "") {
  const std::string text = "<map" + attributes + " orientation=\"orthogonal\" tilewidth=\"8\" tileheight=\"8\" width=\"" +
                           std::to_string(width) + "\" height=\"" + std::to_string(height) +
                           "\"><tileset firstgid=\"1\" source=\"t.tsx\"/>" + layers + "</map>";
  return std::get<tiled::Map>(tiled::ReadTiledFile(text).content);
}

// The csv must hold width times height cells, 12 by default; the spaces inside it only set the
// rows apart for the eye. Like the attributes of MapOf, extra needs its own leading space.
std::string Layer(const std::string& name, const std::string& csv, const std::string& extra = "",
                  const std::string& properties = "", int width = 4, int height = 3) {
  return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\"" + extra + ">" + properties + "<data encoding=\"csv\">" + csv + "</data></layer>";
}

const std::string kStandProperty = "<properties><property name=\"stand\" type=\"bool\" value=\"true\"/></properties>";

using Places = std::set<std::pair<long long, long long>>;  // x, y

// Places is a set, so cells of several layers at one place count once, and a test on it cannot
// tell how many cells were stacked there. The order of the objects does count, as they are
// compared as a vector.
struct Found {
  std::vector<Places> objects;  // each object's places, in the order found
  std::vector<std::uint32_t> left;  // what every tile layer still holds, layer after layer
};

// Goes depth first: a layer's own cells, then its chunks, then the layers nested in it. The
// expected lists of leftover cells depend on this order.
void CollectCells(const std::vector<tiled::Layer>& layers, std::vector<std::uint32_t>& cells) {
  for (const tiled::Layer& layer : layers) {
    cells.insert(cells.end(), layer.cells.begin(), layer.cells.end());
    for (const tiled::Chunk& chunk : layer.chunks) cells.insert(cells.end(), chunk.cells.begin(), chunk.cells.end());
    CollectCells(layer.layers, cells);
  }
}

// The map comes by value because TakeStanding empties cells in the map it is given; the caller's
// map stays whole.
Found Take(tiled::Map map, const std::vector<std::string>& names, StandingPlan* plan = nullptr) {
  const tiled::Tileset tileset = Things();
  const std::vector<TilesetPlacement> placements{{1, 8, 8, 1, nullptr}};
  StandingPlan taken = TakeStanding(map, placements, {&tileset}, names);
  Found found;
  for (const CellObject& object : taken.cells) {
    Places places;
    for (const StandingCell& cell : object.cells) places.emplace(cell.x, cell.y);
    found.objects.push_back(places);
  }
  CollectCells(map.layers, found.left);
  // Moved out last, since the loop above still reads the objects from it.
  if (plan != nullptr) *plan = std::move(taken);
  return found;
}

// Which cells make one object: the rule said by hand for each layout.
TEST(TakeStanding, TouchingStandingCellsAreOneObject) {
  struct Case {
    std::string name;
    std::string layers;
    std::vector<std::string> names;
    std::vector<Places> objects;
  };
  // In the first layout, 2,1 meets 1,0 only at a corner, so they stay two objects. In the stand
  // false layout, the flat tile at 1,2 would otherwise bridge 0,2 and 2,2. In the stand true
  // layout, 3,0 is expected first although its layer comes second, so the order does not follow
  // the layers.
  const Case cases[] = {
      {"an edge joins, a corner does not", Layer("Props", "4,4,0,0, 0,0,4,0, 0,0,0,4"), {"Props"},
       {{{0, 0}, {1, 0}}, {{2, 1}}, {{3, 2}}}},
      {"a crown on the layer above its trunk",
       Layer("Props", "0,0,0,0, 0,0,0,0, 0,4,0,0") + Layer("Crowns", "0,5,0,0, 0,6,6,0, 0,0,0,0"), {"Props", "Crowns"},
       {{{1, 0}, {1, 1}, {2, 1}, {1, 2}}}},
      {"one cell above another in the same place",
       Layer("Props", "0,0,0,0, 0,0,0,0, 4,0,0,4") + Layer("Crowns", "0,0,0,0, 0,0,0,0, 5,0,0,0"), {"Props", "Crowns"},
       {{{0, 2}}, {{3, 2}}}},
      {"a tile saying stand false lies flat on a standing layer", Layer("Props", "0,0,0,0, 0,0,0,0, 4,2,4,0"),
       {"Props"}, {{{0, 2}}, {{2, 2}}}},
      {"a tile saying stand true stands on a flat layer and joins",
       Layer("Props", "0,0,0,0, 0,0,0,0, 4,0,0,0") + Layer("Decor", "0,0,0,3, 0,0,0,0, 0,3,0,0"), {"Props"},
       {{{3, 0}}, {{0, 2}, {1, 2}}}},
      {"a hidden layer's cells stay", Layer("Props", "4,0,0,0, 0,0,0,0, 0,0,0,0", " visible=\"0\""), {"Props"}, {}},
      {"a layer's property stands it", Layer("Crowns", "0,0,0,0, 0,7,0,0, 0,0,0,0", "", kStandProperty), {},
       {{{1, 1}}}},
      {"a group's property stands its layers",
       "<group name=\"Trees\">" + kStandProperty + Layer("Crowns", "0,0,0,0, 0,0,0,0, 0,0,8,0") + "</group>", {},
       {{{2, 2}}}},
      {"a group named stands its layers", "<group name=\"Trees\">" + Layer("Crowns", "1,0,0,0, 0,0,0,0, 0,0,0,0") + "</group>",
       {"Trees"}, {{{0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Found found = Take(MapOf(c.layers), c.names);
    EXPECT_EQ(found.objects, c.objects);
  }
}

TEST(TakeStanding, TheStandingCellsLeaveTheirLayersAndTheRestStays) {
  const Found found = Take(MapOf(Layer("Ground", "1,1,1,1, 1,1,1,1, 1,1,1,1") +
                                 Layer("Props", "0,0,0,0, 0,4,0,0, 2,4,0,3")),
                           {"Props"});
  // Ground's twelve cells come first, untouched. In Props both 4s and the 3 have become 0, while
  // the 2 stays because its tile says stand false.
  EXPECT_EQ(found.left, (std::vector<std::uint32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                                    0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
}

// Chunks are cut where the file cuts them; the objects are the map's.
TEST(TakeStanding, CellsOfNeighbouringChunksJoin) {
  std::string zeros;
  for (int at = 0; at < 255; ++at) zeros += "0,";
  // A chunk has 16 x 16 = 256 cells: here 15 zeros, the 4, 239 zeros and a last zero without a
  // comma. The 4 is at index 15 of the first row, so at x = -16 + 15 = -1, right beside the 4 that
  // opens the other chunk at x = 0.
  const std::string left = zeros.substr(0, 15 * 2) + "4," + zeros.substr(15 * 2, 239 * 2) + "0";
  const std::string right = "4," + zeros;
  const tiled::Map map = MapOf("<layer name=\"Props\" width=\"32\" height=\"16\"><data encoding=\"csv\"><chunk x=\"-16\" y=\"0\" "
                         "width=\"16\" height=\"16\">" + left + "</chunk><chunk x=\"0\" y=\"0\" width=\"16\" height=\"16\">" +
                         right.substr(0, right.size() - 1) + "</chunk></data></layer>",
                         32, 16, " infinite=\"1\"");
  EXPECT_EQ(Take(map, {"Props"}).objects, (std::vector<Places>{{{-1, 0}, {0, 0}}}));
}

// A tree: its bounding box and the bottom row its foot is the middle of.
TEST(TakeStanding, AnObjectsFootIsItsBottomRow) {
  StandingPlan plan;
  Take(MapOf(Layer("Props", "0,4,4,4, 0,0,4,0, 0,4,4,0")), {"Props"}, &plan);
  ASSERT_EQ(plan.cells.size(), 1u);
  const CellObject& tree = plan.cells.front();
  // The bounds are inclusive. The top row reaches x = 3, but the bottom row holds only x = 1 and
  // 2, so the foot is narrower than the box.
  EXPECT_EQ((std::vector<long long>{tree.left, tree.top, tree.right, tree.bottom, tree.footLeft, tree.footRight}),
            (std::vector<long long>{1, 0, 3, 2, 1, 2}));
}

TEST(TakeStanding, TileObjectsOfAStandingLayerStandWithTheirTilesetsAlignment) {
  StandingPlan plan;
  const Found found = Take(MapOf("<objectgroup name=\"Things\"><object id=\"1\" gid=\"4\" x=\"8\" y=\"16\" width=\"8\" "
                                 "height=\"8\"/><object id=\"2\" x=\"1\" y=\"1\" width=\"4\" height=\"4\"/><object id=\"3\" "
                                 "gid=\"2\" x=\"0\" y=\"8\" width=\"8\" height=\"8\"/></objectgroup>"),
                           {"Things"}, &plan);
  // Only object 1 is taken: object 2 has no gid, and the tile of object 3 says stand false. Tile
  // objects are listed apart from cell objects, which is why found.objects is empty.
  ASSERT_EQ(plan.tileObjects.size(), 1u);
  EXPECT_EQ(plan.tileObjects[0].object.id, 1);
  EXPECT_EQ(plan.tileObjects[0].alignment, "bottom");
  EXPECT_TRUE(found.objects.empty());
}

TEST(TakeStanding, LayersTheMapLacksAreNamedAndNothingIsTaken) {
  StandingPlan plan;
  const Found found = Take(MapOf(Layer("Props", "4,0,0,0, 0,0,0,0, 0,0,0,0")), {"Props", "Crowns", "Trees", "Crowns"}, &plan);
  // Crowns is asked for twice but reported once. Props does exist, yet its 4 stays in place: one
  // unknown name stops the whole taking.
  EXPECT_EQ(plan.unknownLayers, (std::vector<std::string>{"Crowns", "Trees"}));
  EXPECT_TRUE(plan.Empty());
  EXPECT_EQ(found.left[0], 4u);
}

TEST(TakeStanding, NothingIsSearchedWhenNothingMayStand) {
  const tiled::Tileset tileset = Things();
  tiled::Tileset plain = tileset;
  plain.tiles.clear();
  const tiled::Map map = MapOf(Layer("Props", "4,0,0,0, 0,0,0,0, 0,0,0,0"));
  // Each of the three grounds is tried alone: a tile's property, a name asked for, a layer's
  // property. The map holds only tile 4, so the second check shows that a tileset's properties are
  // enough even when no cell uses the tiles that carry them.
  EXPECT_FALSE(MayStand(map, {&plain}, {}));
  EXPECT_TRUE(MayStand(map, {&tileset}, {}));
  EXPECT_TRUE(MayStand(map, {&plain}, {"Props"}));
  EXPECT_TRUE(MayStand(MapOf(Layer("Props", "4,0,0,0, 0,0,0,0, 0,0,0,0", "", kStandProperty)), {&plain}, {}));
}

// The cells are held while they are found: a bound, refused in words.
TEST(TakeStanding, MoreStandingCellsThanTheBoundAreRefused) {
  tiled::Map map = MapOf("", 1025, 1024);
  tiled::Layer layer;
  layer.name = "Props";
  layer.width = 1025;
  layer.height = 1024;
  // 1025 x 1024 is 1049600 cells, 1024 more than the bound. The layer is filled directly, which
  // spares writing and parsing a csv of that length.
  layer.cells.assign(std::size_t{1025} * 1024, 4);
  map.layers.push_back(std::move(layer));
  const tiled::Tileset tileset = Things();
  const std::vector<TilesetPlacement> placements{{1, 8, 8, 1, nullptr}};
  try {
    TakeStanding(map, placements, {&tileset}, {"Props"});
    FAIL() << "taken";
  } catch (const ImageError& error) {
    EXPECT_STREQ(error.what(), "more than 1048576 of the map's cells stand; at most that many can be stood up");
  }
}

// New objects take ids past the map's next id and every id in use (a file
// may say less), and an id past the largest int is refused, not wrapped.
TEST(StandUp, NewObjectsTakeIdsNoObjectHas) {
  const tiled::Tileset tileset = Things();
  const std::vector<TilesetPlacement> placements{{1, 8, 8, 1, nullptr}};
  // Gives the same black square whatever tile is asked for, as this test looks at ids and not at
  // pictures.
  const TileSquareOf square = [](std::size_t, std::uint32_t) { return TBitmap(8, 8, clBlack, PixelDepth::Bits32); };
  for (const int next : {1, 2147483647}) {
    SCOPED_TRACE(next);
    // Built afresh for each round, because TakeStanding clears its cells and StandUp adds to it.
    // The two 4s do not touch, so two new objects need ids.
    tiled::Map map = MapOf(Layer("Props", "4,0,4,0, 0,0,0,0, 0,0,0,0") +
                           "<objectgroup name=\"Marks\"><object id=\"7\" x=\"1\" y=\"1\"/></objectgroup>");
    map.nextObjectId = next;
    const StandingPlan plan = TakeStanding(map, placements, {&tileset}, {"Props"});
    // The first new object could still take 2147483647, but the second would need an id beyond the
    // largest int.
    if (next == 2147483647) {
      EXPECT_THROW(StandUp(plan, placements, square, 8, 8, 9, "a.png", map), ImageError);
      continue;
    }
    StandUp(plan, placements, square, 8, 8, 9, "a.png", map);
    const tiled::Layer& standing = map.layers.back();
    ASSERT_EQ(standing.objects.size(), 2u);
    // The map claims 1 as its next id, but object 7 is in use, so numbering starts at 8. The two
    // objects take 8 and 9, and the map's next id moves on to 10.
    EXPECT_EQ(standing.objects[0].id, 8);
    EXPECT_EQ(standing.objects[1].id, 9);
    EXPECT_EQ(map.nextObjectId, 10);
  }
}

}  // namespace
}  // namespace tessaro::maps
