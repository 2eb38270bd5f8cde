// The page's standing objects: the layers it offers to stand, preset from
// their own property, and the files it offers for a choice against what
// the command-line tool writes for the same --stand.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "BmpBuilder.h"
#include "ChosenFiles.h"
#include "PageMaps.h"
#include "PngFixture.h"
#include "ScratchFolder.h"
#include "ToolMain.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using FilesByName = std::map<std::string, Bytes>;

Bytes TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

// A 4x3 forest on four 8x8 tiles of translucent pixels (which the page
// keeps, as the tool does): a trunk on Props, a crown above it on
// Crowns, flowers on Decor, whose property stands it by itself.
const std::string kForest =
    R"(<map orientation="orthogonal" tilewidth="8" tileheight="8" width="4" height="3">)"
    R"(<tileset firstgid="1" name="forest" tilewidth="8" tileheight="8" tilecount="4" columns="4">)"
    R"(<image source="forest.png" width="32" height="8"/></tileset>)"
    R"(<layer id="1" name="Ground" width="4" height="3"><data encoding="csv">1,1,1,1,1,1,1,1,1,1,1,1</data></layer>)"
    R"(<group id="2" name="Trees"><layer id="3" name="Props" width="4" height="3"><data encoding="csv">)"
    R"(0,0,0,0,0,0,0,0,0,2,0,0</data></layer><layer id="4" name="Crowns" width="4" height="3"><data encoding="csv">)"
    R"(0,3,0,0,0,3,0,0,0,0,0,0</data></layer></group>)"
    R"(<layer id="5" name="Decor" width="4" height="3"><properties><property name="stand" type="bool" value="true"/>)"
    R"(</properties><data encoding="csv">0,0,0,4,0,0,0,0,0,0,0,0</data></layer>)"
    R"(<imagelayer id="6" name="sky"/></map>)";

testing::ChosenFiles Forest() {
  return testing::ChosenFiles({{"forest.tmx", TextBytes(kForest)},
                               {"forest.png", testing::RgbaPngOf(testing::TranslucentColours(32, 8))}});
}

FilesByName Offered(const PageConversion& conversion) {
  FilesByName files;
  for (const PageOutput& output : conversion.outputs) files[output.name] = output.bytes;
  return files;
}

FilesByName ToolWrites(const fs::path& folder, const testing::ChosenFiles& chosen, const std::string& stand) {
  fs::create_directories(folder / "in");
  for (const auto& [name, bytes] : chosen.files) testing::WriteFile((folder / "in" / name).string(), bytes);
  std::vector<std::string> arguments{"-q", "-o", (folder / "out").string(), (folder / "in" / "forest.tmx").string()};
  if (!stand.empty()) arguments.insert(arguments.end(), {"--stand", stand});
  std::ostringstream out, err;
  RunTool(arguments, out, err, {});
  FilesByName files;
  for (const auto& entry : fs::directory_iterator(folder / "out"))
    files[entry.path().filename().string()] = testing::ReadWholeFile(entry.path().string());
  return files;
}

TEST(PageStanding, OffersEveryLayerThatCouldStandPresetFromItsProperty) {
  const testing::ChosenFiles chosen = Forest();
  const PageMaps maps(chosen.Names(), chosen.Opener());
  EXPECT_EQ(maps.Layers(), (std::vector<maps::LayerToStand>{
                               {"Ground", false}, {"Trees", false}, {"Props", false}, {"Crowns", false}, {"Decor", true}}));
}

TEST(PageStanding, OffersWhatTheToolWritesForTheLayersChosen) {
  const testing::ScratchFolder scratch("tessaro-page-standing");
  const testing::ChosenFiles chosen = Forest();
  struct Case {
    std::vector<std::string> layers;
    std::string stand;
  };
  const Case cases[] = {{{}, ""}, {{"Props", "Crowns"}, "Props,Crowns"}, {{"Trees"}, "Trees"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stand);
    PageMaps maps(chosen.Names(), chosen.Opener());
    maps.Stand(c.layers);
    const FilesByName offered = Offered(maps.Convert());
    const FilesByName written = ToolWrites(scratch.Path() / (c.stand.empty() ? "none" : c.stand), chosen, c.stand);
    EXPECT_EQ(offered, written);
    EXPECT_TRUE(offered.contains("forest_standing.png"));
  }
}

// The layers offered are every chosen map's, so a map without a layer
// chosen stands what it has, where the tool would be told of it.
TEST(PageStanding, EachMapStandsTheLayersChosenThatItHas) {
  std::string other = kForest;
  other.replace(other.find("name=\"Props\""), 12, "name=\"Rocks\"");
  testing::ChosenFiles chosen = Forest();
  chosen.files.emplace_back("meadow.tmx", TextBytes(other));
  PageMaps maps(chosen.Names(), chosen.Opener());
  maps.Stand({"Props", "Rocks"});
  const FilesByName offered = Offered(maps.Convert());
  for (const PageMapLine& line : maps.Lines()) EXPECT_FALSE(line.failure) << line.file << ": " << line.text;
  EXPECT_TRUE(offered.contains("forest_standing.png"));
  EXPECT_TRUE(offered.contains("meadow_standing.png"));
}

}  // namespace
}  // namespace tessaro
