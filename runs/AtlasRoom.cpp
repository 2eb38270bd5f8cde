/*
 * Reserves tiles from a shared capacity without a lock, retrying when another thread changes the
 * count.
 */
#include "AtlasRoom.h"

#include "ImageError.h"
#include "KitMessages.h"

namespace tessaro {

void AtlasRoom::Take(std::size_t tiles) {
  std::size_t used = taken_.load();
  do {
    // Subtracting avoids a sum that could wrap.
    if (tiles > capacity_ - used) throw ImageError(messages::TilesetFull(capacity_));
  } while (!taken_.compare_exchange_weak(used, used + tiles));
}

}  // namespace tessaro
