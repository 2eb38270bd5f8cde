#include "ToolMain.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <algorithm>
#include <sstream>
#include <system_error>

#include "BmpBuilder.h"
#include "FailingDisk.h"
#include "ScratchFolder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class ToolMainTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-toolmain"};
  const fs::path folder_ = scratch_.Path();

  std::string Input(const std::string& name) {
    testing::WriteFile((folder_ / name).string(), testing::UncompressedBmp(TBitmap(8, 8, 0x102030), 24));
    return (folder_ / name).string();
  }

  // Runs the tool in this process; what it wrote to standard error.
  std::string ErrorStream(const std::vector<std::string>& arguments, bool terminal) {
    std::ostringstream out, err;
    EXPECT_EQ(RunTool(arguments, out, err, terminal ? ColumnsQuery([] { return 80; }) : ColumnsQuery()),
              kExitConverted);
    EXPECT_EQ(out.str(), "");
    return err.str();
  }
};

// The bar is drawn on a terminal when more than one file is converted, and
// ends at the full count; never otherwise.
TEST_F(ToolMainTest, ProgressBarOnlyOnATerminalForSeveralFiles) {
  const std::string a = Input("a.bmp"), b = Input("b.bmp"), c = Input("c.bmp");
  const std::string bar = ErrorStream({a, b, c}, true);
  EXPECT_NE(bar.find("] 3/3\n"), std::string::npos) << bar;
  EXPECT_EQ(bar.find('\r'), 0u) << bar;

  EXPECT_EQ(ErrorStream({a, b, c}, false), "");
  EXPECT_EQ(ErrorStream({a, b, c, "-q"}, true), "");
  EXPECT_EQ(ErrorStream({a}, true), "");
}

// A failure line on a terminal starts on a clean line, not after the bar
// that the first input drew.
TEST_F(ToolMainTest, FailureLinesClearTheBarFirst) {
  const std::string a = Input("a.bmp");
  const std::string missing = (folder_ / "missing.bmp").string();
  std::ostringstream out, err;
  EXPECT_EQ(RunTool({"-j", "1", a, missing}, out, err, [] { return 80; }), kExitSomeFailed);
  const std::string line =
      "tessaro-floors: " + missing + ": Cannot open file " + missing + ": No such file or directory\n";
  const std::size_t at = err.str().find(line);
  ASSERT_NE(at, std::string::npos) << err.str();
  ASSERT_GT(at, 0u);
  EXPECT_EQ(err.str()[at - 1], '\r');
}

