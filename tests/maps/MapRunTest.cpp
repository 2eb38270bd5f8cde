#include "MapRun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

#include "BmpBuilder.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "TiledReading.h"
#include "PngDecoding.h"
#include "PngFixture.h"

namespace tessaro::maps {
namespace {

// Files in memory, as a front end without a disk gives them.
class MemoryFiles final : public MapFileProvider {
 public:
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::vector<std::string> asked;

  void Put(const std::string& path, const std::string& text) { files[path] = {text.begin(), text.end()}; }

  std::string ReadText(const std::string& path) override {
    const auto& bytes = Find(path);
    return std::string(bytes.begin(), bytes.end());
  }

  std::unique_ptr<ByteSource> OpenPicture(const std::string& path) override {
    return std::make_unique<MemorySource>(Find(path));
  }

 private:
  const std::vector<std::uint8_t>& Find(const std::string& path) {
    asked.push_back(path);
    const auto found = files.find(path);
    if (found == files.end()) throw ImageError(messages::CannotOpenFile(path), "No such file or directory");
    return found->second;
  }
};

// A picture of `count` 8x8 tiles in a row, each its own colour.
std::vector<std::uint8_t> TilesPicture(int count) {
  TBitmap picture(8 * count, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8 * count; ++x) picture.SetPixel(x, y, RGBColour(static_cast<std::uint8_t>(40 * (x / 8)), 100, 7));
  return testing::UncompressedBmp(picture, 24);
}

// A PNG of 65535 x 65535 pixels whose data is not even compressed.
std::string HugePng() {
  const testing::Bytes bytes = testing::PngFile({testing::PngChunk("IHDR", testing::IhdrData(65535, 65535, 8, 6)),
                                                 testing::PngChunk("IDAT", testing::Bytes(64, 0xEE)),
                                                 testing::PngChunk("IEND", {})});
  return std::string(bytes.begin(), bytes.end());
}

// The width and height an atlas's PNG header declares.
std::pair<std::uint32_t, std::uint32_t> PngSizeOf(const std::string& png) {
  const auto at = [&](std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(png.at(offset + i));
    return value;
  };
  return {at(16), at(20)};
}

std::string TilesetXml(const std::string& size = "tilewidth=\"8\" tileheight=\"8\"", int count = 4,
                       const std::string& image = "<image source=\"art/tiles.bmp\" width=\"32\" height=\"8\"/>") {
  return "<tileset name=\"t\" " + size + " tilecount=\"" + std::to_string(count) + "\" columns=\"4\">" + image +
         "</tileset>";
}

std::string MapXml(const std::string& cells, const std::string& tileset = "<tileset firstgid=\"1\" source=\"t.tsx\"/>",
                   const std::string& attributes = "orientation=\"orthogonal\" tilewidth=\"8\" tileheight=\"8\"") {
  return "<map " + attributes + " width=\"2\" height=\"1\">" + tileset +
         "<layer id=\"1\" name=\"ground\" width=\"2\" height=\"1\"><data encoding=\"csv\">" + cells +
         "</data></layer></map>";
}

class MapRunTest : public ::testing::Test {
 protected:
  MemoryFiles files_;

  void SetUp() override {
    files_.Put("maps/t.tsx", TilesetXml());
    files_.files["maps/art/tiles.bmp"] = TilesPicture(4);
    files_.Put("maps/desert.tmx", MapXml("1,2"));
  }

  static std::vector<std::string> NamesOf(const std::vector<TilesetFile>& files) {
    std::vector<std::string> names;
    for (const TilesetFile& file : files) names.push_back(file.name);
    return names;
  }

