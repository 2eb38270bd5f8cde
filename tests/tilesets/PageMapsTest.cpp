// The page's conversion of whole Tiled maps, driven natively: the files it
// offers against what the command-line tool writes for the chosen Tiled
// files, and what it makes of the pictures chosen with them.

#include "PageMaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "BmpBuilder.h"
#include "ChosenFiles.h"
#include "ImagingMessages.h"
#include "KitMessages.h"
#include "PageMessages.h"
#include "PngFixture.h"
#include "ScratchFolder.h"
#include "ToolMain.h"
#include "ToolMessages.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using Files = std::vector<std::pair<std::string, Bytes>>;
using FilesByName = std::map<std::string, Bytes>;

Bytes TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Four 8x8 tiles in a row, every pixel its own colour.
const Bytes kTiles = testing::RgbaPngOf(testing::DistinctColours(32, 8));
const Bytes kTexture = testing::RgbaPngOf(testing::DistinctColours(16, 16));

const std::string kTilesetXml =
    R"(<tileset name="ground" tilewidth="8" tileheight="8" tilecount="4" columns="4">)"
    R"(<image source="tiles.png" width="32" height="8"/></tileset>)";
const std::string kTilesetJson =
    R"({"type":"tileset","name":"ground","tilewidth":8,"tileheight":8,"tilecount":4,"columns":4,)"
    R"("image":"tiles.png","imagewidth":32,"imageheight":8,"margin":0,"spacing":0})";

// A 2x2 map of 8x8 tiles on `tileset`, the second cell flipped; `more`
// goes after its tile layer.
std::string MapXml(const std::string& tileset, const std::string& more = "") {
  return R"(<map orientation="orthogonal" tilewidth="8" tileheight="8" width="2" height="2">)" + tileset +
         R"(<layer id="1" name="ground" width="2" height="2"><data encoding="csv">1,2147483650,3,4</data></layer>)" + more +
         "</map>";
}
const std::string kExternal = R"(<tileset firstgid="1" source="ground.tsx"/>)";
const std::string kEmbedded = R"(<tileset firstgid="1" name="ground" tilewidth="8" tileheight="8" tilecount="4" )"
                              R"(columns="4"><image source="tiles.png" width="32" height="8"/></tileset>)";
const std::string kMapJson =
    R"({"type":"map","orientation":"orthogonal","renderorder":"right-down","width":2,"height":2,)"
    R"("tilewidth":8,"tileheight":8,"infinite":false,"tilesets":[{"firstgid":1,"source":"ground.tsj"}],)"
    R"("layers":[{"type":"tilelayer","id":1,"name":"ground","width":2,"height":2,"x":0,"y":0,)"
    R"("opacity":1,"visible":true,"data":[1,2147483650,3,4]}]})";

using testing::ChosenFiles;

FilesByName OfferedFiles(const PageConversion& conversion) {
  FilesByName files;
  for (const PageOutput& output : conversion.outputs) files[output.name] = output.bytes;
  return files;
}

std::vector<std::string> TextsOf(const std::vector<PageMapLine>& lines) {
  std::vector<std::string> texts;
  for (const PageMapLine& line : lines) texts.push_back(line.file + ": " + line.text);
  return texts;
}

class PageMapsTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-page-maps"};
  const fs::path folder_ = scratch_.Path();

  // What `tessaro-floors -o DIR` writes for the chosen Tiled files (all
  // chosen files lie in one folder), and its lines without its prefix and
  // the folder, with the page's full stop.
  std::pair<FilesByName, std::vector<std::string>> ToolRun(const ChosenFiles& chosen) {
    const fs::path in = folder_ / "in";
    const fs::path out = folder_ / "out";
    fs::remove_all(in);
    fs::remove_all(out);
    fs::create_directories(in);
    std::vector<std::string> arguments{"-o", out.string()};
    for (const auto& [name, bytes] : chosen.files) {
      testing::WriteFile((in / name).string(), bytes);
      if (name.find(".png") == std::string::npos) arguments.push_back((in / name).string());
    }
    std::ostringstream ignored, err;
    RunTool(arguments, ignored, err, {});
    FilesByName files;
    if (fs::exists(out))
      for (const auto& entry : fs::directory_iterator(out))
        files[entry.path().filename().string()] = testing::ReadWholeFile(entry.path().string());
    std::vector<std::string> lines;
    std::istringstream text(err.str());
    const std::string prefix = std::string(messages::kToolPrefix) + (in / "").string();
    for (std::string line; std::getline(text, line);)
      if (line.starts_with(prefix)) lines.push_back(messages::WithFullStop(line.substr(prefix.size())));
    return {files, lines};
  }
};

