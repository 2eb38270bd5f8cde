#include "TPicture.h"

namespace tessaro {

TCanvas TPicture::Canvas() {
  if (!bitmap_) bitmap_.emplace(width_, height_, clWhite, creationDepth_);
  return TCanvas(*bitmap_);
}

}  // namespace tessaro
