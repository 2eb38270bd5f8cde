#pragma once

#include "Bitmap.h"
#include "Colour.h"
#include "Rect.h"

namespace tessaro {

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

// Drawing operations on one bitmap. Every operation clips to the bitmap, so a
// rectangle partly or wholly outside it draws only what lies inside.
class TCanvas {
 public:
  explicit TCanvas(TBitmap& target) : target_(&target) {}

  TBrush Brush;

  // Fills the rectangle with the brush; right and bottom edges are exclusive.
  // A clear brush draws nothing.
  void FillRect(const TRect& rect);

  // Copies `sourceRect` of `source` into `destRect` of this canvas as a plain
  // source copy. Equal sizes give an exact pixel copy; unequal sizes are
  // scaled by nearest neighbour.
  void CopyRect(const TRect& destRect, const TBitmap& source, const TRect& sourceRect);

  // Draws the whole of `picture` scaled into `destRect` by nearest neighbour:
  // each destination pixel takes the colour of one source pixel. An empty
  // picture draws nothing.
  void StretchDraw(const TRect& destRect, const TBitmap& picture);

  TBitmap& Target() { return *target_; }

 private:
  void CopyUnscaled(const TRect& destRect, const TBitmap& source, const TRect& sourceRect);
  TBitmap* target_;
};

}  // namespace tessaro