// One summary line after a run that drew the bar or failed an input, never
// with --quiet; a quiet run still names its failures.
TEST_F(ToolMainTest, SummaryLineAfterABarOrAFailure) {
  const std::string a = Input("a.bmp"), b = Input("b.bmp");
  const std::string missing = (folder_ / "missing.bmp").string();
  const std::string failure =
      "tessaro-floors: " + missing + ": Cannot open file " + missing + ": No such file or directory\n";
  struct Row {
    std::vector<std::string> arguments;
    bool terminal;
    std::string endsWith;  // "" : nothing written at all
  };
  const Row rows[] = {
      {{a, b}, true, "] 2/2\n2 converted, 0 failed\n"},
      {{a, b}, false, ""},
      {{a}, true, ""},
      {{a, b, "-q"}, true, ""},
      {{"-j", "1", a, missing}, false, failure + "1 converted, 1 failed\n"},
      {{"-j", "1", a, missing, "-q"}, false, failure},
      {{missing}, true, failure + "0 converted, 1 failed\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments) + (row.terminal ? " on a terminal" : ""));
    std::ostringstream out, err;
    RunTool(row.arguments, out, err, row.terminal ? ColumnsQuery([] { return 80; }) : ColumnsQuery());
    if (row.endsWith.empty()) {
      EXPECT_EQ(err.str(), "");
    } else {
      ASSERT_GE(err.str().size(), row.endsWith.size()) << err.str();
      EXPECT_EQ(err.str().substr(err.str().size() - row.endsWith.size()), row.endsWith);
    }
  }
}

// Outputs that never reach the disk fail the run even though every write
// was taken in: the end-of-run flush reports it in one line and the status
// says so. The same run onto the disk before it breaks shows that only the
// flush fails.
TEST_F(ToolMainTest, AFlushThatFailsAtTheEndFailsTheRunInOneLine) {
  const std::string map = (folder_ / "desert.tmx").string();
  testing::WriteFile((folder_ / "ground.bmp").string(), testing::UncompressedBmp(TBitmap(16, 8, 0x405060), 24));
  const std::string tileset =
      "<tileset name=\"ground\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"2\" columns=\"2\">"
      "<image source=\"ground.bmp\" width=\"16\" height=\"8\"/></tileset>";
  const std::string desert =
      "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
      "<tileset firstgid=\"1\" source=\"ground.tsx\"/><layer id=\"1\" name=\"ground\" width=\"2\" "
      "height=\"1\"><data encoding=\"csv\">1,2</data></layer></map>";
  testing::WriteFile((folder_ / "ground.tsx").string(), testing::Bytes(tileset.begin(), tileset.end()));
  testing::WriteFile(map, testing::Bytes(desert.begin(), desert.end()));
  struct Row {
    const char* name;
    std::vector<std::string> arguments;  // the output folder follows them
  };
  const Row rows[] = {
      {"tiles of each input", {Input("a.bmp"), Input("b.bmp"), "-o"}},
      {"a tileset", {"--tileset", "set", Input("a.bmp"), "-o"}},
      {"a Tiled map", {map, "-o"}},
  };
  const std::string line = "tessaro-floors: Stream write error: " + std::generic_category().message(EIO) + "\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::FailingDisk disk;
    if (!disk.Ready()) GTEST_SKIP() << disk.Reason();
    std::vector<std::string> arguments = row.arguments;
    arguments.push_back((disk.Folder() / "whole").string());
    std::ostringstream out, err;
    EXPECT_EQ(RunTool(arguments, out, err, ColumnsQuery()), kExitConverted);
    EXPECT_EQ(err.str(), "");

    ASSERT_TRUE(disk.Break());
    arguments.back() = (disk.Folder() / "broken").string();
    std::ostringstream brokenOut, brokenErr;
    EXPECT_EQ(RunTool(arguments, brokenOut, brokenErr, ColumnsQuery()), kExitSomeFailed);
    EXPECT_EQ(brokenErr.str(), line);
  }
}

class ToolMainTilesetTest : public ToolMainTest {
 protected:
  fs::path out_ = folder_ / "tiles";

  int Run(std::vector<std::string> arguments, std::string* errors = nullptr) {
    std::ostringstream out, err;
    const int status = RunTool(arguments, out, err, ColumnsQuery());
    if (errors) *errors = err.str();
    return status;
  }

