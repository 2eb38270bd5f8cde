#include "TImage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "BmpBuilder.h"

namespace tessaro {
namespace {

constexpr QRgb kFace = 0xFF123456;

// Renders the control onto a face-coloured target at the given pixel ratio,
// as a screen of that scale would show it.
QImage Rendered(TImage& image, qreal ratio) {
  QImage target((QSizeF(image.size()) * ratio).toSize(), QImage::Format_RGB32);
  target.setDevicePixelRatio(ratio);
  target.fill(kFace);
  image.render(&target, QPoint(), QRegion(), QWidget::RenderFlags());
  return target;
}

void DrawDistinctColours(TPicture& picture) {
  const TBitmap colours = testing::DistinctColours(picture.Width(), picture.Height());
  picture.Canvas().CopyRect(picture.ClientRect(), colours, picture.ClientRect());
}

TEST(TImageTest, PictureTakesTheControlsSizeAndDoesNotExistUntilDrawn) {
  TImage image;
  image.setGeometry(2, 2, 62, 32);
  EXPECT_EQ(image.Picture().Width(), 62);
  EXPECT_EQ(image.Picture().Height(), 32);
  EXPECT_FALSE(image.Picture().Exists());
}

TEST(TImageTest, ShowsNothingBeforeThePictureIsDrawn) {
  TImage image;
  image.resize(32, 32);
  image.Picture();  // sized, but never drawn
  const QImage shown = Rendered(image, 1.0);
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) ASSERT_EQ(shown.pixel(x, y), kFace) << x << "," << y;
}

TEST(TImageTest, FillsItsControlWithEachPicturePixelAsACrispBlockAtEveryScale) {
  const struct {
    qreal ratio;
    int block;  // the side of each pixel's block at a whole scale; 0 otherwise
  } cases[] = {{1.0, 1}, {2.0, 2}, {3.0, 3}, {1.5, 0}, {1.25, 0}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.ratio);
    TImage image;
    image.resize(62, 32);
    DrawDistinctColours(image.Picture());
    const TBitmap& expected = *image.Picture().Bitmap();
    const QImage shown = Rendered(image, row.ratio);
    ASSERT_EQ(shown.size(), QSize(qRound(62 * row.ratio), qRound(32 * row.ratio)));
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        // Nearest neighbour from the device pixel to the picture, no
        // blending: every device pixel of the control is one picture pixel.
        const int sourceX = row.block ? x / row.block : x * 62 / shown.width();
        const int sourceY = row.block ? y / row.block : y * 32 / shown.height();
        ASSERT_EQ(shown.pixel(x, y), 0xFF000000u | expected.Pixel(sourceX, sourceY)) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace tessaro
