#pragma once

#include <cstdint>
#include <functional>

namespace tessaro {

// The largest picture a read keeps, per axis. Longer axes are sampled down by
// nearest neighbour while the file is read, so memory never depends on the
// size the file declares.
struct SampleLimit {
  int maxWidth = 32;
  int maxHeight = 32;
};

// A picture's full size as its file declares it, before any sampling.
struct PictureSize {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
};

// Chooses the limit once the file's header has told the picture's full size
// (a preview keeps the picture's proportions this way).
using LimitForSize = std::function<SampleLimit(PictureSize)>;

}  // namespace tessaro
