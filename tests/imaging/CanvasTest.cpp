#include "Canvas.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

int CountColour(const TBitmap& bitmap, TColor colour) {
  int count = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) count += bitmap.Pixel(x, y) == colour ? 1 : 0;
  return count;
}

TEST(Canvas, FillRectExcludesRightAndBottomEdges) {
  TBitmap bitmap(4, 4, clBlack);
  TCanvas canvas(bitmap);
  canvas.Brush.Color = clWhite;
  canvas.FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(CountColour(bitmap, clWhite), 4);
  EXPECT_EQ(bitmap.Pixel(1, 1), clWhite);
  EXPECT_EQ(bitmap.Pixel(2, 1), clBlack);
  EXPECT_EQ(bitmap.Pixel(1, 2), clBlack);
}

TEST(Canvas, FillRectClipsToTheBitmap) {
  TBitmap bitmap(3, 3, clBlack);
  TCanvas canvas(bitmap);
  canvas.Brush.Color = 0x123456;
  canvas.FillRect(Rect(-5, -5, 100, 2));
  EXPECT_EQ(CountColour(bitmap, 0x123456), 6);
}

TEST(Canvas, ClearBrushFillsNothing) {
  TBitmap bitmap(3, 3, clBlack);
  TCanvas canvas(bitmap);
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.FillRect(Rect(0, 0, 3, 3));
  EXPECT_EQ(CountColour(bitmap, clBlack), 9);
}

TEST(Canvas, CopyRectOfEqualSizeIsExact) {
  TBitmap source(4, 4, clBlack);
  source.SetPixel(2, 2, 0x010203);
  source.SetPixel(3, 3, 0x040506);
  TBitmap dest(5, 5);
  TCanvas(dest).CopyRect(Rect(1, 0, 3, 2), source, Rect(2, 2, 4, 4));
  EXPECT_EQ(dest.Pixel(1, 0), 0x010203u);
  EXPECT_EQ(dest.Pixel(2, 1), 0x040506u);
  EXPECT_EQ(dest.Pixel(2, 0), clBlack);
  EXPECT_EQ(CountColour(dest, clWhite), 21);
}

TEST(Canvas, StretchDrawDoublesAndHalvesByNearestNeighbour) {
  TBitmap small(2, 2);
  small.SetPixel(0, 0, 1);
  small.SetPixel(1, 0, 2);
  small.SetPixel(0, 1, 3);
  small.SetPixel(1, 1, 4);
  TBitmap big(4, 4, clBlack);
  TCanvas(big).StretchDraw(Rect(0, 0, 4, 4), small);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(big.Pixel(x, y), small.Pixel(x / 2, y / 2)) << x << "," << y;

  TBitmap halved(2, 2, clBlack);
  TCanvas(halved).StretchDraw(Rect(0, 0, 2, 2), big);
  EXPECT_EQ(halved, small);
}

TEST(Canvas, StretchDrawOfAnEmptyPictureDrawsNothing) {
  TBitmap bitmap(2, 2, clBlack);
  TCanvas(bitmap).StretchDraw(Rect(0, 0, 2, 2), TBitmap());
  EXPECT_EQ(CountColour(bitmap, clBlack), 4);
}

TEST(PixelDepth, DisplayDepthsMapToTheBitsEachDisplayPixelOccupies) {
  const struct {
    int display;
    PixelDepth written;
  } cases[] = {
      {32, PixelDepth::Bits32}, {24, PixelDepth::Bits32},  // true colour, as Wayland and X11 report it
      {16, PixelDepth::Bits16}, {15, PixelDepth::Bits16},  // high colour, 5-6-5 and 5-5-5
      {8, PixelDepth::Bits24},  {4, PixelDepth::Bits24},  {1, PixelDepth::Bits24},
      {0, PixelDepth::Bits24},  {-1, PixelDepth::Bits24}, {48, PixelDepth::Bits24},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.display);
    EXPECT_EQ(DepthForDisplay(row.display), row.written);
  }
}

}  // namespace
}  // namespace tessaro