  static std::string Written(const std::vector<TilesetFile>& files, const std::string& name) {
    for (const TilesetFile& file : files)
      if (file.name == name) {
        std::ostringstream out;
        file.write(out);
        return out.str();
      }
    return "(not written)";
  }
};

TEST_F(MapRunTest, AMapIsWrittenWithItsTilesetAndAtlas) {
  MapRun run({"maps/desert.tmx"}, files_, {});
  EXPECT_EQ(run.Inputs()[0].outputs, (std::vector<std::string>{"desert.tmx", "t.tsx", "t.png"}));
  EXPECT_EQ(run.Inputs()[0].reads, (std::vector<std::string>{"maps/desert.tmx", "maps/t.tsx", "maps/art/tiles.bmp"}));
  run.Convert();
  EXPECT_EQ(run.Failed(), 0u);
  const std::vector<TilesetFile> files = run.Files();
  EXPECT_EQ(NamesOf(files), (std::vector<std::string>{"desert.tmx", "t.tsx", "t.png"}));
  EXPECT_NE(Written(files, "t.tsx").find("<image source=\"t.png\" width=\"62\" height=\"8\"/>"), std::string::npos)
      << Written(files, "t.tsx");
  EXPECT_EQ(Written(files, "t.png").substr(1, 3), "PNG");
}

// Each refusal names what is wrong; the input writes nothing.
TEST_F(MapRunTest, WhatCannotBeLaidDownIsRefusedWithItsReason) {
  struct Case {
    std::string name;
    std::string path;
    std::string text;
    std::string error;
  };
  const std::string embeddedAt = "<tileset firstgid=\"1\" name=\"odd\" tilewidth=\"8\" tileheight=\"4\" tilecount=\"4\"><image "
                                 "source=\"art/tiles.bmp\" width=\"32\" height=\"8\"/></tileset>";
  const Case cases[] = {
      {"a hexagonal map", "maps/desert.tmx",
       MapXml("1,2", "", "orientation=\"hexagonal\" tilewidth=\"8\" tileheight=\"8\""),
       "the map is hexagonal; only square-grid maps can be laid down as floors"},
      {"a missing tileset", "maps/desert.tmx", MapXml("1,2", "<tileset firstgid=\"1\" source=\"gone.tsx\"/>"),
       "the tileset maps/gone.tsx cannot be read: Cannot open file maps/gone.tsx: No such file or directory"},
      {"a map as a tileset", "maps/desert.tmx", MapXml("1,2", "<tileset firstgid=\"1\" source=\"desert.tmx\"/>"),
       "the tileset maps/desert.tmx cannot be read: it is a map, not a tileset"},
      {"a missing picture", "maps/t.tsx",
       TilesetXml("tilewidth=\"8\" tileheight=\"8\"", 4, "<image source=\"nowhere.png\" width=\"32\" height=\"8\"/>"),
       "the tileset picture maps/nowhere.png cannot be read: Cannot open file maps/nowhere.png: No such file or "
       "directory"},
      {"a picture of fewer tiles", "maps/t.tsx", TilesetXml("tilewidth=\"8\" tileheight=\"8\"", 6),
       "the tileset picture maps/art/tiles.bmp holds 4 tiles, fewer than the 6 its tileset declares"},
      {"a picture of too many pixels", "maps/art/tiles.bmp", HugePng(),
       "the tileset picture maps/art/tiles.bmp cannot be read: the PNG picture is 65535x65535 pixels, more than the "
       "268435456 a PNG picture may have"},
      {"oblong tiles", "maps/desert.tmx", MapXml("1,2", embeddedAt),
       "the tileset 'odd' has tiles of 8x4; only square tiles can be laid down as floors"},
      {"a collection of images", "maps/t.tsx", TilesetXml("tilewidth=\"8\" tileheight=\"8\"", 4, ""),
       "the tileset maps/t.tsx is a collection of images; only tilesets cut from one picture can be laid down as "
       "floors"},
      {"a tile no tileset holds", "maps/desert.tmx", MapXml("1,5"),
       "cell 1,0 of the layer 'ground' shows tile 5, which no tileset of the map holds"},
      {"broken data", "maps/desert.tmx", MapXml("1,2,3"),
       "the layer 'ground' has broken data: it holds more than the 2 cells it declares"},
      {"tiles of an odd side", "maps/desert.tmx",
       MapXml("0,0", "", "orientation=\"orthogonal\" tilewidth=\"7\" tileheight=\"7\""),
       "its tiles are 7 pixels a side; floors need an even side from 4 to 1024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    files_.Put(c.path, c.text);
    MapRun run({"maps/desert.tmx"}, files_, {});
    run.Convert();
    EXPECT_EQ(run.Inputs()[0].failure, c.error);
    EXPECT_TRUE(run.Files().empty());
  }
}

// Damaged pictures are named as the tileset names them.
TEST_F(MapRunTest, AnUnreadablePictureIsNamed) {
  files_.Put("maps/art/tiles.bmp", "BM not a bitmap at all");
  MapRun run({"maps/desert.tmx"}, files_, {});
  run.Convert();
  EXPECT_EQ(run.Inputs()[0].failure, "the tileset picture maps/art/tiles.bmp cannot be read: Stream read error");
}

// An atlas's floors are made as it is written, from the tiles the run kept
// when it converted the tileset, or else from its picture read again: then
// they are the tiles the run counted, whatever the picture holds by then,
// or the atlas fails with the picture's reason.
TEST_F(MapRunTest, AnAtlasHoldsTheTilesReadWhenItsTilesetWasConverted) {
  // No count and no picture size: the tiles are counted in the picture.
  files_.Put("maps/t.tsx", TilesetXml("tilewidth=\"8\" tileheight=\"8\"", 0, "<image source=\"art/tiles.bmp\"/>"));
  MapRunOptions readAgain;
  readAgain.keptTilePixels = 0;
  for (const MapRunOptions& options : {MapRunOptions{}, readAgain}) {
    const bool kept = options.keptTilePixels != 0;
    SCOPED_TRACE(kept ? "tiles kept" : "picture read again");
    files_.files["maps/art/tiles.bmp"] = TilesPicture(4);
    MapRun run({"maps/t.tsx"}, files_, options);
    run.Convert();
    ASSERT_EQ(run.Failed(), 0u);
    const std::vector<TilesetFile> files = run.Files();
    const std::string atlas = Written(files, "t.png");
    // Four floors of 14 x 8 with 2 pixels between them.
    EXPECT_EQ(PngSizeOf(atlas), std::make_pair(62u, 8u));
    files_.files["maps/art/tiles.bmp"] = TilesPicture(6);
    EXPECT_EQ(Written(files, "t.png"), atlas);
    files_.files["maps/art/tiles.bmp"] = TilesPicture(3);
    if (kept) {
      EXPECT_EQ(Written(files, "t.png"), atlas);
      continue;
    }
    try {
      Written(files, "t.png");
      ADD_FAILURE() << "the atlas was written from a picture of fewer tiles";
    } catch (const ImageError& error) {
      EXPECT_STREQ(error.what(),
                   "the tileset picture maps/art/tiles.bmp holds 3 tiles, fewer than the 4 its tileset declares");
    }
  }
}

// The tileset's transparent colour is keyed out of its tiles before they are
// laid down, a flipped variant's too: tile 1 is all that colour, so its
// floors are clear, and the other tiles' floors are as without the key.
// Alike whether the run kept the tiles or reads the picture again.
TEST_F(MapRunTest, TheTransparentColourIsKeyedOutOfEveryFloor) {
  TBitmap picture(32, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x)
      picture.SetPixel(x, y,
                       x / 8 == 1 ? RGBColour(0xFF, 0x00, 0xFF) : RGBColour(static_cast<std::uint8_t>(x * 7), 90, 30));
  files_.files["maps/art/tiles.bmp"] = testing::UncompressedBmp(picture, 24);
  files_.Put("maps/desert.tmx", MapXml("1,2147483650"));  // tile 1 flipped: a fifth floor
  const auto atlasWith = [&](const std::string& trans, std::uint64_t keptTilePixels) {
    files_.Put("maps/t.tsx", TilesetXml("tilewidth=\"8\" tileheight=\"8\"", 4,
                                        "<image source=\"art/tiles.bmp\"" + trans + " width=\"32\" height=\"8\"/>"));
    MapRunOptions options;
    options.keptTilePixels = keptTilePixels;
    MapRun run({"maps/desert.tmx"}, files_, options);
    run.Convert();
    const std::string png = Written(run.Files(), "t.png");
    return testing::DecodeWholePng(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  };
  const testing::DecodedPng plain = atlasWith("", kKeptTilePixels);
  ASSERT_EQ(plain.width, 5u * 14 + 4 * 2);
  for (const std::uint64_t kept : {kKeptTilePixels, std::uint64_t{0}}) {
    SCOPED_TRACE(kept != 0 ? "tiles kept" : "picture read again");
    const testing::DecodedPng keyed = atlasWith(" trans=\"ff00ff\"", kept);
    ASSERT_EQ(keyed.width, plain.width);
    ASSERT_EQ(keyed.height, plain.height);
    for (int floor = 0; floor < 5; ++floor) {
      const bool ofTheKey = floor == 1 || floor == 4;
      int opaque = 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 16 * floor; x < 16 * floor + 14; ++x) {
          if (ofTheKey) {
            EXPECT_EQ(keyed.At(x, y)[3], 0) << floor << ": " << x << "," << y;
          } else {
            EXPECT_EQ(std::memcmp(keyed.At(x, y), plain.At(x, y), 4), 0) << floor << ": " << x << "," << y;
          }
          opaque += plain.At(x, y)[3] == 255;
        }
      EXPECT_GT(opaque, 0) << floor;  // every floor of the plain atlas shows its tile
    }
  }
}

// Two maps on one tileset: it is converted and written once, with the
// flipped tiles of both; a map that fails leaves none of its own.
TEST_F(MapRunTest, ATilesetSharedByMapsHoldsTheVariantsOfThoseThatConvert) {
  files_.Put("maps/a.tmx", MapXml("2147483649,2"));
  files_.Put("maps/b.tmx", MapXml("1073741826,0"));
  files_.Put("maps/broken.tmx", MapXml("536870915,9"));
  MapRun run({"maps/a.tmx", "maps/broken.tmx", "maps/b.tmx"}, files_, {});
  EXPECT_EQ(run.Inputs()[0].outputs, (std::vector<std::string>{"a.tmx", "t.tsx", "t.png"}));
  EXPECT_EQ(run.Inputs()[2].outputs, (std::vector<std::string>{"b.tmx"}));
  run.Convert();
  EXPECT_EQ(run.Converted(), 2u);
  const std::vector<TilesetFile> files = run.Files();
  EXPECT_EQ(NamesOf(files), (std::vector<std::string>{"a.tmx", "b.tmx", "t.tsx", "t.png"}));
  EXPECT_NE(Written(files, "t.tsx").find("tilecount=\"6\""), std::string::npos) << Written(files, "t.tsx");
  EXPECT_NE(Written(files, "a.tmx").find("\n5,2\n"), std::string::npos) << Written(files, "a.tmx");
  EXPECT_NE(Written(files, "b.tmx").find("\n6,0\n"), std::string::npos) << Written(files, "b.tmx");
  EXPECT_EQ(std::count(files_.asked.begin(), files_.asked.end(), "maps/t.tsx"), 1);
}

TEST_F(MapRunTest, MapsOfTwoSizesShareATilesetOnlyAtOneSize) {
  files_.Put("maps/big.tmx", MapXml("1,2", "<tileset firstgid=\"1\" source=\"t.tsx\"/>",
                                    "orientation=\"orthogonal\" tilewidth=\"16\" tileheight=\"16\""));
  MapRun apart({"maps/desert.tmx", "maps/big.tmx"}, files_, {});
  EXPECT_FALSE(apart.Inputs()[0].failure);
  EXPECT_EQ(apart.Inputs()[1].failure, "the tileset maps/t.tsx is used by maps of different tile sizes");
  EXPECT_EQ(apart.Inputs()[1].mend, Mend::ApartOrGiveSide);
  MapRun together({"maps/desert.tmx", "maps/big.tmx"}, files_, MapRunOptions{16, std::nullopt, {}});
  together.Convert();
  EXPECT_EQ(together.Failed(), 0u);
}

// A tileset converted on its own, in the other form; names that would
// clash are made unique, a map's never.
// A tileset whose own file name its files could not say (a control
// character, bytes that are no UTF-8) is written under a name they can: the
// tileset names the atlas it is written beside.
TEST_F(MapRunTest, ATilesetsFilesAreNamedAsItsFilesCanSay) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows name is UTF-16: bytes that are no UTF-8 become U+FFFD as the name becomes a path";
#endif
  files_.Put("maps/t\x01\xFF.tsx", TilesetXml());
  MapRun run({"maps/t\x01\xFF.tsx"}, files_, {});
  run.Convert();
  ASSERT_EQ(run.Failed(), 0u) << *run.Inputs()[0].failure;
  EXPECT_EQ(NamesOf(run.Files()), (std::vector<std::string>{"t__.tsx", "t__.png"}));
  EXPECT_NE(Written(run.Files(), "t__.tsx").find("<image source=\"t__.png\""), std::string::npos)
      << Written(run.Files(), "t__.tsx");
}

TEST_F(MapRunTest, ATilesetOnItsOwnAndNamesMadeUnique) {
  MapRun alone({"maps/t.tsx"}, files_, MapRunOptions{std::nullopt, tiled::Form::Json, {}});
  alone.Convert();
  EXPECT_EQ(NamesOf(alone.Files()), (std::vector<std::string>{"t.tsj", "t.png"}));
  EXPECT_NE(Written(alone.Files(), "t.tsj").find("\"grid\":{\"orientation\":\"isometric\", \"width\":16, \"height\":8}"),
            std::string::npos);

  // An embedded tileset whose picture is named as the external one's atlas.
  files_.files["maps/t.bmp"] = TilesPicture(4);
  files_.Put("maps/desert.tmx",
             MapXml("1,6", "<tileset firstgid=\"1\" source=\"t.tsx\"/><tileset firstgid=\"5\" name=\"e\" "
                           "tilewidth=\"8\" tileheight=\"8\" tilecount=\"4\"><image source=\"t.bmp\"/></tileset>"));
  MapRun run({"maps/desert.tmx"}, files_, {});
  EXPECT_EQ(run.Inputs()[0].outputs, (std::vector<std::string>{"desert.tmx", "t.tsx", "t.png", "t_2.png"}));
}

// A map with `layers` after its tile layer, of 8-pixel cells on the
// tileset t.tsx.
std::string MapWithLayers(const std::string& layers, const std::string& attributes = "") {
  return "<map orientation=\"orthogonal\" tilewidth=\"8\" tileheight=\"8\" width=\"2\" height=\"1\"" + attributes +
         "><tileset firstgid=\"1\" source=\"t.tsx\"/><layer id=\"1\" name=\"ground\" width=\"2\" height=\"1\">"
         "<data encoding=\"csv\">1,2</data></layer>" +
         layers + "</map>";
}

// Finite numbers that laying down at twice the size would take past a
// double's range: written, they would be no numbers at all.
TEST_F(MapRunTest, ValuesThatLayingDownTakesPastADoubleAreRefused) {
  struct Case {
    std::string name;
    std::string path;
    std::string text;
    std::string error;
  };
  const std::string huge = "1.7e308";
  const Case cases[] = {
      {"a layer's offset", "maps/desert.tmx",
       MapWithLayers("<objectgroup id=\"2\" name=\"far\" offsetx=\"" + huge + "\" offsety=\"-" + huge + "\"/>"),
       "the offsetx of the layer 'far' is too large to be laid down as floors"},
      {"an object's place", "maps/desert.tmx",
       MapWithLayers("<objectgroup id=\"2\" name=\"o\"><object id=\"7\" x=\"1\" y=\"" + huge + "\"/></objectgroup>"),
       "the y of object 7 is too large to be laid down as floors"},
      {"a polygon's point", "maps/desert.tmx",
       MapWithLayers("<objectgroup id=\"2\" name=\"o\"><object id=\"8\"><polygon points=\"0,0 " + huge +
                     ",1\"/></object></objectgroup>"),
       "the point x of object 8 is too large to be laid down as floors"},
      {"a tile object's size", "maps/desert.tmx",
       MapWithLayers("<objectgroup id=\"2\" name=\"o\"><object id=\"9\" gid=\"1\" width=\"" + huge +
                     "\" height=\"8\"/></objectgroup>"),
       "the width of object 9 is too large to be laid down as floors"},
      {"the parallax origin", "maps/desert.tmx",
       MapWithLayers("", " parallaxoriginx=\"" + huge + "\" parallaxoriginy=\"-" + huge + "\""),
       "the parallaxoriginx of the map is too large to be laid down as floors"},
      {"a tileset's offset", "maps/t.tsx",
       "<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"4\" columns=\"4\"><tileoffset x=\"" + huge +
           "\" y=\"-" + huge + "\"/><image source=\"art/tiles.bmp\" width=\"32\" height=\"8\"/></tileset>",
       "the tileoffset x of the tileset maps/t.tsx is too large to be laid down as floors"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    files_.Put(c.path, c.text);
    MapRun run({"maps/desert.tmx"}, files_, MapRunOptions{16, std::nullopt, {}});
    run.Convert();
    EXPECT_EQ(run.Inputs()[0].failure, c.error);
    EXPECT_TRUE(run.Files().empty());
  }
}

// Values as large as laying down keeps within a double are written as
// numbers that both readers take back, in both forms.
TEST_F(MapRunTest, LargeValuesAreWrittenSoThatTheyReadBack) {
  files_.Put("maps/desert.tmx",
             MapWithLayers("<objectgroup id=\"2\" name=\"o\" offsetx=\"1e307\"><object id=\"7\" x=\"8e307\" "
                           "y=\"-8e307\" width=\"1e300\" height=\"2\"/></objectgroup>"));
  for (const tiled::Form form : {tiled::Form::Xml, tiled::Form::Json}) {
    MapRun run({"maps/desert.tmx"}, files_, MapRunOptions{16, form, {}});
    run.Convert();
    ASSERT_EQ(run.Failed(), 0u) << *run.Inputs()[0].failure;
    const tiled::TiledFile back = tiled::ReadTiledFile(Written(run.Files(), run.Inputs()[0].outputs[0]));
    const tiled::Layer& objects = std::get<tiled::Map>(back.content).layers.at(1);
    EXPECT_EQ(objects.offsetX, 2e307);
    EXPECT_EQ(objects.objects.at(0).x, 1.6e308);
    EXPECT_EQ(objects.objects.at(0).width, 2e300);
  }
}

// Flip bits on no tile show nothing: the object is one of no tile, as the
// editor reads it, not a tile the conversion cannot find.
TEST_F(MapRunTest, AnObjectOfFlipBitsWithoutATileIsAnObjectOfNoTile) {
  files_.Put("maps/desert.tmx", MapWithLayers("<objectgroup id=\"2\" name=\"o\"><object id=\"3\" gid=\"2147483648\" "
                                              "x=\"8\" y=\"4\" width=\"8\" height=\"8\"/></objectgroup>"));
  MapRun run({"maps/desert.tmx"}, files_, {});
  run.Convert();
  ASSERT_EQ(run.Failed(), 0u) << *run.Inputs()[0].failure;
  const tiled::TiledFile back = tiled::ReadTiledFile(Written(run.Files(), "desert.tmx"));
  const tiled::MapObject& object = std::get<tiled::Map>(back.content).layers.at(1).objects.at(0);
  EXPECT_EQ(object.gid, 0u);
  EXPECT_EQ(object.width, 8);
}

// What stands is written beside the map: its atlas under the map's name,
// each picture once, one tileset after the map's own, and one object layer
// drawn last, named apart from the map's own layers; the standing layer
// stays with its properties.
TEST_F(MapRunTest, StandingObjectsGoIntoALayerAndATilesetOfTheirOwn) {
  files_.Put("maps/desert.tmx",
             "<map orientation=\"orthogonal\" tilewidth=\"8\" tileheight=\"8\" width=\"4\" height=\"1\" nextobjectid=\"5\" "
             "nextlayerid=\"3\"><tileset firstgid=\"1\" source=\"t.tsx\"/><layer id=\"1\" name=\"standing\" width=\"4\" "
             "height=\"1\"><properties><property name=\"kind\" value=\"props\"/></properties><data encoding=\"csv\">"
             "2,0,2,3</data></layer><layer id=\"2\" name=\"standing 2\" width=\"4\" height=\"1\"><data "
             "encoding=\"csv\">1,1,1,1</data></layer></map>");
  MapRunOptions options;
  options.standing = {"standing"};
  MapRun run({"maps/desert.tmx"}, files_, options);
  EXPECT_EQ(run.Inputs()[0].outputs, (std::vector<std::string>{"desert.tmx", "desert_standing.png", "t.tsx", "t.png"}));
  run.Convert();
  ASSERT_EQ(run.Failed(), 0u) << *run.Inputs()[0].failure;
  const std::vector<TilesetFile> files = run.Files();
  const tiled::Map map = std::get<tiled::Map>(tiled::ReadTiledFile(Written(files, "desert.tmx")).content);
  ASSERT_EQ(map.layers.size(), 3u);
  EXPECT_EQ(map.layers[0].cells, (std::vector<std::uint32_t>{0, 0, 0, 0}));
  EXPECT_EQ(map.layers[0].properties.at(0).value, "props");
  const tiled::Layer& standing = map.layers[2];
  EXPECT_EQ(standing.name, "standing 3");
  EXPECT_EQ(standing.drawOrder, "index");
  EXPECT_EQ(standing.id, 3);
  ASSERT_EQ(map.tilesets.size(), 2u);
  const tiled::Tileset& pictures = map.tilesets[1].tileset;
  EXPECT_EQ(map.tilesets[1].firstGid, 5u);
  EXPECT_EQ(pictures.image->source, "desert_standing.png");
  // Two pictures: tile 1 alone and tiles 1 and 2 side by side, 16 wide,
  // in cells of the widest, one above the other.
  EXPECT_EQ(pictures.tileCount, 2u);
  EXPECT_EQ(pictures.tileWidth, 16);
  EXPECT_EQ(pictures.tileHeight, 8);
  ASSERT_EQ(standing.objects.size(), 2u);
  // Farthest first; new ids from the map's next one.
  EXPECT_EQ(standing.objects[0].gid, 5u);
  EXPECT_EQ(standing.objects[0].x, 0.5 * 8);
  EXPECT_EQ(standing.objects[0].y, 0.5 * 8);
  EXPECT_EQ(standing.objects[0].id, 5);
  EXPECT_EQ(standing.objects[1].gid, 6u);
  EXPECT_EQ(standing.objects[1].x, 3 * 8);
  EXPECT_EQ(map.nextObjectId, 7);
  EXPECT_EQ(PngSizeOf(Written(files, "desert_standing.png")), (std::pair<std::uint32_t, std::uint32_t>{16, 16}));
}

TEST_F(MapRunTest, EachPictureIsWrittenOnceHoweverOftenItStands) {
  files_.Put("maps/desert.tmx",
             "<map orientation=\"orthogonal\" tilewidth=\"8\" tileheight=\"8\" width=\"5\" height=\"1\"><tileset "
             "firstgid=\"1\" source=\"t.tsx\"/><layer id=\"1\" name=\"Props\" width=\"5\" height=\"1\"><data "
             "encoding=\"csv\">2,0,2,0,2</data></layer></map>");
  MapRunOptions options;
  options.standing = {"Props"};
  MapRun run({"maps/desert.tmx"}, files_, options);
  run.Convert();
  ASSERT_EQ(run.Failed(), 0u) << *run.Inputs()[0].failure;
  const tiled::Map map = std::get<tiled::Map>(tiled::ReadTiledFile(Written(run.Files(), "desert.tmx")).content);
  EXPECT_EQ(map.tilesets.at(1).tileset.tileCount, 1u);
  EXPECT_EQ(map.layers.at(1).objects.size(), 3u);
}

TEST_F(MapRunTest, ALayerToStandThatTheMapLacksFailsTheMapNamingIt) {
  MapRunOptions options;
  options.standing = {"ground", "Crowns"};
  MapRun run({"maps/desert.tmx"}, files_, options);
  EXPECT_EQ(run.Inputs()[0].unknownLayers, (std::vector<std::string>{"Crowns"}));
  EXPECT_EQ(run.Inputs()[0].failure, "the map has no layer named 'Crowns'");
}

// The pictures are refused before any is drawn, in words.
TEST_F(MapRunTest, StandingPicturesPastTheirBoundAreRefused) {
  files_.Put("maps/desert.tmx",
             "<map orientation=\"orthogonal\" tilewidth=\"8\" tileheight=\"8\" width=\"6\" height=\"6\"><tileset "
             "firstgid=\"1\" source=\"t.tsx\"/><layer id=\"1\" name=\"Props\" width=\"6\" height=\"6\"><data "
             "encoding=\"csv\">1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1</data></layer></map>");
  MapRunOptions options;
  options.side = 1024;
  options.standing = {"Props"};
  MapRun run({"maps/desert.tmx"}, files_, options);
  run.Convert();
  ASSERT_EQ(run.Failed(), 1u);
  EXPECT_EQ(run.Inputs()[0].failure,
            "the standing objects' pictures would take 37748736 pixels, more than the 33554432 they may take");
}

}  // namespace
}  // namespace tessaro::maps
