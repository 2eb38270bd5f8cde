#include "FloorPipeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "BmpBuilder.h"
#include "ImageError.h"
#include "InternalError.h"
#include "Messages.h"
#include "PngFixture.h"
#include "WindowLikeImport.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

class FloorPipelineTest : public ::testing::Test {
 protected:
  fs::path folder_ = testing::MakeTempFolder("tessaro-pipeline");
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (folder_ / name).string();
    testing::WriteFile(path, bytes);
    return path;
  }
};

// At the window's side on a white ground, the pipeline makes exactly the
// window's three pictures from the same picture, whether it is stored as BMP
// or PNG, read from a file or from memory.
TEST_F(FloorPipelineTest, MakesTheWindowsPicturesFromEitherFormatAndSource) {
  struct Case {
    const char* name;
    TBitmap picture;
  };
  const Case cases[] = {
      {"32x32", testing::DistinctColours(32, 32)},   {"64x64", testing::DistinctColours(64, 64)},
      {"100x20", testing::DistinctColours(100, 20)}, {"1x1", TBitmap(1, 1, 0x336699)},
      {"17x9", testing::DistinctColours(17, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bmp = Write("in.bmp", testing::UncompressedBmp(c.picture, 24));
    const testing::WindowPictures window = testing::ImportLikeTheWindow(bmp);

    const Bytes png = testing::PngOf(c.picture, true);
    MemorySource pngSource(png);
    const FloorTiles made[] = {MakeFloorTiles(bmp, FloorOptions{}), MakeFloorTiles(Write("in.png", png), FloorOptions{}),
                               MakeFloorTiles(pngSource, FloorOptions{})};
    for (const FloorTiles& tiles : made) {
      EXPECT_EQ(tiles.imported, window.imported);
      EXPECT_EQ(tiles.rf, window.rf);
      EXPECT_EQ(tiles.lf, window.lf);
    }
  }
}

// A 0-byte file leaves the square white and the tiles a white diamond on
// the ground; every other pixel of the tiles, right column and bottom row
// included, is the ground.
TEST_F(FloorPipelineTest, EmptyFileGivesAWhiteSquareOnTheGround) {
  const TColor ground = 0x204060;
  FloorOptions options;
  options.side = 8;
  options.ground = ground;
  const FloorTiles tiles = MakeFloorTiles(Write("empty.bmp", {}), options);
  EXPECT_EQ(tiles.imported, TBitmap(8, 8, clWhite));
  for (const TBitmap* tile : {&tiles.rf, &tiles.lf}) {
    ASSERT_EQ(tile->Width(), 14);
    ASSERT_EQ(tile->Height(), 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 14; ++x) ASSERT_EQ(tile->Pixel(x, y), InDiamond(x, y, 8) ? clWhite : ground) << x << "," << y;
  }
}

// Each pixel of `picture` as one colour of it shows: its colour laid over
// an opaque ground (each channel c * a + g * (1 - a), rounded to nearest),
// its colour alone, or its alpha as a grey.
TBitmap EachPixel(const TBitmap& picture, const std::function<TColor(TColor)>& shown) {
  TBitmap out(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) out.SetPixel(x, y, shown(picture.Pixel(x, y)));
  return out;
}

TColor OverGround(TColor colour, TColor ground) {
  const double a = AlphaOf(colour) / 255.0;
  auto channel = [a](unsigned c, unsigned g) { return static_cast<std::uint8_t>(std::lround(c * a + g * (1.0 - a))); };
  return RGBColour(channel(RedOf(colour), RedOf(ground)), channel(GreenOf(colour), GreenOf(ground)),
                   channel(BlueOf(colour), BlueOf(ground)));
}

// Read with their transparency, a BMP with an alpha mask and a PNG with
// alpha make the same tiles: every alpha from clear to opaque laid over a
// white or coloured ground, or kept pixel for pixel on a clear one, where
// everything outside the diamond is clear.
TEST_F(FloorPipelineTest, TransparencyIsLaidOverTheGroundOrKept) {
  const TBitmap picture = testing::TranslucentColours(16, 16);
  const Bytes files[] = {testing::AlphaMaskBmp(picture), testing::RgbaPngOf(picture)};
  for (const TColor ground : {clWhite, TColor{0x3A5F0B}, clClear}) {
    FloorOptions options;
    options.ground = ground;
    options.read.keepTransparency = true;
    FloorTiles expected;
    if (IsOpaque(ground)) {
      expected = MakeFloorTiles(EachPixel(picture, [ground](TColor c) { return OverGround(c, ground); }), options);
    } else {
      // The colours and the alphas, each projected as an opaque picture.
      const FloorTiles colours = MakeFloorTiles(EachPixel(picture, OpaqueColour), FloorOptions{});
      const FloorTiles alphas = MakeFloorTiles(
          EachPixel(picture, [](TColor c) { return RGBColour(AlphaOf(c), AlphaOf(c), AlphaOf(c)); }), FloorOptions{});
      auto combine = [](const TBitmap& colour, const TBitmap& alpha, bool clearOutside) {
        TBitmap out(colour.Width(), colour.Height());
        for (int y = 0; y < out.Height(); ++y)
          for (int x = 0; x < out.Width(); ++x)
            out.SetPixel(x, y, clearOutside && !InDiamond(x, y, kImportedSide)
                                   ? clClear
                                   : WithAlpha(colour.Pixel(x, y), RedOf(alpha.Pixel(x, y))));
        return out;
      };
      expected = FloorTiles{combine(colours.imported, alphas.imported, false), combine(colours.rf, alphas.rf, true),
                            combine(colours.lf, alphas.lf, true)};
    }
    for (const Bytes& file : files) {
      SCOPED_TRACE(std::string(file[0] == 'B' ? "BMP" : "PNG") + " on ground " + std::to_string(ground));
      MemorySource source(file);
      const FloorTiles tiles = MakeFloorTiles(source, options);
      EXPECT_EQ(tiles.imported, expected.imported);
      EXPECT_EQ(tiles.rf, expected.rf);
      EXPECT_EQ(tiles.lf, expected.lf);
    }
  }
}

TEST_F(FloorPipelineTest, RefusedInputsThrowTheReadersMessages) {
  const std::string missing = (folder_ / "missing.png").string();
  struct Case {
    const char* name;
    std::string path;
    PictureFormats formats;
    std::string message;
  };
  const Case cases[] = {
      {"missing", missing, PictureFormats::BmpOrPng, messages::CannotOpenFile(missing)},
      {"text", Write("text.bmp", Bytes(20, 'x')), PictureFormats::BmpOrPng, messages::kBitmapImageIsNotValid},
      {"PNG where only BMP is taken", Write("p.png", testing::PngOf(TBitmap(2, 2))), PictureFormats::BmpOnly,
       messages::kBitmapImageIsNotValid},
      {"broken PNG", Write("b.png", testing::PngFile({})), PictureFormats::BmpOrPng, messages::kStreamReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloorOptions options;
    options.formats = c.formats;
    try {
      MakeFloorTiles(c.path, options);
      ADD_FAILURE() << "made tiles";
    } catch (const ImageError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

// A side the front end should have refused is reported as the program's
// fault before the file is even opened (the path here does not exist).
TEST_F(FloorPipelineTest, ASideThatIsNotEvenIsAnInternalError) {
  for (const int side : {-2, 0, 1, 3, 33}) {
    SCOPED_TRACE(side);
    FloorOptions options;
    options.side = side;
    const std::string missing = (folder_ / "missing.bmp").string();
    const Bytes bmp = testing::UncompressedBmp(TBitmap(4, 4), 24);
    MemorySource source(bmp);
    const std::function<void()> calls[] = {[&] { MakeFloorTiles(missing, options); },
                                           [&] { MakeFloorTiles(source, options); },
                                           [&] { MakeFloorTiles(TBitmap(4, 4), options); }};
    for (const auto& call : calls) {
      try {
        call();
        ADD_FAILURE() << "made tiles";
      } catch (const InternalError& error) {
        EXPECT_STREQ(error.what(), "internal error: floor tiles need an even side of at least 2");
      }
    }
  }
}

}  // namespace
}  // namespace tessaro
