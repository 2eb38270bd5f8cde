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

TEST(TImageTest, ShowsEachPicturePixelOnOneDevicePixelAtTheTopLeftAtEveryScale) {
  for (const qreal ratio : {1.0, 2.0, 1.5}) {
    SCOPED_TRACE(ratio);
    TImage image;
    image.resize(62, 32);
    DrawDistinctColours(image.Picture());
    const TBitmap& expected = *image.Picture().Bitmap();
    const QImage shown = Rendered(image, ratio);
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        // Beyond the picture's own pixels the target keeps its face.
        const QRgb want = x < 62 && y < 32 ? (0xFF000000u | expected.Pixel(x, y)) : kFace;
        ASSERT_EQ(shown.pixel(x, y), want) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace tessaro
