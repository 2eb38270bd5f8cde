#include "TileConverter.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <filesystem>

#include "BmpBuilder.h"
#include "BmpReader.h"
#include "ExpectedTiles.h"
#include "FloorProjection.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "PngDecoding.h"
#include "PngFixture.h"
#include "ScratchFolder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

using testing::DecodedPng;
using testing::TilesByDefinition;

TBitmap ReadBmpFile(const fs::path& path) {
  return LoadBmpFile(path.string(), SampleLimit{4096, 4096});
}

// A 24-bit BMP of `picture` as the test support frames it, field by field.
Bytes BmpOf(const TBitmap& picture) { return testing::UncompressedBmp(picture, 24); }

// A decoded PNG holds `expected` pixel for pixel: colour and alpha, except
// that a fully clear pixel's colour is no part of the picture.
void ExpectPngHolds(const DecodedPng& png, const TBitmap& expected) {
  ASSERT_EQ(png.width, static_cast<std::uint32_t>(expected.Width()));
  ASSERT_EQ(png.height, static_cast<std::uint32_t>(expected.Height()));
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x) {
      const std::uint8_t* p = png.At(x, y);
      const TColor want = expected.Pixel(x, y);
      if (AlphaOf(want) == 0) {
        ASSERT_EQ(p[3], 0) << x << "," << y;
      } else {
        ASSERT_EQ(WithAlpha(RGBColour(p[0], p[1], p[2]), p[3]), want) << x << "," << y;
      }
    }
}

class TileConverterTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-converter"};
  const fs::path folder_ = scratch_.Path();

  std::string Input(const std::string& name, const Bytes& bytes) {
    const fs::path path = folder_ / name;
    testing::WriteFile(path.string(), bytes);
    return path.string();
  }

  PlannedInput Planned(const std::string& input, const std::string& extension, bool imported = false,
                       const std::optional<std::string>& outDir = std::nullopt) {
    ConversionSettings settings;
    settings.format = *OutputFormatNamed(extension);
    settings.writeImported = imported;
    return PlanOutputs({input}, outDir, settings).inputs.at(0);
  }

  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The 40x40 picture of a 24-bit BMP cut after `size` bytes, as the window
// reads it: every byte of the pixel data past the cut is 0 (rows are stored
// bottom-up, 120 bytes each, after 54 bytes of headers).
TBitmap CutShort(const TBitmap& picture, std::size_t size) {
  TBitmap read(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const std::size_t blue = 54 + static_cast<std::size_t>(39 - y) * 120 + static_cast<std::size_t>(x) * 3;
      const TColor colour = picture.Pixel(x, y);
      auto kept = [&](std::size_t offset, std::uint8_t value) { return offset < size ? value : std::uint8_t{0}; };
      read.SetPixel(x, y, RGBColour(kept(blue + 2, RedOf(colour)), kept(blue + 1, GreenOf(colour)), kept(blue, BlueOf(colour))));
    }
  return read;
}