  std::string Text(const fs::path& path) {
    const testing::Bytes bytes = testing::ReadWholeFile(path.string());
    return std::string(bytes.begin(), bytes.end());
  }

  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Inputs that fail are reported as in any run and left out; the others make
// the tileset, in the order given.
TEST_F(ToolMainTilesetTest, FailedInputsAreReportedAndLeftOut) {
  const std::string a = Input("a.bmp"), b = Input("b.bmp");
  const std::string missing = (folder_ / "missing.bmp").string();
  std::string errors;
  EXPECT_EQ(Run({"-j", "2", "--tileset", "set", "-o", out_.string(), b, missing, a}, &errors), kExitSomeFailed);
  EXPECT_EQ(errors, "tessaro-floors: " + missing + ": Cannot open file " + missing +
                        ": No such file or directory\n2 converted, 1 failed\n");
  EXPECT_EQ(Names(out_), (std::vector<std::string>{"set.png", "set.tmx", "set.tsx", "set_preview.png"}));
  const std::string tileset = Text(out_ / "set.tsx");
  EXPECT_EQ(Count(tileset, "<tile id="), 4u);
  EXPECT_LT(tileset.find("value=\"b.bmp\""), tileset.find("value=\"a.bmp\""));
  EXPECT_EQ(tileset.find("missing"), std::string::npos);
}

TEST_F(ToolMainTilesetTest, JsonFormWritesTheJsonFiles) {
  EXPECT_EQ(Run({"--tileset", "set", "--tiled-format", "json", "-o", out_.string(), Input("a.bmp")}), kExitConverted);
  EXPECT_EQ(Names(out_), (std::vector<std::string>{"set.png", "set.tmj", "set.tsj", "set_preview.png"}));
}

// A preview larger than people can open shows the first tiles only, and
// the run says how many; the map file shows exactly what the preview does,
// while the tileset holds every tile.
TEST_F(ToolMainTilesetTest, ALargeTilesetsPreviewShowsTheFirstTilesAndSaysSo) {
  std::string errors;
  EXPECT_EQ(Run({"--size", "1024", "--tileset", "set", "-o", out_.string(), Input("a.bmp")}, &errors), kExitConverted);
  EXPECT_EQ(errors,
            "tessaro-floors: the sample map shows the first 1 of 2 tiles, so that its preview stays within 8192 "
            "pixels a side\n");
  EXPECT_EQ(Count(Text(out_ / "set.tsx"), "<tile id="), 2u);
  const std::string map = Text(out_ / "set.tmx");
  EXPECT_NE(map.find(" width=\"4\" height=\"4\""), std::string::npos) << map;
  // The second tile (gid 2) is on no cell.
  const std::string cells = map.substr(map.find("<data"));
  EXPECT_EQ(cells.find(",2"), std::string::npos) << map;
  EXPECT_NE(cells.find(",1"), std::string::npos) << map;
  EXPECT_EQ(Run({"-q", "--size", "1024", "--tileset", "set", "-o", out_.string(), Input("a.bmp")}, &errors),
            kExitConverted);
  EXPECT_EQ(errors, "");
}

// Nothing to make a tileset of: said so, and nothing written.
TEST_F(ToolMainTilesetTest, NoInputConvertedWritesNoTileset) {
  std::string errors;
  const std::string missing = (folder_ / "missing.bmp").string();
  EXPECT_EQ(Run({"--tileset", "set", "-o", out_.string(), missing}, &errors), kExitSomeFailed);
  EXPECT_NE(errors.find("tessaro-floors: no input converted; no tileset written\n"), std::string::npos) << errors;
  EXPECT_TRUE(Names(out_).empty());
}

// A batch whose atlas would be too tall is refused before any input is read
// or any folder made.
TEST_F(ToolMainTilesetTest, AtlasTallerThanTheLimitIsRefusedFirst) {
  std::vector<std::string> arguments{"--tileset", "set", "--size", "1024", "-o", out_.string()};
  for (int i = 0; i < 16; ++i) arguments.push_back((folder_ / ("never-read-" + std::to_string(i) + ".bmp")).string());
  std::string errors;
  EXPECT_EQ(Run(arguments, &errors), kExitUsage);
  EXPECT_EQ(errors,
            "tessaro-floors: --tileset: 32 tiles would make the atlas taller than 16384 pixels; at size 1024 it "
            "holds 30 (15 inputs)\nTry 'tessaro-floors --help' for more information.\n");
  EXPECT_FALSE(fs::exists(out_));
  arguments.pop_back();
  EXPECT_EQ(Run(arguments, &errors), kExitSomeFailed) << errors;  // 15 fit; none can be read
}

// With --blocks an input becomes six tiles twice as tall, so fewer fit.
TEST_F(ToolMainTilesetTest, AnAtlasOfBlocksCountsSixTallTilesAnInput) {
  std::vector<std::string> arguments{"--blocks", "--tileset", "set", "--size", "1024", "-o", out_.string()};
  for (int i = 0; i < 3; ++i) arguments.push_back((folder_ / ("never-read-" + std::to_string(i) + ".bmp")).string());
  std::string errors;
  EXPECT_EQ(Run(arguments, &errors), kExitUsage);
  EXPECT_EQ(errors,
            "tessaro-floors: --tileset: 18 tiles would make the atlas taller than 16384 pixels; at size 1024 it "
            "holds 14 (2 inputs)\nTry 'tessaro-floors --help' for more information.\n");
  EXPECT_FALSE(fs::exists(out_));
}

// With --blocks one tileset holds each texture's floors, blocks and walls,
// all 2N tall, each tile saying its kind, and its map has a layer of blocks
// over the floors; a side file given with its texture is no texture of its
// own. Without --blocks the tileset is as it always was.
TEST_F(ToolMainTilesetTest, BlocksMakeOneTilesetOfTallTilesThatSayTheirKind) {
  const std::string a = Input("a.bmp"), side = Input("a_side.bmp"), b = Input("b.bmp");
  ASSERT_EQ(Run({"--blocks", "--tileset", "set", "--size", "16", "-o", out_.string(), a, side, b}), kExitConverted);
  const std::string tileset = Text(out_ / "set.tsx");
  EXPECT_NE(tileset.find("tilewidth=\"30\" tileheight=\"32\""), std::string::npos) << tileset;
  EXPECT_EQ(Count(tileset, "<tile id="), 12u);
  for (const char* kind : {"floor", "block", "wall"})
    EXPECT_EQ(Count(tileset, "<property name=\"kind\" value=\"" + std::string(kind) + "\"/>"), 4u) << kind;
  EXPECT_EQ(tileset.find("a_side.bmp"), std::string::npos);
  EXPECT_EQ(Count(Text(out_ / "set.tmx"), "<layer "), 2u);

  ASSERT_EQ(Run({"--tileset", "set", "--size", "16", "-o", out_.string(), a, b}), kExitConverted);
  const std::string floors = Text(out_ / "set.tsx");
  EXPECT_NE(floors.find("tilewidth=\"30\" tileheight=\"16\""), std::string::npos) << floors;
  EXPECT_EQ(floors.find("kind"), std::string::npos);
  EXPECT_EQ(Count(Text(out_ / "set.tmx"), "<layer "), 1u);
}

// A side sheet pairs with its sheet cell by cell; cut into other cells, it
// fails its sheet, which is reported as any failure is.
TEST_F(ToolMainTilesetTest, ASideSheetOfOtherCellsFailsItsSheet) {
  const std::string sheet = (folder_ / "sheet.bmp").string();
  const std::string side = (folder_ / "sheet_side.bmp").string();
  testing::WriteFile(sheet, testing::UncompressedBmp(TBitmap(32, 16, 0x102030), 24));
  testing::WriteFile(side, testing::UncompressedBmp(TBitmap(16, 16, 0x302010), 24));
  std::string errors;
  EXPECT_EQ(Run({"--blocks", "--slice", "16x16", "-o", out_.string(), sheet, side}, &errors), kExitSomeFailed);
  EXPECT_EQ(errors, "tessaro-floors: " + sheet + ": its side texture " + side +
                        " is not cut into the same whole cells\n0 converted, 1 failed\n");
  testing::WriteFile(side, testing::UncompressedBmp(TBitmap(35, 17, 0x302010), 24));
  EXPECT_EQ(Run({"--blocks", "--slice", "16x16", "-o", out_.string(), sheet, side}, &errors), kExitConverted) << errors;
  EXPECT_EQ(Names(out_).size(), 12u);
}

// A side texture that cannot be read fails its texture in words that name
// the side file, not the texture.
TEST_F(ToolMainTilesetTest, AnUnreadableSideTextureIsNamedInItsTexturesFailure) {
  const std::string a = Input("a.bmp");
  const std::string side = (folder_ / "a_side.bmp").string();
  testing::WriteFile(side, {'B', 'M', 0});
  std::string errors;
  EXPECT_EQ(Run({"--blocks", "-o", out_.string(), a}, &errors), kExitSomeFailed);
  EXPECT_EQ(errors, "tessaro-floors: " + a + ": its side texture " + side + ": Stream read error\n0 converted, 1 failed\n");
}

// The terrains' tiles grow with the fourth power of their count: too many
// are refused before any input is read, naming how many fit.
TEST_F(ToolMainTilesetTest, TooManyTerrainsAreRefusedFirst) {
  std::vector<std::string> arguments{"--tileset", "land", "--terrains", "--size", "1024", "-o", out_.string()};
  for (int i = 0; i < 3; ++i) arguments.push_back((folder_ / ("never-read-" + std::to_string(i) + ".bmp")).string());
  std::string errors;
  EXPECT_EQ(Run(arguments, &errors), kExitUsage);
  EXPECT_EQ(errors,
            "tessaro-floors: --terrains: 3 terrains make 81 tiles, more than the atlas holds at size 1024 (30); at "
            "most 2 terrains fit\nTry 'tessaro-floors --help' for more information.\n");
  EXPECT_FALSE(fs::exists(out_));
}

// Paths and variants take room beside the terrains, and paths need a
// square whose edges have room for them: both refused before any input is
// read.
TEST_F(ToolMainTilesetTest, PathsAreRefusedFirstWhenTheyCannotBeMade) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> names;
    std::string message;
  };
  std::vector<std::string> paths;
  for (int i = 0; i < 13; ++i) paths.push_back("p" + std::to_string(i) + "_path.bmp");
  std::vector<std::string> manyPaths{"a.bmp", "b.bmp", "a_2.bmp"};
  manyPaths.insert(manyPaths.end(), paths.begin(), paths.end());
  const Case cases[] = {
      {{"--size", "4"}, {"a.bmp", "road_path.bmp", "b.bmp"},
       "--size: " + (folder_ / "road_path.bmp").string() +
           " is a path, and paths need squares of side 8 or more: at 4 an edge of a tile is little more than its two "
           "vertex cells, each shared with the next edge"},
      {{}, manyPaths,
       "--terrains: 2 terrains, 13 paths and 1 variant make 38432 tiles, more than the atlas holds at size 32 "
       "(30784); beside the paths and variants not even two terrains fit"},
      {{"--size", "256"}, {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "r_path.bmp"},
       "--terrains: 5 terrains and 1 path make 640 tiles, more than the atlas holds at size 256 (504); beside the "
       "paths at most 4 terrains fit"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"--tileset", "land", "--terrains", "-o", out_.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    for (const std::string& name : c.names) arguments.push_back((folder_ / name).string());
    std::string errors;
    EXPECT_EQ(Run(arguments, &errors), kExitUsage);
    EXPECT_EQ(errors, "tessaro-floors: " + c.message + "\nTry 'tessaro-floors --help' for more information.\n");
    EXPECT_FALSE(fs::exists(out_));
  }
}

