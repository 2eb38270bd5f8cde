#include "TPicturePreview.h"

#include <gtest/gtest.h>

#include "BmpBuilder.h"
#include "PicturePane.h"
#include "PngFixture.h"
#include "UiTestSupport.h"

namespace tessaro {
namespace {

using testing::TempFolder;

TEST(TPicturePreviewTest, ShowsTheFileThroughTheReaderWithItsSizeAsLargeAsThePaneAllows) {
  const TempFolder folder;
  const struct {
    int width, height;
    QString caption;
    QSize shown;  // in a pane of 128 x 128
  } cases[] = {
      {64, 32, "(64x32)", {128, 64}},     // enlarged twice
      {48, 40, "(48x40)", {96, 80}},      // twice: three times would not fit
      {5, 3, "(5x3)", {125, 75}},         // 25 times
      {128, 128, "(128x128)", {128, 128}},
      {512, 256, "(512x256)", {128, 64}},  // reduced, proportions kept
      {100, 400, "(100x400)", {32, 128}},
      {1000, 2, "(1000x2)", {128, 1}},     // a thin picture keeps one row
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.caption.toStdString());
    const TBitmap picture = testing::DistinctColours(row.width, row.height);
    TPicturePreview preview;
    auto* pane = preview.findChild<PicturePane*>();
    ASSERT_NE(pane, nullptr);
    pane->setFixedSize(128 + 2 * pane->frameWidth(), 128 + 2 * pane->frameWidth());
    preview.ShowFile(folder.Write("picture.bmp", testing::UncompressedBmp(picture, 24)));
    EXPECT_EQ(preview.Caption(), row.caption);
    const QImage shown = preview.Shown();
    ASSERT_EQ(shown.size(), row.shown);
    // Nearest neighbour: each shown pixel is one of the file's pixels, in
    // whole blocks when enlarged.
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFFu,
                  picture.Pixel(x * row.width / shown.width(), y * row.height / shown.height()))
            << x << "," << y;
  }
}

TEST(TPicturePreviewTest, ThePaneEnlargesByWholeStepsAndReducesToFit) {
  const struct {
    QSize picture, area, shown;
  } cases[] = {
      {{48, 40}, {300, 200}, {240, 200}},  // five times: the height decides
      {{48, 40}, {95, 200}, {48, 40}},     // once: twice would be too wide
      {{1, 1}, {300, 200}, {200, 200}},
      {{62, 32}, {62, 32}, {62, 32}},
      {{300, 100}, {150, 150}, {150, 50}},  // reduced
      {{100, 300}, {150, 150}, {50, 150}},
      {{48, 40}, {0, 200}, {}},  // no room
      {{0, 0}, {300, 200}, {}},  // no picture
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2 in %3x%4")
                     .arg(row.picture.width())
                     .arg(row.picture.height())
                     .arg(row.area.width())
                     .arg(row.area.height())
                     .toStdString());
    EXPECT_EQ(PicturePane::DisplayedSize(row.picture, row.area), row.shown);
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