// At side 32 on a white ground the files are byte for byte what the window
// saves after importing the same file: the tiles of the definition (see
// ExpectedTiles.h) as 24-bit BMP files.
TEST_F(TileConverterTest, Side32WritesWhatTheWindowSaves) {
  const TBitmap whole = testing::DistinctColours(40, 40);
  const Bytes wholeBmp = BmpOf(whole);
  const TBitmap distinct17x9 = testing::DistinctColours(17, 9);
  struct Case {
    const char* name;
    Bytes bytes;
    TBitmap read;  // the picture as the window reads the file
  };
  const Case cases[] = {
      {"distinct 32x32", BmpOf(testing::DistinctColours(32, 32)), testing::DistinctColours(32, 32)},
      {"distinct 64x64", BmpOf(testing::DistinctColours(64, 64)), testing::DistinctColours(64, 64)},
      {"squeezed 100x20", BmpOf(testing::DistinctColours(100, 20)), testing::DistinctColours(100, 20)},
      {"one pixel", BmpOf(TBitmap(1, 1, 0x336699)), TBitmap(1, 1, 0x336699)},
      // 5 bits a channel, each widened to 8 by repeating its top bits.
      {"16-bit 17x9", testing::UncompressedBmp(distinct17x9, 16), [&] {
         TBitmap read(17, 9);
         auto widen = [](std::uint8_t c) { return static_cast<std::uint8_t>((c & 0xF8) | (c >> 5)); };
         for (int y = 0; y < 9; ++y)
           for (int x = 0; x < 17; ++x) {
             const TColor c = distinct17x9.Pixel(x, y);
             read.SetPixel(x, y, RGBColour(widen(RedOf(c)), widen(GreenOf(c)), widen(BlueOf(c))));
           }
         return read;
       }()},
      // Nothing is drawn: the square stays white.
      {"empty file", {}, TBitmap(1, 1, clWhite)},
      {"pixel data cut short", Bytes(wholeBmp.begin(), wholeBmp.begin() + 2000), CutShort(whole, 2000)},
  };
  // The window takes empty and short files; the tool only with --allow-short.
  ConversionSettings windowLike;
  windowLike.allowShort = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = Input("floor.bmp", c.bytes);
    TileConverter converter(windowLike);
    converter.Convert(Planned(input, "bmp"));

    const testing::ExpectedTiles expected = TilesByDefinition(c.read, 32);
    EXPECT_EQ(testing::ReadWholeFile((folder_ / "floor_rf.bmp").string()), BmpOf(expected.rf));
    EXPECT_EQ(testing::ReadWholeFile((folder_ / "floor_lf.bmp").string()), BmpOf(expected.lf));
  }
}

// At larger sides the diamond has N/2 cells a side and each 2x2 cell lands
// by the same rule; everything else is the ground, right column and bottom
// row included.
TEST_F(TileConverterTest, LargerSidesFollowTheCellRuleForEveryPixel) {
  const TColor ground = 0x123456;
  for (const int side : {4, 48, 128}) {
    SCOPED_TRACE(side);
    const TBitmap picture = testing::DistinctColours(side, side);
    const std::string input = Input("big.bmp", testing::UncompressedBmp(picture, 24));
    ConversionSettings settings;
    settings.side = side;
    settings.ground = Ground{false, ground};
    TileConverter(settings).Convert(Planned(input, "bmp"));
    const TBitmap rf = ReadBmpFile(folder_ / "big_rf.bmp");
    const TBitmap lf = ReadBmpFile(folder_ / "big_lf.bmp");
    ASSERT_EQ(rf.Width(), 2 * side - 2);
    ASSERT_EQ(rf.Height(), side);
    ASSERT_EQ(lf.Width(), 2 * side - 2);

    const int cells = side / 2;
    TBitmap expectedRf(2 * side - 2, side, ground), expectedLf(2 * side - 2, side, ground);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const int c = x / 2, r = y / 2, dx = x % 2, dy = y % 2;
        expectedRf.SetPixel(2 * r + 2 * c + dx, cells - 1 + r - c + dy, picture.Pixel(x, y));
        expectedLf.SetPixel(side - 2 + 2 * c - 2 * r + dx, c + r + dy, picture.Pixel(x, y));
      }
    EXPECT_EQ(rf, expectedRf);
    EXPECT_EQ(lf, expectedLf);
    int inside = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < 2 * side - 2; ++x) {
        inside += InDiamond(x, y, side) ? 1 : 0;
        ASSERT_EQ(rf.Pixel(x, y) != ground, InDiamond(x, y, side)) << x << "," << y;
      }
    EXPECT_EQ(inside, side * side);
  }
}