TEST_F(ToolMainTilesetTest, TerrainsMakeEveryTransitionAndTheirWangSet) {
  std::string errors;
  EXPECT_EQ(Run({"--tileset", "land", "--terrains", "-o", out_.string(), Input("grass.bmp"), Input("sand.bmp"),
                 Input("water.bmp")},
                &errors),
            kExitConverted)
      << errors;
  EXPECT_EQ(errors, "");
  const std::string tileset = Text(out_ / "land.tsx");
  // 3^4 corner patterns: the pure floors, the pairs' 14 each, the triple's 36.
  EXPECT_EQ(Count(tileset, "<tile id="), 81u);
  EXPECT_EQ(Count(tileset, "<wangtile "), 81u);
  EXPECT_NE(tileset.find("<wangcolor name=\"sand\" color=\"#102030\" tile=\"1\" probability=\"1\"/>"),
            std::string::npos);
  EXPECT_NE(tileset.find("<property name=\"source\" value=\"sand.bmp, water.bmp\"/>"), std::string::npos);
  EXPECT_NE(tileset.find("<property name=\"source\" value=\"grass.bmp, sand.bmp, water.bmp\"/>"), std::string::npos);
}

// A set without one of its terrains would number the others anew: when one
// fails, none is written.
TEST_F(ToolMainTilesetTest, ATerrainThatFailsWritesNoTileset) {
  const std::string missing = (folder_ / "missing.bmp").string();
  std::string errors;
  EXPECT_EQ(Run({"--tileset", "land", "--terrains", "-o", out_.string(), Input("grass.bmp"), Input("sand.bmp"),
                 missing},
                &errors),
            kExitSomeFailed);
  EXPECT_EQ(errors, "tessaro-floors: " + missing + ": Cannot open file " + missing +
                        ": No such file or directory\n2 converted, 1 failed\ntessaro-floors: every terrain must "
                        "convert; no tileset written\n");
  EXPECT_TRUE(Names(out_).empty());
}

