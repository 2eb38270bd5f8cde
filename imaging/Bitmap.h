#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Colour.h"

namespace tessaro {

// Bits per pixel a picture is written at. The window takes the display's
// depth; where no display applies the pictures are true colour at 24.
enum class PixelDepth : std::uint16_t { Bits16 = 16, Bits24 = 24, Bits32 = 32 };

inline constexpr PixelDepth kDefaultDepth = PixelDepth::Bits24;

// The depth a picture takes on a display of the given colour depth: the bits
// each pixel of such a display occupies. A true-colour display of 24 or 32
// bits stores 32 bits per pixel (X11 reports the first, Wayland the second,
// for the same screen), one of 15 or 16 bits stores 16; anything else (8 bits
// or fewer, unknown) falls back to 24.
PixelDepth DepthForDisplay(int displayDepth);

// A fixed-size true-colour raster. A default-constructed bitmap is empty
// (0x0), which is what a zero-byte file loads as. A negative size, or a pixel
// outside the bitmap, is the caller's fault: InternalError.
class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(int width, int height, TColor fill = clWhite, PixelDepth depth = kDefaultDepth);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  PixelDepth Depth() const { return depth_; }

  TColor Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
  void SetPixel(int x, int y, TColor colour) { pixels_[Index(x, y)] = colour; }

  // Pixels [left, right) of row y, for copies and fills a row at a time;
  // a span reaching outside the bitmap is the caller's fault.
  std::span<const TColor> Row(int y, int left, int right) const { return {&pixels_[Index(left, y)], Span(left, right)}; }
  std::span<TColor> Row(int y, int left, int right) { return {&pixels_[Index(left, y)], Span(left, right)}; }

  friend bool operator==(const TBitmap&, const TBitmap&) = default;

 private:
  // Inline: every pixel of every tile passes through it.
  std::size_t Index(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) ThrowOutside();
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  std::size_t Span(int left, int right) const {
    if (right <= left || right > width_) ThrowOutside();
    return static_cast<std::size_t>(right - left);
  }
  [[noreturn]] static void ThrowOutside();

  int width_ = 0;
  int height_ = 0;
  PixelDepth depth_ = kDefaultDepth;
  std::vector<TColor> pixels_;
};

}  // namespace tessaro
