#pragma once

#include <optional>

#include "Bitmap.h"
#include "Canvas.h"

namespace tessaro {

// The picture held by one image control: nothing until the first drawing
// access, which creates it white at the control's size and at the depth the
// control was told to use. It is never resized or recreated afterwards.
class TPicture {
 public:
  TPicture(int width, int height) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The depth the picture takes when it is created; ignored once it exists.
  void SetCreationDepth(PixelDepth depth) { creationDepth_ = depth; }

  bool Exists() const { return bitmap_.has_value(); }

  // The picture, or nullptr before its first drawing access.
  const TBitmap* Bitmap() const { return bitmap_ ? &*bitmap_ : nullptr; }

  // Drawing access: creates the picture on first use.
  TCanvas Canvas();

  // The rectangle the control covers, (0,0)-(width,height).
  TRect ClientRect() const { return TRect{0, 0, width_, height_}; }

 private:
  int width_;
  int height_;
  PixelDepth creationDepth_ = kDefaultDepth;
  std::optional<TBitmap> bitmap_;
};

}  // namespace tessaro