// The page offers exactly the files the tool writes for the chosen Tiled
// files, and says what the tool says of them.
TEST_F(PageMapsTest, OffersWhatTheToolWritesForTheChosenTiledFiles) {
  struct Case {
    const char* name;
    Files chosen;
    std::string zipName;
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {"a map with an external tileset",
       {{"desert.tmx", TextBytes(MapXml(kExternal))}, {"ground.tsx", TextBytes(kTilesetXml)}, {"tiles.png", kTiles}},
       "desert", {"desert.tmx", "ground.png", "ground.tsx"}},
      {"a map with an embedded tileset", {{"tiles.png", kTiles}, {"desert.tmx", TextBytes(MapXml(kEmbedded))}}, "desert",
       {"desert.tmx", "tiles.png"}},
      {"a JSON map", {{"desert.tmj", TextBytes(kMapJson)}, {"ground.tsj", TextBytes(kTilesetJson)}, {"tiles.png", kTiles}},
       "desert", {"desert.tmj", "ground.png", "ground.tsj"}},
      {"a tileset alone", {{"ground.tsx", TextBytes(kTilesetXml)}, {"tiles.png", kTiles}}, "ground",
       {"ground.png", "ground.tsx"}},
      {"a map leaving out an image layer",
       {{"desert.tmx", TextBytes(MapXml(kEmbedded, R"(<imagelayer id="2" name="sky"><image source="sky.png"/></imagelayer>)"))},
        {"tiles.png", kTiles}},
       "desert", {"desert.tmx", "tiles.png"}},
      {"the first map that converts names the zip",
       {{"broken.tmx", TextBytes(MapXml(kExternal, "<layer"))}, {"ground.tsx", TextBytes(kTilesetXml)},
        {"desert.tmx", TextBytes(MapXml(kExternal))}, {"tiles.png", kTiles}},
       "desert", {"desert.tmx", "ground.png", "ground.tsx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChosenFiles chosen(c.chosen);
    PageMaps maps(chosen.Names(), chosen.Opener());
    ASSERT_TRUE(maps.Any());
    const PageConversion page = maps.Convert();
    ASSERT_EQ(page.error, "");
    const auto [toolFiles, toolLines] = ToolRun(chosen);
    const FilesByName offered = OfferedFiles(page);
    EXPECT_EQ(offered, toolFiles);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : offered) names.push_back(name);
    EXPECT_EQ(names, c.offered);
    EXPECT_EQ(TextsOf(maps.Lines()), toolLines);
    EXPECT_EQ(maps.Name(), c.zipName);
  }
}

// A file that a chosen map or tileset refers to but that was not chosen
// fails that input in the tool's words, naming the file; nothing is
// offered for it, and the rest still converts.
TEST_F(PageMapsTest, AFileNotChosenFailsItsInputNamingIt) {
  const std::string notChosen = std::string(": Cannot open file ");
  struct Case {
    const char* name;
    Files chosen;
    std::vector<std::string> lines;
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {"a missing picture",
       {{"desert.tmx", TextBytes(MapXml(kExternal))}, {"ground.tsx", TextBytes(kTilesetXml)}},
       {"desert.tmx: the tileset picture tiles.png cannot be read: Cannot open file tiles.png: " +
            std::string(messages::kNotAmongChosenFiles) + ".",
        "ground.tsx: the tileset picture tiles.png cannot be read: Cannot open file tiles.png: " +
            std::string(messages::kNotAmongChosenFiles) + "."},
       {}},
      {"a missing tileset beside a map that converts",
       {{"desert.tmx", TextBytes(MapXml(kEmbedded))},
        {"lost.tmx", TextBytes(MapXml(R"(<tileset firstgid="1" source="../sets/lost.tsx"/>)"))},
        {"tiles.png", kTiles}},
       {"lost.tmx: the tileset ../sets/lost.tsx cannot be read: Cannot open file ../sets/lost.tsx: " +
        std::string(messages::kNotAmongChosenFiles) + "."},
       {"desert.tmx", "tiles.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChosenFiles chosen(c.chosen);
    PageMaps maps(chosen.Names(), chosen.Opener());
    const PageConversion page = maps.Convert();
    ASSERT_EQ(page.error, "");
    EXPECT_EQ(TextsOf(maps.Lines()), c.lines);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : OfferedFiles(page)) names.push_back(name);
    EXPECT_EQ(names, c.offered);
  }
}

// Files made to break the readers, chosen beside a map that converts: each
// is refused with the tool's own line for it, and the map beside them is
// still offered.
TEST_F(PageMapsTest, HostileFilesAreRefusedInTheToolsWordsAndTheRestConverts) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string wide = [] {
    std::string text = "\xFF\xFE";
    for (const char c : MapXml(kEmbedded)) text += std::string{c, '\0'};
    return text;
  }();
  const Files hostile = {
      {"deep.tmj", TextBytes(R"({"type":"map","orientation":"orthogonal","width":)" + deep + "}")},
      {"nullbyte.tmj", TextBytes(R"({"type":"map","orientation":"orthogonal","width":2,"height":2,"tilewidth":8,)"
                            R"("tileheight":8,"tilesets":[{"firstgid":1,"source":"ground.tsj\u0000.png"}]})")},
      {"wide.tmx", TextBytes(wide)},
      {"list.tmj", TextBytes("[" + kMapJson + "]")},
      {"split.tmx", TextBytes(MapXml(kEmbedded).replace(MapXml(kEmbedded).find("1,2147483650"), 2, "1,<!-- -->"))},
      {"huge.tmj", TextBytes(R"({"type":"map","orientation":"orthogonal","parallaxoriginx":1e999})")},
  };
  for (const auto& file : hostile) {
    SCOPED_TRACE(file.first);
    const ChosenFiles chosen({file, {"desert.tmx", TextBytes(MapXml(kEmbedded))}, {"tiles.png", kTiles}});
    PageMaps maps(chosen.Names(), chosen.Opener());
    const PageConversion page = maps.Convert();
    ASSERT_EQ(page.error, "");
    const auto [toolFiles, toolLines] = ToolRun(chosen);
    ASSERT_EQ(toolLines.size(), 1u);
    EXPECT_EQ(TextsOf(maps.Lines()), toolLines);
    EXPECT_EQ(OfferedFiles(page), toolFiles);
    EXPECT_TRUE(OfferedFiles(page).contains("desert.tmx"));
  }
}

// Tiled files are told by their content whatever their names; the pictures
// their tilesets show are theirs; any other picture stays a texture; a
// second Tiled file of a name already chosen is refused as the tool
// refuses two inputs of one output name.
TEST_F(PageMapsTest, TellsEachChosenFilesRole) {
  using enum ChosenRole;
  const ChosenFiles chosen({{"moss.png", kTexture},
                            {"desert.xml", TextBytes(MapXml(kExternal))},
                            {"tiles.png", kTiles},
                            {"ground.tsx", TextBytes(kTilesetXml)},
                            {"notes.tsx", TextBytes("not a tileset")},
                            {"desert.xml", TextBytes(MapXml(kEmbedded))}});
  PageMaps maps(chosen.Names(), chosen.Opener());
  EXPECT_EQ(maps.Roles(), (std::vector<ChosenRole>{Texture, TiledFile, MapPicture, TiledFile, Texture, TiledFile}));
  const PageConversion page = maps.Convert();
  EXPECT_EQ(TextsOf(maps.Lines()),
            (std::vector<std::string>{"desert.xml: two chosen files are named desert.xml; choose only one of them."}));
  EXPECT_EQ(OfferedFiles(page).size(), 3u);

  const ChosenFiles pictures({{"moss.png", kTexture}, {"tiles.png", kTiles}});
  const PageMaps none(pictures.Names(), pictures.Opener());
  EXPECT_FALSE(none.Any());
  EXPECT_EQ(none.Roles(), (std::vector<ChosenRole>{Texture, Texture}));
}

}  // namespace
}  // namespace tessaro
