#pragma once

#include <functional>

#include "AxisSampler.h"
#include "SampleLimit.h"

namespace tessaro {

// Which columns and rows of a picture a read keeps, chosen once the file's
// header has told the picture's full size. The readers decode only what it
// keeps, so memory follows the kept pixels, never the declared size.
struct PictureSampling {
  AxisSampler columns;
  AxisSampler rows;
};

using SamplingForSize = std::function<PictureSampling(PictureSize)>;

// The sampling of a limit: each axis shrunk to at most the limit.
inline SamplingForSize SamplingWithin(LimitForSize limitFor) {
  return [limitFor = std::move(limitFor)](PictureSize size) {
    const SampleLimit limit = limitFor(size);
    return PictureSampling{AxisSampler(size.width, static_cast<std::uint64_t>(limit.maxWidth < 1 ? 1 : limit.maxWidth)),
                           AxisSampler(size.height, static_cast<std::uint64_t>(limit.maxHeight < 1 ? 1 : limit.maxHeight))};
  };
}

}  // namespace tessaro