// PNG tiles on a transparent ground, read back by an independent decoder:
// every pixel of the diamond is the texel the definition puts there,
// opaque, every other pixel is fully clear, and the imported square is
// opaque.
TEST_F(TileConverterTest, TransparentPngRoundTrip) {
  const TBitmap picture = testing::DistinctColours(40, 40);
  const std::string input = Input("grass.bmp", BmpOf(picture));
  ConversionSettings settings;
  settings.format = OutputFormat::Png;
  settings.ground = Ground{true, clWhite};
  settings.writeImported = true;
  TileConverter(settings).Convert(Planned(input, "png", true));

  const testing::ExpectedTiles expected = TilesByDefinition(picture, 32, clClear);
  const std::pair<const char*, const TBitmap*> outputs[] = {
      {"grass_rf.png", &expected.rf}, {"grass_lf.png", &expected.lf}, {"grass_imported.png", &expected.imported}};
  for (const auto& [name, want] : outputs) {
    SCOPED_TRACE(name);
    const DecodedPng png = testing::DecodeWholePng(testing::ReadWholeFile((folder_ / name).string()));
    EXPECT_EQ(png.colourType, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA);
    ExpectPngHolds(png, *want);
  }
  int clear = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 62; ++x) clear += AlphaOf(expected.rf.Pixel(x, y)) == 0 ? 1 : 0;
  EXPECT_EQ(clear, 62 * 32 - 32 * 32);
}

// Opaque PNG tiles hold the same pixels as the BMP tiles, ground included,
// with no alpha channel: both the definition's on that ground.
TEST_F(TileConverterTest, OpaquePngHoldsTheBmpTilesPixels) {
  const TBitmap picture = testing::DistinctColours(50, 30);
  const std::string bmpInput = Input("a.bmp", BmpOf(picture));
  ConversionSettings settings;
  settings.ground = Ground{false, 0x00FF00};
  TileConverter(settings).Convert(Planned(bmpInput, "bmp"));
  settings.format = OutputFormat::Png;
  TileConverter(settings).Convert(Planned(bmpInput, "png"));

  const testing::ExpectedTiles expected = TilesByDefinition(picture, 32, 0x00FF00);
  const DecodedPng png = testing::DecodeWholePng(testing::ReadWholeFile((folder_ / "a_rf.png").string()));
  EXPECT_EQ(png.colourType, SPNG_COLOR_TYPE_TRUECOLOR);
  ExpectPngHolds(png, expected.rf);
  EXPECT_EQ(testing::ReadWholeFile((folder_ / "a_rf.bmp").string()), BmpOf(expected.rf));
}

// Texels keep their transparency from either input: a BMP with an alpha
// mask and a PNG with alpha give the definition's tiles for the ground:
// each pixel with its own alpha on a clear ground (the imported square
// too), and laid over a colour otherwise.
TEST_F(TileConverterTest, TransparentTexelsKeepTheirTransparencyOrLieOnTheGround) {
  const TBitmap picture = testing::TranslucentColours(16, 16);
  const std::string inputs[] = {Input("alpha.bmp", testing::AlphaMaskBmp(picture)),
                                Input("alpha.png", testing::RgbaPngOf(picture))};
  struct Case {
    const char* name;
    OutputFormat format;
    Ground ground;
  };
  const Case cases[] = {
      {"PNG on a clear ground", OutputFormat::Png, Ground{true, clWhite}},
      {"PNG on a colour", OutputFormat::Png, Ground{false, 0x3A5F0B}},
      {"BMP on white", OutputFormat::Bmp, Ground{false, clWhite}},
  };
  for (const Case& c : cases) {
    ConversionSettings settings;
    settings.format = c.format;
    settings.ground = c.ground;
    settings.writeImported = true;
    const testing::ExpectedTiles expected =
        TilesByDefinition(picture, 32, c.ground.transparent ? clClear : c.ground.colour);
    const std::string extension = c.format == OutputFormat::Png ? "png" : "bmp";
    for (const std::string& input : inputs) {
      SCOPED_TRACE(std::string(c.name) + ", " + fs::path(input).filename().string());
      TileConverter(settings).Convert(Planned(input, extension, true));
      const std::string stem = fs::path(input).stem().string();
      const std::pair<std::string, const TBitmap*> outputs[] = {
          {stem + "_rf", &expected.rf}, {stem + "_lf", &expected.lf}, {stem + "_imported", &expected.imported}};
      for (const auto& [name, want] : outputs) {
        SCOPED_TRACE(name);
        const std::string path = (folder_ / (name + "." + extension)).string();
        if (c.format == OutputFormat::Bmp)
          EXPECT_EQ(testing::ReadWholeFile(path), BmpOf(*want));
        else
          ExpectPngHolds(testing::DecodeWholePng(testing::ReadWholeFile(path)), *want);
      }
    }
  }
}

