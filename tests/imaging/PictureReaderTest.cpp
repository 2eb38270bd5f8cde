#include "PictureReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BmpBuilder.h"
#include "BmpReader.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "PngFixture.h"
#include "ScratchFolder.h"

namespace tessaro {
namespace {

using testing::Bytes;

std::string Outcome(const Bytes& bytes, PictureFormats accepted, const TBitmap& expected) {
  MemorySource source(bytes);
  try {
    const TBitmap picture = ReadPicture(source, SampleLimit{32, 32}, accepted);
    return picture == expected ? "read" : "read a different picture";
  } catch (const ImageError& error) {
    return error.what();
  }
}

// The format is told by the first bytes alone, and PNG only where it is
// accepted: the window (BMP only) refuses a PNG as it refuses any file that
// is not a bitmap.
TEST(PictureReader, ChoosesTheReaderByTheFirstBytes) {
  const TBitmap picture = testing::DistinctColours(40, 20);
  // The bytes outlive the source, which only views them.
  const Bytes bmp = testing::UncompressedBmp(picture, 24);
  MemorySource bmpSource(bmp);
  const TBitmap sampled = ReadBmp(bmpSource, SampleLimit{32, 32});
  const Bytes png = testing::PngOf(picture);
  const Bytes signatureOnly(png.begin(), png.begin() + 8);
  struct Case {
    const char* name;
    Bytes bytes;
    PictureFormats accepted;
    TBitmap expected;
    std::string outcome;
  };
  const Case cases[] = {
      {"BMP where BMP is taken", testing::UncompressedBmp(picture, 24), PictureFormats::BmpOnly, sampled, "read"},
      {"BMP where both are taken", testing::UncompressedBmp(picture, 24), PictureFormats::BmpOrPng, sampled, "read"},
      {"PNG where both are taken", png, PictureFormats::BmpOrPng, sampled, "read"},
      {"PNG where only BMP is taken", png, PictureFormats::BmpOnly, {}, messages::kBitmapImageIsNotValid},
      {"0 bytes is an empty picture", {}, PictureFormats::BmpOrPng, TBitmap(), "read"},
      {"the signature and nothing else", signatureOnly, PictureFormats::BmpOrPng, {}, messages::kStreamReadError},
      {"a short file is a short BMP", Bytes{0x89, 'P', 'N'}, PictureFormats::BmpOrPng, {}, messages::kStreamReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Outcome(c.bytes, c.accepted, c.expected), c.outcome);
  }
}

class FittedPictureTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-fitted"};
  const std::filesystem::path folder_ = scratch_.Path();

  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (folder_ / name).string();
    testing::WriteFile(path, bytes);
    return path;
  }
};

// A preview gets the declared size and the picture fitted into its square
// with the proportions kept, each kept pixel one of the file's, in both
// formats.
TEST_F(FittedPictureTest, KeepsTheFullSizeAndFitsThePictureIntoTheSquare) {
  struct Case {
    int width, height;
    int fittedWidth, fittedHeight;
  };
  const Case cases[] = {
      {64, 32, 64, 32},     // fits: whole and unscaled
      {512, 256, 128, 64},  // fitted, proportions kept
      {100, 400, 32, 128},
      {1000, 2, 128, 1},  // a very thin picture keeps one row
  };
  for (const Case& c : cases)
    for (const bool png : {false, true}) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (png ? " PNG" : " BMP"));
      const TBitmap picture = testing::DistinctColours(c.width, c.height);
      const std::string path =
          Write("picture", png ? testing::PngOf(picture) : testing::UncompressedBmp(picture, 24));
      const FittedPicture fitted = LoadFittedPicture(path, 128, PictureFormats::BmpOrPng);
      EXPECT_EQ(fitted.size.width, static_cast<std::uint64_t>(c.width));
      EXPECT_EQ(fitted.size.height, static_cast<std::uint64_t>(c.height));
      ASSERT_EQ(fitted.picture.Width(), c.fittedWidth);
      ASSERT_EQ(fitted.picture.Height(), c.fittedHeight);
      for (int y = 0; y < c.fittedHeight; ++y)
        for (int x = 0; x < c.fittedWidth; ++x)
          ASSERT_EQ(fitted.picture.Pixel(x, y),
                    picture.Pixel(x * c.width / c.fittedWidth, y * c.height / c.fittedHeight))
              << x << "," << y;
    }
}

TEST_F(FittedPictureTest, RefusesWhatTheImportRefuses) {
  const std::string missing = (folder_ / "missing.bmp").string();
  struct Case {
    const char* name;
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {"missing", missing, messages::CannotOpenFile(missing)},
      {"not a bitmap", Write("text.bmp", Bytes(20, 'x')), messages::kBitmapImageIsNotValid},
      {"PNG where only BMP is taken", Write("p.bmp", testing::PngOf(TBitmap(2, 2))), messages::kBitmapImageIsNotValid},
      {"cut short", Write("short.bmp", Bytes{'B', 'M', 1, 2}), messages::kStreamReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      LoadFittedPicture(c.path, 128, PictureFormats::BmpOnly);
      ADD_FAILURE() << "read without error";
    } catch (const ImageError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace tessaro
