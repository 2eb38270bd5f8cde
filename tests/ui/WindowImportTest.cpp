/*
 * Checks the window's import from a file on disk to the pixels of its three pictures. Each test
 * writes its input into a scratch folder, imports it through a real form, and compares the
 * imported square and the tiles with a picture built in memory or with a second form's import. The
 * import's two callbacks are wired as the window needs them: one records the state of the Save
 * buttons, the other projects through the form's own method. Failure tests check that neither
 * pictures nor buttons changed.
 */
#include "WindowImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BmpBuilder.h"
#include "ImageError.h"
#include "PngFixture.h"
#include "Unit1.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// The three pictures of a main window, the window's own projection, and its
// Save buttons' state as the import leaves it.
struct Window {
  // Declared before the references below, which bind to pictures reached through the form and are
  // initialised in member order.
  TForm1 form;
  TPicture& imported = form.ImportedImage->Picture();
  TPicture& rf = form.RFImage->Picture();
  TPicture& lf = form.LFImage->Picture();
  bool saveButtonsEnabled = false;
  bool tilesExistedWhenEnabled = false;

  ImportOutcome Import(const std::string& path) {
    return ImportPicture(
        path, imported,
        [this] {
          saveButtonsEnabled = true;
          // Sampled inside the callback, as the tiles exist by the time Import returns and the
          // order could no longer be told.
          tilesExistedWhenEnabled = rf.Exists();
        },
        [this] { form.DrawImages(); });
  }
};

// googletest builds a new fixture for each test and runs TearDown even after a failed ASSERT, so
// tests share no files and a folder does not outlive its test.
class WindowImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::MakeTempFolder("tessaro-import");
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const testing::Bytes& bytes) {
    const std::string path = (folder_ / name).string();
    testing::WriteFile(path, bytes);
    return path;
  }

  // Turns the outcome into text, so a test compares one string whether or not the import threw.
  // Only ImageError is caught; another exception escapes and fails the test.
  std::string ImportError(Window& window, const std::string& path) {
    try {
      window.Import(path);
    } catch (const ImageError& error) {
      return error.what();
    }
    return "no error";
  }

  fs::path folder_;
};

TEST_F(WindowImportTest, ScalesByNearestNeighbourToThirtyTwoSquare) {
  // Covers an equal size, halving, doubling, a single pixel, and shapes that shrink along one axis
  // while growing along the other.
  const struct {
    int width, height;
  } sizes[] = {{32, 32}, {64, 64}, {16, 16}, {1, 1}, {100, 20}, {20, 100}};
  for (const auto size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const TBitmap picture = testing::DistinctColours(size.width, size.height);
    Window window;
    ASSERT_EQ(window.Import(Write("picture.bmp", testing::UncompressedBmp(picture, 24))), ImportOutcome::Imported);
    const TBitmap& imported = *window.imported.Bitmap();
    // Integer division picks the source pixel: for 100x20, square pixel (31, 31) comes from (3100
    // / 32, 620 / 32) = (96, 19), so indices stay inside the picture.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        ASSERT_EQ(imported.Pixel(x, y), picture.Pixel(x * size.width / 32, y * size.height / 32)) << x << "," << y;
  }
}

TEST_F(WindowImportTest, SixtyFourKeepsEverySecondRowAndColumnAndSixteenDoubles) {
  const TBitmap big = testing::DistinctColours(64, 64);
  const TBitmap small = testing::DistinctColours(16, 16);
  Window a, b;
  a.Import(Write("big.bmp", testing::UncompressedBmp(big, 24)));
  b.Import(Write("small.bmp", testing::UncompressedBmp(small, 24)));
  // At x = 5 the big picture is read at column 10 and the small one at column 2, so columns 4 and
  // 5 of the square share a source column.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(a.imported.Bitmap()->Pixel(x, y), big.Pixel(2 * x, 2 * y));
      EXPECT_EQ(b.imported.Bitmap()->Pixel(x, y), small.Pixel(x / 2, y / 2));
    }
}

TEST_F(WindowImportTest, SuccessEnablesSaveButtonsBeforeTheProjection) {
  Window window;
  window.Import(Write("one.bmp", testing::UncompressedBmp(TBitmap(1, 1, 0xAB1234), 24)));
  EXPECT_TRUE(window.saveButtonsEnabled);
  EXPECT_FALSE(window.tilesExistedWhenEnabled);
  ASSERT_TRUE(window.rf.Exists());
  ASSERT_TRUE(window.lf.Exists());
  // One source colour fills the whole square, and the projection copies each of its 32 x 32 texels
  // once, unscaled. So 1024 of the tile's 62 x 32 = 1984 pixels carry it and the other 960 are
  // ground.
  int coloured = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 62; ++x) coloured += window.lf.Bitmap()->Pixel(x, y) == 0xAB1234 ? 1 : 0;
  EXPECT_EQ(coloured, 1024);
}

