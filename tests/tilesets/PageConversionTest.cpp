// The page's conversion, driven natively: what the page shows and offers for
// one file, against what the command-line tool writes for the same file.

#include "PageConversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "BmpBuilder.h"
#include "PngFixture.h"
#include "ToolMain.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

PageConversion Convert(const Bytes& bytes, const std::string& fileName, const PageSettings& settings) {
  MemorySource source(bytes);
  return ConvertForPage(source, fileName, settings);
}

std::map<std::string, Bytes> OfferedFiles(const PageConversion& conversion) {
  std::map<std::string, Bytes> files;
  for (const PageOutput& output : conversion.outputs)
    if (output.isFile) files[output.name] = output.bytes;
  return files;
}

const PageOutput* Shown(const PageConversion& conversion, const std::string& name) {
  for (const PageOutput& output : conversion.outputs)
    if (!output.isFile && output.name == name) return &output;
  return nullptr;
}

class PageConversionTest : public ::testing::Test {
 protected:
  fs::path folder_ = testing::MakeTempFolder("tessaro-page");
  void TearDown() override { fs::remove_all(folder_); }

  // What tessaro-floors writes for `fileName` with `arguments`, by name.
  std::map<std::string, Bytes> ToolFiles(const std::string& fileName, const Bytes& bytes,
                                         std::vector<std::string> arguments) {
    const fs::path out = folder_ / "out";
    fs::remove_all(out);
    testing::WriteFile((folder_ / fileName).string(), bytes);
    arguments.insert(arguments.end(), {"-q", "-o", out.string(), (folder_ / fileName).string()});
    std::ostringstream ignored, err;
    EXPECT_EQ(RunTool(arguments, ignored, err, {}), kExitConverted) << err.str();
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::directory_iterator(out))
      files[entry.path().filename().string()] = testing::ReadWholeFile(entry.path().string());
    return files;
  }
};

// The page offers, under the tool's names, exactly the files the tool writes
// in every format that holds the ground: BMP and PNG on a colour, PNG alone
// on a transparent one.
TEST_F(PageConversionTest, OffersWhatTheToolWritesInEveryFormatThatHoldsTheGround) {
  const Bytes picture = testing::RgbaPngOf(testing::DistinctColours(24, 20));
  struct Case {
    const char* name;
    PageSettings settings;
    std::vector<std::vector<std::string>> toolRuns;
  };
  const Case cases[] = {
      {"white, 32", {32, false, clWhite}, {{"--format", "bmp"}, {"--format", "png"}}},
      {"a colour, 16", {16, false, 0x3A5F0B}, {{"--size", "16", "--ground", "3A5F0B", "--format", "bmp"},
                                               {"--size", "16", "--ground", "3A5F0B", "--format", "png"}}},
      {"transparent, 8", {8, true, clWhite}, {{"--size", "8", "--ground", "transparent", "--format", "png"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageConversion page = Convert(picture, "moss.png", c.settings);
    ASSERT_EQ(page.error, "");
    std::map<std::string, Bytes> tool;
    for (const std::vector<std::string>& run : c.toolRuns) tool.merge(ToolFiles("moss.png", picture, run));
    EXPECT_EQ(OfferedFiles(page), tool);
  }
}

// The pictures shown: the imported square, each tile whole, and each tile's
// floor with everything outside the diamond clear, so tiles laid side by
// side do not cover each other with their ground.
TEST_F(PageConversionTest, ShowsTheSquareTheTilesAndTheirDiamonds) {
  const PageConversion page = Convert(testing::UncompressedBmp(TBitmap(4, 4, 0x204060), 24), "x.bmp", {4, false, clWhite});
  ASSERT_EQ(page.error, "");
  for (const char* name : {"imported", "rf", "lf", "rf_floor", "lf_floor"}) ASSERT_NE(Shown(page, name), nullptr) << name;
  EXPECT_EQ(Shown(page, "imported")->width, 4);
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

// A failure is the file's alone, in the words every front end uses, with
// the page's full stop (none after a closing bracket); nothing is offered
// then.
TEST_F(PageConversionTest, FailuresAreWordedAsEverywhereElse) {
  const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0};
  struct Case {
    const char* name;
    Bytes bytes;
    PageSettings settings;
    std::string error;
  };
  const Case cases[] = {
      {"a JPEG picture", jpeg, {}, "not a BMP or PNG file (it looks like a JPEG picture)"},
      {"an empty file", {}, {}, "the file is empty."},
      {"an odd size", testing::UncompressedBmp(TBitmap(2, 2), 24), {7, false, clWhite},
       "Tile size must be an even number from 4 to 1024."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageConversion page = Convert(c.bytes, "bad.bmp", c.settings);
    EXPECT_EQ(page.error, c.error);
    EXPECT_TRUE(page.outputs.empty());
  }
}

}  // namespace
}  // namespace tessaro