// With --blocks too the transitions are floors like any other, in tiles 2N
// tall; each terrain's block and walls follow them, and a side file goes
// with its terrain instead of being one.
TEST_F(ToolMainTilesetTest, TerrainsWithBlocksStandInTallTilesAfterTheirWangSet) {
  std::string errors;
  EXPECT_EQ(Run({"--tileset", "land", "--terrains", "--blocks", "--size", "16", "-o", out_.string(),
                 Input("grass.bmp"), Input("grass_side.bmp"), Input("sand.bmp")},
                &errors),
            kExitConverted)
      << errors;
  const std::string tileset = Text(out_ / "land.tsx");
  EXPECT_NE(tileset.find("tilewidth=\"30\" tileheight=\"32\""), std::string::npos) << tileset;
  EXPECT_EQ(Count(tileset, "<tile id="), 22u);
  EXPECT_EQ(Count(tileset, "<wangtile "), 16u);
  EXPECT_EQ(Count(tileset, "<property name=\"kind\" value=\"floor\"/>"), 16u);
  EXPECT_EQ(Count(tileset, "<property name=\"kind\" value=\"block\"/>"), 2u);
  EXPECT_EQ(Count(tileset, "<property name=\"kind\" value=\"wall\"/>"), 4u);
  EXPECT_EQ(tileset.find("grass_side"), std::string::npos);
  EXPECT_EQ(Count(Text(out_ / "land.tmx"), "<layer "), 2u);
}

