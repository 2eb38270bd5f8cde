#include "FloorPipeline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "BmpBuilder.h"
#include "ExpectedTiles.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "PngFixture.h"
#include "ScratchFolder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

class FloorPipelineTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-pipeline"};
  const fs::path folder_ = scratch_.Path();

  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (folder_ / name).string();
    testing::WriteFile(path, bytes);
    return path;
  }
};

// At the window's side on a white ground, the pipeline makes exactly the
// window's three pictures, those of the definition (see ExpectedTiles.h),
// from the same picture, whether it is stored as BMP or PNG, read from a
// file or from memory.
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
    const testing::ExpectedTiles window = testing::TilesByDefinition(c.picture, kImportedSide);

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
    const testing::ExpectedTiles expected = testing::TilesByDefinition(picture, kImportedSide, ground);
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
