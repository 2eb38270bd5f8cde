// The page's conversion, driven natively: what the page shows and offers for
// the files a user chose, against what the command-line tool writes for the
// same files and options.

#include "PageKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "BmpBuilder.h"
#include "ChosenFiles.h"
#include "PngFixture.h"
#include "ScratchFolder.h"
#include "ToolMain.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using Files = std::vector<std::pair<std::string, Bytes>>;
using FilesByName = std::map<std::string, Bytes>;

using testing::ChosenFiles;

// Every input converted, in order, with its files, as the page's worker
// does it without a tileset.
std::vector<PageConversion> ConvertAll(PageKit& kit) {
  std::vector<PageConversion> conversions;
  for (std::size_t input = 0; input < kit.Inputs().size(); ++input) {
    PageConversion conversion = kit.Convert(input);
    if (conversion.error.empty())
      for (PageOutput& file : kit.Files(input).outputs) conversion.outputs.push_back(std::move(file));
    conversions.push_back(std::move(conversion));
  }
  return conversions;
}

FilesByName OfferedFiles(const std::vector<PageConversion>& conversions) {
  FilesByName files;
  for (const PageConversion& conversion : conversions)
    for (const PageOutput& output : conversion.outputs)
      if (output.isFile) files[output.name] = output.bytes;
  return files;
}

const PageOutput* Shown(const PageConversion& conversion, const std::string& part) {
  for (const PageOutput& output : conversion.outputs)
    if (!output.isFile && output.name == part) return &output;
  return nullptr;
}

// The tileset as a worker makes it with others: each picture's bands
// compressed last first by another encoder of the same picture, as another
// worker's module would, and joined in order here.
FilesByName BandedFilesFiles(const std::string& settings, const ChosenFiles& chosen) {
  PageKit kit(settings, chosen.Names(), chosen.Opener(), PageKitPart::TilesetOnly);
  for (std::size_t input = 0; input < kit.Inputs().size(); ++input) EXPECT_EQ(kit.Convert(input).error, "");
  EXPECT_EQ(kit.BeginBandedTileset().error, "");
  BandedFiles& banded = *kit.Banded();
  for (std::size_t picture = 0; picture < banded.PictureCount(); ++picture) {
    const PngBands& own = banded.BandsOf(picture);
    const PngBands elsewhere(own.Width(), own.Height(), own.Effort());
    std::vector<CompressedBand> compressed(static_cast<std::size_t>(own.Count()));
    for (int band = own.Count(); band-- > 0;)
      compressed[static_cast<std::size_t>(band)] = elsewhere.CompressRun(band, banded.RowsOf(picture, band));
    for (int band = 0; band < own.Count(); ++band) banded.Add(picture, band, compressed[static_cast<std::size_t>(band)]);
  }
  FilesByName files;
  const PageConversion finished = kit.FinishBandedTileset();
  EXPECT_EQ(finished.error, "");
  for (const PageOutput& file : finished.outputs) files[file.name] = file.bytes;
  return files;
}

// Each input's files as `shares` workers make them, each of every
// shares-th input, with its pictures as the whole kit shows them.
FilesByName FilesOfShares(const std::string& settings, const ChosenFiles& chosen, std::size_t shares) {
  std::vector<PageConversion> made;
  for (std::size_t share = 0; share < shares; ++share) {
    PageKit kit(settings, chosen.Names(), chosen.Opener(), PageKitPart::AllButTileset);
    PageKit whole(settings, chosen.Names(), chosen.Opener());
    for (std::size_t input = share; input < kit.Inputs().size(); input += shares) {
      const PageConversion converted = kit.Convert(input);
      EXPECT_EQ(converted.error, "");
      const PageOutput* rf = Shown(converted, "rf");
      const PageConversion shownByWhole = whole.Convert(input);
      const PageOutput* wholeRf = Shown(shownByWhole, "rf");
      EXPECT_TRUE(rf != nullptr && wholeRf != nullptr && rf->bytes == wholeRf->bytes);
      made.push_back(kit.Files(input));
    }
  }
  return OfferedFiles(made);
}

// The page's settings as its worker passes them: a line for each control
// set, named as the tool names its options.
std::string Options(int side, const std::string& ground = "white") {
  return "size=" + std::to_string(side) + "\nground=" + ground + "\n";
}

class PageKitTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-page"};
  const fs::path folder_ = scratch_.Path();

  // What tessaro-floors writes for `chosen` with `arguments`, by name.
  FilesByName ToolFiles(const ChosenFiles& chosen, std::vector<std::string> arguments) {
    const fs::path in = folder_ / "in";
    const fs::path out = folder_ / "out";
    fs::remove_all(in);
    fs::remove_all(out);
    fs::create_directories(in);
    arguments.insert(arguments.end(), {"-q", "-o", out.string()});
    for (const auto& [name, bytes] : chosen.files) {
      testing::WriteFile((in / name).string(), bytes);
      arguments.push_back((in / name).string());
    }
    std::ostringstream ignored, err;
    EXPECT_EQ(RunTool(arguments, ignored, err, {}), kExitConverted) << err.str();
    FilesByName files;
    for (const auto& entry : fs::directory_iterator(out))
      files[entry.path().filename().string()] = testing::ReadWholeFile(entry.path().string());
    return files;
  }
};

const Bytes kMoss = testing::RgbaPngOf(testing::DistinctColours(24, 20));
const Bytes kStone = testing::UncompressedBmp(testing::DistinctColours(16, 16), 24);
const Bytes kStoneSide = testing::UncompressedBmp(TBitmap(8, 8, 0x805030), 24);
const Bytes kSheet = testing::RgbaPngOf(testing::DistinctColours(20, 12));  // 2 x 1 cells of 8x8, spaced 2

