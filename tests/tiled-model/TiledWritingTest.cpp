// The writers against small files written out by hand from the editor's
// reference of the TMX and TMJ formats: what each element and member is
// called, the escaping, a reference with a colon, the flip bits of a cell
// kept whole.
#include "TiledWriting.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tessaro::tiled {
namespace {

Map SmallMap() {
  Map map;
  map.orientation = "isometric";
  map.width = 2;
  map.height = 2;
  map.tileWidth = 64;
  map.tileHeight = 32;
  map.nextLayerId = 2;
  map.tilesets.push_back(MapTileset{1, "c:d.tsx", {}});
  Layer layer;
  layer.id = 1;
  layer.name = "sand & \"sea\"";
  layer.width = 2;
  layer.height = 2;
  layer.cells = {1, 0, 2, kFlippedHorizontally | 3};
  map.layers.push_back(layer);
  return map;
}

std::string Written(const Map& map, Form form) {
  std::ostringstream out;
  WriteMap(map, form, out);
  return out.str();
}

TEST(TiledWriting, ASmallMapInTheXmlForm) {
  EXPECT_EQ(Written(SmallMap(), Form::Xml),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<map version=\"1.8\" orientation=\"isometric\" renderorder=\"right-down\" width=\"2\" height=\"2\" "
            "tilewidth=\"64\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n"
            " <tileset firstgid=\"1\" source=\"./c:d.tsx\"/>\n"
            " <layer id=\"1\" name=\"sand &amp; &quot;sea&quot;\" width=\"2\" height=\"2\">\n"
            "  <data encoding=\"csv\">\n"
            "1,0,\n"
            "2,2147483651\n"
            "</data>\n"
            " </layer>\n"
            "</map>\n");
}

TEST(TiledWriting, ASmallMapInTheJsonForm) {
  EXPECT_EQ(Written(SmallMap(), Form::Json),
            "{\"type\":\"map\", \"version\":\"1.8\", \"orientation\":\"isometric\", \"renderorder\":\"right-down\",\n"
            " \"width\":2, \"height\":2, \"tilewidth\":64, \"tileheight\":32, \"infinite\":false, \"nextlayerid\":2, "
            "\"nextobjectid\":1,\n"
            " \"tilesets\":[{\"firstgid\":1, \"source\":\"./c:d.tsx\"}],\n"
            " \"layers\":[{\"id\":1, \"name\":\"sand & \\\"sea\\\"\", \"type\":\"tilelayer\", \"x\":0, \"y\":0, "
            "\"width\":2, \"height\":2, \"opacity\":1, \"visible\":true,\n"
            "  \"data\":[\n"
            "1,0,\n"
            "2,2147483651\n"
            "]}]}\n");
}

// A failing stream is the writer's error, not a half file said to be whole.
TEST(TiledWriting, AStreamThatFailsIsAnError) {
  for (const Form form : {Form::Xml, Form::Json}) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_ANY_THROW(WriteMap(SmallMap(), form, out));
  }
}

}  // namespace
}  // namespace tessaro::tiled