// A side file is no terrain, so it cannot make up the second one; the
// blocks' taller tiles leave room for fewer terrains.
TEST_F(ToolMainTilesetTest, TerrainsWithBlocksCountTexturesAndTallTiles) {
  std::string errors;
  EXPECT_EQ(Run({"--tileset", "land", "--terrains", "--blocks", "-o", out_.string(), Input("grass.bmp"),
                 Input("grass_side.bmp")},
                &errors),
            kExitUsage);
  EXPECT_EQ(errors, "tessaro-floors: --terrains needs two textures or more, one for each terrain; with --blocks a "
                    "side file NAME_side.EXT given beside NAME.EXT is its side texture, no terrain; nor are a path "
                    "NAME_path.EXT, nor a rim NAME_edge.EXT or a variant NAME_2.EXT to NAME_9.EXT given beside "
                    "NAME.EXT\nTry 'tessaro-floors --help' for more information.\n");
  std::vector<std::string> arguments{"--tileset", "land", "--terrains", "--blocks", "--size", "256", "-o",
                                     out_.string()};
  for (int i = 0; i < 4; ++i) arguments.push_back((folder_ / ("never-read-" + std::to_string(i) + ".bmp")).string());
  EXPECT_EQ(Run(arguments, &errors), kExitUsage);
  EXPECT_EQ(errors,
            "tessaro-floors: --terrains: 4 terrains make 268 tiles, more than the atlas holds at size 256 (248); at "
            "most 3 terrains fit\nTry 'tessaro-floors --help' for more information.\n");
  EXPECT_FALSE(fs::exists(out_));
}

TEST_F(ToolMainTilesetTest, ATilesetFileThatWouldOverwriteAnInputIsRefused) {
  fs::create_directories(out_);
  const std::string a = Input("a.bmp");
  testing::WriteFile((out_ / "set.png").string(), testing::UncompressedBmp(TBitmap(2, 2), 24));
  std::string errors;
  EXPECT_EQ(Run({"--tileset", "set", "-o", out_.string(), a, (out_ / "set.png").string()}, &errors), kExitUsage);
  EXPECT_EQ(errors, "tessaro-floors: " + (out_ / "set.png").string() + ": the tileset file " +
                        (out_ / "set.png").string() + " would overwrite it; write the tileset elsewhere with -o DIR\ntessaro-floors: nothing was written\n");
  EXPECT_EQ(Names(out_), std::vector<std::string>{"set.png"});
}

// A file that cannot be written leaves the earlier tileset whole: no file of
// it replaced, nothing temporary left.
TEST_F(ToolMainTilesetTest, AFailedWriteLeavesTheEarlierTilesetAsItWas) {
  ASSERT_EQ(Run({"--tileset", "set", "-o", out_.string(), Input("a.bmp")}), kExitConverted);
  const std::vector<std::string> files{"set.png", "set.tmx", "set.tsx"};
  std::vector<testing::Bytes> before;
  for (const std::string& name : files) before.push_back(testing::ReadWholeFile((out_ / name).string()));
  fs::remove(out_ / "set_preview.png");
  fs::create_directory(out_ / "set_preview.png");

  std::string errors;
  EXPECT_EQ(Run({"--tileset", "set", "-o", out_.string(), Input("a.bmp"), Input("b.bmp")}, &errors), kExitSomeFailed);
  EXPECT_EQ(errors, "tessaro-floors: set: Cannot create file " + (out_ / "set_preview.png").string() + "\n");
  for (std::size_t i = 0; i < files.size(); ++i)
    EXPECT_EQ(testing::ReadWholeFile((out_ / files[i]).string()), before[i]) << files[i];
  EXPECT_EQ(Names(out_), (std::vector<std::string>{"set.png", "set.tmx", "set.tsx", "set_preview.png"}));
}

}  // namespace
}  // namespace tessaro