// The page offers, under the tool's names, exactly the files the tool writes
// in every format that holds the ground (BMP and PNG on a colour, PNG alone
// on a transparent one), with blocks and walls (a chosen side file used as
// the tool uses it) and a sheet's cells.
TEST_F(PageKitTest, OffersWhatTheToolWritesInEveryFormatThatHoldsTheGround) {
  const std::string blocks = Options(16, "#3a5f0b") + "blocks\nshade=90,40\n";
  const std::string sliced = Options(8, "transparent") + "slice=8x8+2\n";
  struct Case {
    const char* name;
    Files chosen;
    std::string options;
    std::vector<std::vector<std::string>> toolRuns;
  };
  const Case cases[] = {
      {"white, 32", {{"moss.png", kMoss}}, Options(32), {{"--format", "bmp"}, {"--format", "png"}}},
      {"transparent, 8", {{"moss.png", kMoss}}, Options(8, "transparent"),
       {{"--size", "8", "--ground", "transparent", "--format", "png"}}},
      {"blocks with a side file", {{"stone_side.bmp", kStoneSide}, {"stone.bmp", kStone}, {"moss.png", kMoss}}, blocks,
       {{"--size", "16", "--ground", "3A5F0B", "--blocks", "--shade", "90,40", "--format", "bmp"},
        {"--size", "16", "--ground", "3A5F0B", "--blocks", "--shade", "90,40", "--format", "png"}}},
      {"a sheet's cells", {{"sheet.png", kSheet}}, sliced,
       {{"--size", "8", "--ground", "transparent", "--format", "png", "--slice", "8x8+2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChosenFiles chosen(c.chosen);
    PageKit kit(c.options, chosen.Names(), chosen.Opener());
    ASSERT_EQ(kit.OptionError(), "");
    const std::vector<PageConversion> page = ConvertAll(kit);
    for (const PageConversion& conversion : page) ASSERT_EQ(conversion.error, "");
    FilesByName tool;
    for (const std::vector<std::string>& run : c.toolRuns) tool.merge(ToolFiles(chosen, run));
    EXPECT_EQ(OfferedFiles(page), tool);
  }
}

// With a tileset name the page makes the four files the tool's --tileset
// run writes for the same files and options, byte for byte: floors, blocks
// with a side file, terrains in either syntax, and a sheet's cells.
TEST_F(PageKitTest, MakesTheToolsTilesetByteForByte) {
  // The loose files' settings, then the tileset's on top of them.
  const auto loose = [](const std::string& options, bool blocks, const std::string& slice) {
    return options + (blocks ? "blocks\n" : "") + (slice.empty() ? "" : "slice=" + slice + "\n");
  };
  const auto tileset = [&](const std::string& options, const char* format, bool blocks, bool terrains,
                           const char* slice) {
    return std::pair(loose(options, blocks, slice) + "tileset=kit\ntiled-format=" + format + "\n" +
                         (terrains ? "terrains\n" : ""),
                     loose(options, blocks, slice));
  };
  const Files textures{{"stone.bmp", kStone}, {"moss.png", kMoss}, {"stone_side.bmp", kStoneSide}};
  struct Case {
    const char* name;
    Files chosen;
    std::pair<std::string, std::string> options;  // with the tileset, and of the loose files
    std::vector<std::string> toolRun;
  };
  const Case cases[] = {
      {"floors, XML, transparent", textures, tileset(Options(16, "transparent"), "xml", false, false, ""),
       {"--size", "16", "--ground", "transparent", "--tileset", "kit"}},
      {"blocks, XML", textures, tileset(Options(16, "transparent"), "xml", true, false, ""),
       {"--size", "16", "--ground", "transparent", "--tileset", "kit", "--blocks"}},
      {"terrains, JSON, on a colour", textures, tileset(Options(8, "102030"), "json", false, true, ""),
       {"--size", "8", "--ground", "102030", "--tileset", "kit", "--terrains", "--tiled-format", "json"}},
      {"terrains with blocks", textures, tileset(Options(8, "transparent"), "xml", true, true, ""),
       {"--size", "8", "--ground", "transparent", "--tileset", "kit", "--terrains", "--blocks"}},
      {"a landscape with a rim, a variant and a path",
       {{"stone.bmp", kStone}, {"road_path.bmp", kStoneSide}, {"moss.png", kMoss}, {"moss_edge.bmp", kStoneSide},
        {"stone_2.png", kMoss}},
       tileset(Options(8, "transparent"), "xml", false, true, ""),
       {"--size", "8", "--ground", "transparent", "--tileset", "kit", "--terrains"}},
      {"a sheet's cells", {{"sheet.png", kSheet}, {"moss.png", kMoss}},
       tileset(Options(8, "transparent"), "json", false, false, "8x8+2"),
       {"--size", "8", "--ground", "transparent", "--tileset", "kit", "--tiled-format", "json", "--slice", "8x8+2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChosenFiles chosen(c.chosen);
    PageKit kit(c.options.first, chosen.Names(), chosen.Opener());
    ASSERT_EQ(kit.OptionError(), "");
    ASSERT_TRUE(kit.MakesTileset());
    // As the worker does it: the tileset first, then each file's own files.
    for (std::size_t input = 0; input < kit.Inputs().size(); ++input) ASSERT_EQ(kit.Convert(input).error, "");
    const PageConversion set = kit.Tileset();
    ASSERT_EQ(set.error, "");
    FilesByName page;
    for (const PageOutput& file : set.outputs) page[file.name] = file.bytes;
    EXPECT_EQ(page, ToolFiles(chosen, c.toolRun));
    // Each file's own files are those of the same files without a tileset.
    std::vector<PageConversion> afterwards;
    for (std::size_t input = 0; input < kit.Inputs().size(); ++input) afterwards.push_back(kit.Files(input));
    PageKit looseKit(c.options.second, chosen.Names(), chosen.Opener());
    EXPECT_EQ(OfferedFiles(afterwards), OfferedFiles(ConvertAll(looseKit)));
    // The same batch shared among workers makes the same files.
    EXPECT_EQ(BandedFilesFiles(c.options.first, chosen), page);
    EXPECT_EQ(FilesOfShares(c.options.first, chosen, 2), OfferedFiles(afterwards));
  }
}

// The pictures shown: the imported square, each tile whole, and each
// floor once more with everything outside the diamond clear, so tiles laid
// side by side do not cover each other with their ground; blocks and walls
// as they are.
TEST_F(PageKitTest, ShowsTheSquareTheTilesAndTheirDiamonds) {
  const ChosenFiles chosen({{"x.bmp", testing::UncompressedBmp(TBitmap(4, 4, 0x204060), 24)}});
  PageKit kit(Options(4) + "blocks\n", chosen.Names(), chosen.Opener());
  const PageConversion page = kit.Convert(0);
  ASSERT_EQ(page.error, "");
  for (const char* part : {"imported", "rf", "lf", "rf_floor", "lf_floor", "block_rf", "block_lf", "wall_left",
                           "wall_right"}) {
    ASSERT_NE(Shown(page, part), nullptr) << part;
    EXPECT_EQ(Shown(page, part)->texture, "x") << part;
  }
  EXPECT_EQ(Shown(page, "imported")->width, 4);
  EXPECT_EQ(Shown(page, "block_lf")->height, 8);
  const PageOutput& rf = *Shown(page, "rf");
  const PageOutput& floor = *Shown(page, "rf_floor");
  ASSERT_EQ(rf.width, 6);
  ASSERT_EQ(rf.height, 4);
  const auto alphaAt = [](const PageOutput& picture, int x, int y) {
    return picture.bytes[static_cast<std::size_t>((y * picture.width + x) * 4 + 3)];
  };
  // A 6x4 diamond: row 0 spans x 2..3, row 1 spans 0..5.
  EXPECT_EQ(alphaAt(rf, 0, 0), 255);     // the white ground, shown in the tile
  EXPECT_EQ(alphaAt(floor, 0, 0), 0);    // and left out of the floor
  EXPECT_EQ(alphaAt(floor, 2, 0), 255);  // the diamond's top
  EXPECT_EQ(alphaAt(floor, 0, 1), 255);  // its left corner
  EXPECT_EQ(alphaAt(floor, 5, 3), 0);    // the column a tile is short of 2N
}

// Settings the tool would refuse are refused as it refuses them, but in
// the page's words: its controls by their labels, quoting what was typed,
// before any file is read; terrains without a tileset name say what is
// missing.
TEST_F(PageKitTest, RefusesSettingsInThePagesWords) {
  const std::vector<std::string> two{"grass.png", "sand.png"};
  struct Case {
    const char* name;
    std::string settings;
    std::vector<std::string> files;
    std::string error;
  };
  const Case cases[] = {
      {"an odd size", Options(7), two, "Tile size must be an even number from 4 to 1024, not '7'"},
      {"a slice of no width", Options(32) + "slice=0x7\n", two,
       "Cut sheets into cells must be WxH, WxH+SPACING or WxH+SPACING+MARGIN in pixels, not '0x7'"},
      {"terrains without a name", Options(32) + "terrains\n", two,
       "Terrains are made in a tileset: type the tileset's name under Tileset name."},
      {"a name with a folder", Options(32) + "tileset=a/b\n", two,
       "Tileset name must be a name without a folder, not 'a/b'"},
      {"one terrain", Options(32) + "tileset=t\nterrains\n", {"grass.png"},
       "Terrains take two files or more, one for each terrain."},
      {"terrains of sheets", Options(32) + "tileset=t\nterrains\nslice=8x8\n", two,
       "Cut sheets into cells does not apply with Terrains."},
      {"a shade past 100", Options(32) + "blocks\nshade=101,60\n", two,
       "Shade must be two percentages from 0 to 100, LEFT,RIGHT, not '101,60'"},
      {"a shade without blocks", Options(32) + "shade=80,60\n", two, "Shade needs Blocks and walls."},
      {"a setting the page does not have", Options(32) + "jobs=4\n", two, "the page has no setting 'jobs=4'"},
      {"two textures of one name", Options(32), {"grass.png", "grass.bmp"},
       "grass.bmp makes files of the same names as grass.png; choose only one of them."},
      {"too many tiles for the atlas", Options(1024) + "tileset=t\n", std::vector<std::string>(40, "a.png"),
       // Two tiles of 2046 x 1024 side by side and fifteen rows in 4096 x 16384.
       "The tileset: 80 tiles would make the atlas taller than 16384 pixels; at size 1024 it holds 30 (15 "
       "inputs)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageKit kit(c.settings, c.files, [](std::size_t) -> std::unique_ptr<ByteSource> { throw std::logic_error("read"); });
    EXPECT_EQ(kit.OptionError(), c.error);
    EXPECT_TRUE(kit.Inputs().empty());
    EXPECT_FALSE(kit.MakesTileset());
  }
}

// A failure is the file's alone, in the words every front end uses, with
// the page's full stop (none after a closing bracket); nothing is offered
// for it. A tileset is made of the files that converted, unless a terrain
// failed, and none when no file converted.
TEST_F(PageKitTest, FailuresAreWordedAsEverywhereElse) {
  const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0};
  struct Case {
    const char* name;
    Files chosen;
    bool terrains;
    std::vector<std::string> errors;  // each input's
    std::string tilesetError;
  };
  const Case cases[] = {
      {"a JPEG picture beside a texture", {{"bad.jpg", jpeg}, {"moss.png", kMoss}}, false,
       {"not a BMP or PNG file (it looks like a JPEG picture)", ""}, ""},
      {"only an empty file", {{"empty.bmp", {}}}, false, {"the file is empty."},
       "no input converted; no tileset written."},
      {"a terrain that fails", {{"empty.bmp", {}}, {"moss.png", kMoss}}, true, {"the file is empty.", ""},
       "every terrain must convert; no tileset written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChosenFiles chosen(c.chosen);
    PageKit kit(Options(8, "transparent") + "tileset=set\n" + (c.terrains ? "terrains\n" : ""), chosen.Names(),
                chosen.Opener());
    ASSERT_EQ(kit.OptionError(), "");
    std::vector<PageConversion> page;
    for (std::size_t input = 0; input < kit.Inputs().size(); ++input)
      page.push_back(kit.Convert(input));
    ASSERT_EQ(page.size(), c.errors.size());
    for (std::size_t i = 0; i < page.size(); ++i) {
      EXPECT_EQ(page[i].error, c.errors[i]);
      EXPECT_EQ(page[i].outputs.empty(), !c.errors[i].empty());
    }
    const PageConversion set = kit.Tileset();
    EXPECT_EQ(set.error, c.tilesetError);
    EXPECT_EQ(set.outputs.size(), c.tilesetError.empty() ? 4u : 0u);
  }
}

}  // namespace
}  // namespace tessaro