TEST_F(WindowImportTest, MissingFileOrFolderChangesNothing) {
  Window window;
  EXPECT_EQ(window.Import((folder_ / "absent.bmp").string()), ImportOutcome::NoFile);
  // The folder does exist; it counts as no file because the import's check turns directories down.
  EXPECT_EQ(window.Import(folder_.string()), ImportOutcome::NoFile);
  EXPECT_FALSE(window.imported.Exists());
  EXPECT_FALSE(window.rf.Exists());
  EXPECT_FALSE(window.saveButtonsEnabled);
}

TEST_F(WindowImportTest, FailuresLeaveEverythingAsItWas) {
  // The text fails on its first bytes, which are not "BM". The second file has that signature but
  // ends inside the header, hence the different message.
  const std::string text = Write("text.bmp", testing::Bytes{'n', 'o', 't', ' ', 'a', ' ', 'b', 'i', 't', 'm', 'a', 'p', '.', '\n'});
  const std::string shortFile = Write("short.bmp", testing::Bytes{'B', 'M', 1, 2});

  Window first;
  EXPECT_EQ(ImportError(first, text), "Bitmap image is not valid");
  EXPECT_EQ(ImportError(first, shortFile), "Stream read error");
  EXPECT_FALSE(first.imported.Exists());
  EXPECT_FALSE(first.rf.Exists());
  EXPECT_FALSE(first.saveButtonsEnabled);

  Window later;
  later.Import(Write("good.bmp", testing::UncompressedBmp(testing::DistinctColours(32, 32), 24)));
  // Copies, not references: a reference would follow the window's bitmap and compare it with
  // itself.
  const TBitmap imported = *later.imported.Bitmap();
  const TBitmap rf = *later.rf.Bitmap();
  const TBitmap lf = *later.lf.Bitmap();
  EXPECT_EQ(ImportError(later, text), "Bitmap image is not valid");
  EXPECT_EQ(*later.imported.Bitmap(), imported);
  EXPECT_EQ(*later.rf.Bitmap(), rf);
  EXPECT_EQ(*later.lf.Bitmap(), lf);
}

// The window imports BMP files only, though the pipeline it shares with the
// tool reads PNG: a PNG file is refused like any other file that is not a
// bitmap, and changes nothing.
TEST_F(WindowImportTest, APngFileIsRefusedLikeAnyOtherNonBitmap) {
  // The name ends in .bmp, so the refusal can only come from the content.
  const std::string png = Write("picture.bmp", testing::PngOf(testing::DistinctColours(32, 32)));
  Window window;
  EXPECT_EQ(ImportError(window, png), "Bitmap image is not valid");
  EXPECT_FALSE(window.imported.Exists());
  EXPECT_FALSE(window.rf.Exists());
  EXPECT_FALSE(window.saveButtonsEnabled);
}

#ifndef _WIN32
// A pipe exists and is no directory, so it passes the import's first check and the loader has to
// refuse it. Opening a pipe to read normally waits for a writer, and here none comes, so a plain
// open would hang the test.
TEST_F(WindowImportTest, ANamedPipeIsRefusedInsteadOfBlocking) {
  const std::string pipe = (folder_ / "pipe.bmp").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Window window;
  EXPECT_EQ(ImportError(window, pipe), "Cannot open file " + pipe);
  EXPECT_FALSE(window.saveButtonsEnabled);
}
#endif

// A 0-byte file reads as an empty picture, and stretching that draws nothing. The import still
// counts as a success, so the buttons are enabled and the tiles are projected from a white square.
TEST_F(WindowImportTest, EmptyFileGivesWhitePicturesAndEnablesSaving) {
  Window window;
  EXPECT_EQ(window.Import(Write("empty.bmp", {})), ImportOutcome::Imported);
  EXPECT_TRUE(window.saveButtonsEnabled);
  EXPECT_EQ(*window.imported.Bitmap(), TBitmap(32, 32));
  EXPECT_EQ(*window.rf.Bitmap(), TBitmap(62, 32));
  EXPECT_EQ(*window.lf.Bitmap(), TBitmap(62, 32));
}

