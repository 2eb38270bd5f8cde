/*
 * Checks that a picture has no bitmap until Canvas() is first called, which creates it in white at
 * the constructor's size and the depth set by then, and that later calls leave it alone.
 */
#include "TPicture.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

int CountColour(const TBitmap& bitmap, TColor colour) {
  int count = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) count += bitmap.Pixel(x, y) == colour ? 1 : 0;
  return count;
}

TEST(TPictureTest, IsCreatedWhiteAtItsSizeOnFirstDrawingAccess) {
  TPicture picture(62, 32);
  picture.SetCreationDepth(PixelDepth::Bits32);
  EXPECT_FALSE(picture.Exists());
  EXPECT_EQ(picture.Bitmap(), nullptr);
  picture.Canvas();
  ASSERT_TRUE(picture.Exists());
  EXPECT_EQ(picture.Bitmap()->Width(), 62);
  EXPECT_EQ(picture.Bitmap()->Height(), 32);
  EXPECT_EQ(picture.Bitmap()->Depth(), PixelDepth::Bits32);
  EXPECT_EQ(CountColour(*picture.Bitmap(), clWhite), 62 * 32);
}

TEST(TPictureTest, KeepsItsDepthAndContentAfterCreation) {
  TPicture picture(2, 2);
  TCanvas canvas = picture.Canvas();
  canvas.Brush.Color = clBlack;
  canvas.FillRect(Rect(0, 0, 1, 1));
  // Comes after the first Canvas() call on purpose: the bitmap exists by now, so neither the new
  // depth nor another Canvas() call may replace it.
  picture.SetCreationDepth(PixelDepth::Bits16);
  picture.Canvas();
  EXPECT_EQ(picture.Bitmap()->Depth(), kDefaultDepth);
  EXPECT_EQ(picture.Bitmap()->Pixel(0, 0), clBlack);
}

}  // namespace
}  // namespace tessaro
