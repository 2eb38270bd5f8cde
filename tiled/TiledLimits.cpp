#include "TiledLimits.h"

#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "TiledMessages.h"

namespace tessaro::tiled {

std::size_t CellBudget::Take(int width, int height) {
  // The readers refuse negative sides and sides beyond kMaxMapSide, so the
  // product fits 64 bits.
  if (width < 0 || height < 0) throw InternalError(messages::kNegativePictureSize);
  const std::uint64_t cells = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  if (cells > left_) throw ImageError(messages::MapTooLarge(kMaxMapCells));
  left_ -= cells;
  return static_cast<std::size_t>(cells);
}

}  // namespace tessaro::tiled