// A PNG input, interlaced or not, converts exactly like the same picture
// stored as BMP: into the definition's tiles.
TEST_F(TileConverterTest, PngInputConvertsLikeTheSameBmp) {
  const TBitmap picture = testing::DistinctColours(45, 70);
  const testing::ExpectedTiles expected = TilesByDefinition(picture, 32);
  const std::string bmpInput = Input("b.bmp", BmpOf(picture));
  TileConverter converter(ConversionSettings{});
  converter.Convert(Planned(bmpInput, "bmp"));
  EXPECT_EQ(testing::ReadWholeFile((folder_ / "b_rf.bmp").string()), BmpOf(expected.rf));
  EXPECT_EQ(testing::ReadWholeFile((folder_ / "b_lf.bmp").string()), BmpOf(expected.lf));
  for (const bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced ? "interlaced" : "not interlaced");
    // Named .bmp on purpose: the format is told by the content, not the name.
    const std::string pngInput = Input("p.bmp", testing::PngOf(picture, interlaced));
    converter.Convert(Planned(pngInput, "bmp"));
    EXPECT_EQ(testing::ReadWholeFile((folder_ / "p_rf.bmp").string()), BmpOf(expected.rf));
    EXPECT_EQ(testing::ReadWholeFile((folder_ / "p_lf.bmp").string()), BmpOf(expected.lf));
  }
}

// A failed conversion leaves existing outputs exactly as they were and no
// temporary file behind.
TEST_F(TileConverterTest, FailureKeepsExistingOutputsAndLeavesNoTemporaryFiles) {
  const Bytes old{'o', 'l', 'd'};
  testing::WriteFile((folder_ / "tile_rf.bmp").string(), old);
  testing::WriteFile((folder_ / "tile_lf.bmp").string(), old);
  const std::string input = Input("tile.bmp", Bytes(20, 'x'));
  TileConverter converter(ConversionSettings{});
  EXPECT_THROW(converter.Convert(Planned(input, "bmp")), ImageError);
  EXPECT_EQ(testing::ReadWholeFile((folder_ / "tile_rf.bmp").string()), old);
  EXPECT_EQ(testing::ReadWholeFile((folder_ / "tile_lf.bmp").string()), old);
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"tile.bmp", "tile_lf.bmp", "tile_rf.bmp"}));
}

// An output that cannot take the file (here a folder in its place) fails
// with the window's message for the file, and nothing temporary remains.
TEST_F(TileConverterTest, UnwritableOutputFailsWithoutLeftovers) {
  const std::string input = Input("stone.bmp", testing::UncompressedBmp(TBitmap(32, 32, 0x808080), 24));
  fs::create_directory(folder_ / "stone_lf.bmp");
  TileConverter converter(ConversionSettings{});
  try {
    converter.Convert(Planned(input, "bmp"));
    FAIL() << "converted into a folder";
  } catch (const ImageError& error) {
    EXPECT_EQ(error.what(), messages::CannotCreateFile((folder_ / "stone_lf.bmp").string()));
  }
  EXPECT_TRUE(fs::is_directory(folder_ / "stone_lf.bmp"));
  for (const std::string& name : FolderContents()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(TileConverterTest, MissingOutputFolderIsCannotCreateFile) {
  const std::string input = Input("sand.bmp", testing::UncompressedBmp(TBitmap(2, 2), 24));
  const PlannedInput planned = Planned(input, "bmp", false, (folder_ / "gone").string());
  try {
    TileConverter(ConversionSettings{}).Convert(planned);
    FAIL() << "wrote into a missing folder";
  } catch (const ImageError& error) {
    EXPECT_EQ(error.what(), messages::CannotCreateFile((folder_ / "gone" / "sand_rf.bmp").string()));
  }
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"sand.bmp"});
}

}  // namespace
}  // namespace tessaro
