#pragma once

#include <atomic>
#include <cstddef>

namespace tessaro {

// The room left in a tileset's atlas while its inputs are converted, any
// number at once.
class AtlasRoom {
 public:
  explicit AtlasRoom(std::size_t capacity) : capacity_(capacity) {}

  // Takes room for `tiles` tiles in one step, so that inputs taking room at
  // the same time never see each other's tiles counted before they are
  // kept: exactly the inputs that fit get room. Throws ImageError, saying
  // the tileset is full, for tiles that do not fit; they take none.
  void Take(std::size_t tiles);

  std::size_t Capacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  std::atomic<std::size_t> taken_{0};
};

}  // namespace tessaro