TEST_F(WindowImportTest, EmptyFileAfterAnImportKeepsThePicture) {
  Window window;
  window.Import(Write("a.bmp", testing::UncompressedBmp(testing::DistinctColours(32, 32), 24)));
  const TBitmap before = *window.imported.Bitmap();
  window.Import(Write("empty.bmp", {}));
  EXPECT_EQ(*window.imported.Bitmap(), before);
}

// The two pictures differ in size and shape, yet each is stretched over the whole square, so
// nothing of the first may remain.
TEST_F(WindowImportTest, ImportingAThenBEqualsImportingB) {
  const std::string a = Write("a.bmp", testing::UncompressedBmp(testing::DistinctColours(40, 30), 24));
  const std::string b = Write("b.bmp", testing::UncompressedBmp(TBitmap(5, 7, 0x445566), 24));
  Window twice, once;
  twice.Import(a);
  twice.Import(b);
  once.Import(b);
  EXPECT_EQ(*twice.imported.Bitmap(), *once.imported.Bitmap());
  EXPECT_EQ(*twice.rf.Bitmap(), *once.rf.Bitmap());
  EXPECT_EQ(*twice.lf.Bitmap(), *once.lf.Bitmap());
}

// The window shows a BMP's colours whatever its alpha mask says: a picture
// with clear and partly clear pixels imports as the same colours stored
// without alpha.
TEST_F(WindowImportTest, AnAlphaMaskIsIgnored) {
  const TBitmap translucent = testing::TranslucentColours(16, 16);
  TBitmap opaque(16, 16);
  // Keeps each pixel's colour and drops its alpha, giving the picture the window should show.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) opaque.SetPixel(x, y, OpaqueColour(translucent.Pixel(x, y)));
  Window withAlpha, without;
  ASSERT_EQ(withAlpha.Import(Write("alpha.bmp", testing::AlphaMaskBmp(translucent))), ImportOutcome::Imported);
  ASSERT_EQ(without.Import(Write("plain.bmp", testing::UncompressedBmp(opaque, 24))), ImportOutcome::Imported);
  EXPECT_EQ(*withAlpha.imported.Bitmap(), *without.imported.Bitmap());
  EXPECT_EQ(*withAlpha.rf.Bitmap(), *without.rf.Bitmap());
  EXPECT_EQ(*withAlpha.lf.Bitmap(), *without.lf.Bitmap());
}

TEST_F(WindowImportTest, RunLengthFileImportsLikeTheUncompressedOne) {
  std::vector<std::vector<std::uint8_t>> indices(40, std::vector<std::uint8_t>(50));
  TBitmap plain(50, 40);
  const std::vector<TColor> table{0x112233, 0x445566, 0x778899};
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x) {
      // Makes runs of 7 equal pixels that shift by one index every 3 rows, which gives the encoder
      // repeats to pack. At (10, 4) the index is (1 + 1) % 3 = 2, colour 0x778899.
      const auto index = static_cast<std::uint8_t>((x / 7 + y / 3) % 3);
      indices[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = index;
      plain.SetPixel(x, y, table[index]);
    }
  testing::BmpFields rle;
  rle.width = 50;
  rle.height = 40;
  rle.bitsPerPixel = 8;
  // In the BMP format compression 1 is run-length coding for 8-bit pixels, so it must go with
  // bitsPerPixel 8.
  rle.compression = 1;
  rle.coloursUsed = 3;
  rle.colourTable = table;
  rle.pixels = testing::EncodeRunLength(indices, false);
  Window compressed, uncompressed;
  compressed.Import(Write("rle.bmp", testing::BuildBmp(rle)));
  uncompressed.Import(Write("plain.bmp", testing::UncompressedBmp(plain, 8, table)));
  EXPECT_EQ(*compressed.imported.Bitmap(), *uncompressed.imported.Bitmap());
  EXPECT_EQ(*compressed.rf.Bitmap(), *uncompressed.rf.Bitmap());
}

// The depths are set before the import because the projection creates the tile bitmaps. They
// differ so that a depth taken from the other tile would show.
TEST_F(WindowImportTest, TilesTakeTheDepthSetBeforeTheirCreation) {
  Window window;
  window.rf.SetCreationDepth(PixelDepth::Bits32);
  window.lf.SetCreationDepth(PixelDepth::Bits16);
  window.Import(Write("a.bmp", testing::UncompressedBmp(TBitmap(2, 2, 0x102030), 24)));
  EXPECT_EQ(window.rf.Bitmap()->Depth(), PixelDepth::Bits32);
  EXPECT_EQ(window.lf.Bitmap()->Depth(), PixelDepth::Bits16);
}

}  // namespace
}  // namespace tessaro
