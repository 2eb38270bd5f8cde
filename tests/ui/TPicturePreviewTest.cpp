#include "TPicturePreview.h"

#include <gtest/gtest.h>

#include "BmpBuilder.h"
#include "PngFixture.h"
#include "UiTestSupport.h"

namespace tessaro {
namespace {

using testing::TempFolder;

TEST(TPicturePreviewTest, ShowsTheFileThroughTheReaderWithItsSize) {
  const TempFolder folder;
  const struct {
    int width, height;
    QString caption;
    QSize shown;
  } cases[] = {
      {64, 32, "(64x32)", {64, 32}},        // fits: shown whole, unscaled
      {512, 256, "(512x256)", {128, 64}},   // fitted, proportions kept
      {100, 400, "(100x400)", {32, 128}},
      {1000, 2, "(1000x2)", {128, 1}},      // a thin picture keeps one row
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.caption.toStdString());
    const TBitmap picture = testing::DistinctColours(row.width, row.height);
    TPicturePreview preview;
    preview.ShowFile(folder.Write("picture.bmp", testing::UncompressedBmp(picture, 24)));
    EXPECT_EQ(preview.Caption(), row.caption);
    const QImage shown = preview.Shown();
    ASSERT_EQ(shown.size(), row.shown);
    // Nearest neighbour: each shown pixel is one of the file's pixels.
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFFu,
                  picture.Pixel(x * row.width / shown.width(), y * row.height / shown.height()))
            << x << "," << y;
  }
}

TEST(TPicturePreviewTest, ShowsNoneForAnythingItCannotRead) {
  const TempFolder folder;
  const QString paths[] = {
      QString(),
      folder.Write("text.bmp", testing::Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', ' ', '!'}),
      folder.Write("short.bmp", testing::Bytes{'B', 'M', 1, 2}),
      folder.Write("empty.bmp", testing::Bytes{}),
      // The dialogs take BMP files only, as the import does.
      folder.Write("picture.png", testing::PngOf(testing::DistinctColours(4, 4))),
      folder.Path("missing.bmp"),
      folder.Path(""),  // the folder itself
  };
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    TPicturePreview preview;
    preview.ShowFile(folder.Write("good.bmp", testing::UncompressedBmp(testing::DistinctColours(4, 4), 24)));
    ASSERT_EQ(preview.Caption(), "(4x4)");
    preview.ShowFile(path);
    EXPECT_EQ(preview.Caption(), "(None)");
    EXPECT_TRUE(preview.Shown().isNull());
  }
}

}  // namespace
}  // namespace tessaro
