#include "Canvas.h"

#include <algorithm>
#include <cstdint>

namespace tessaro {
namespace {

TRect ClipTo(const TRect& rect, const TBitmap& bitmap) {
  return TRect{std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, bitmap.Width()),
               std::min(rect.Bottom, bitmap.Height())};
}

// Nearest-neighbour source coordinate of destination offset `offset` when
// `sourceLength` pixels are spread over `destLength` pixels. 64-bit so that no
// product of two coordinates can overflow.
int NearestSource(std::int64_t offset, std::int64_t sourceLength, std::int64_t destLength) {
  return static_cast<int>(offset * sourceLength / destLength);
}

}  // namespace

void TCanvas::FillRect(const TRect& rect) {
  if (Brush.Style == TBrushStyle::bsClear) return;
  const TRect clip = ClipTo(rect, *target_);
  if (clip.IsEmpty()) return;
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    const std::span<TColor> row = target_->Row(y, clip.Left, clip.Right);
    std::fill(row.begin(), row.end(), Brush.Color);
  }
}

void TCanvas::CopyRect(const TRect& destRect, const TBitmap& source, const TRect& sourceRect) {
  if (destRect.IsEmpty() || sourceRect.IsEmpty()) return;
  // A copy within one picture keeps the pixel-by-pixel order below, which
  // overlapping rectangles depend on.
  if (destRect.Width() == sourceRect.Width() && destRect.Height() == sourceRect.Height() && &source != target_)
    return CopyUnscaled(destRect, source, sourceRect);
  const TRect clip = ClipTo(destRect, *target_);
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    const int sy = sourceRect.Top + NearestSource(y - destRect.Top, sourceRect.Height(), destRect.Height());
    if (sy < 0 || sy >= source.Height()) continue;
    for (int x = clip.Left; x < clip.Right; ++x) {
      const int sx = sourceRect.Left + NearestSource(x - destRect.Left, sourceRect.Width(), destRect.Width());
      if (sx < 0 || sx >= source.Width()) continue;
      target_->SetPixel(x, y, source.Pixel(sx, sy));
    }
  }
}

// Pixel for pixel, a row at a time: the part of the rectangle that lies in
// both pictures.
void TCanvas::CopyUnscaled(const TRect& destRect, const TBitmap& source, const TRect& sourceRect) {
  const int dx = sourceRect.Left - destRect.Left;
  const int dy = sourceRect.Top - destRect.Top;
  const int left = std::max({destRect.Left, 0, -dx});
  const int top = std::max({destRect.Top, 0, -dy});
  const int right = std::min({destRect.Right, target_->Width(), source.Width() - dx});
  const int bottom = std::min({destRect.Bottom, target_->Height(), source.Height() - dy});
  if (right <= left || bottom <= top) return;
  for (int y = top; y < bottom; ++y) {
    const std::span<const TColor> from = source.Row(y + dy, left + dx, right + dx);
    std::copy(from.begin(), from.end(), target_->Row(y, left, right).begin());
  }
}

void TCanvas::StretchDraw(const TRect& destRect, const TBitmap& picture) {
  if (picture.Empty()) return;
  CopyRect(destRect, picture, TRect{0, 0, picture.Width(), picture.Height()});
}

}  // namespace tessaro
