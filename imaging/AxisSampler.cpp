#include "AxisSampler.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

#include "ImagingMessages.h"
#include "InternalError.h"

namespace tessaro {

// Lengths are at most 2^32 and destination lengths at most a few thousand,
// so no product below can exceed 64 bits.
AxisSampler::AxisSampler(std::uint64_t sourceLength, std::uint64_t maxLength)
    : sourceLength_(sourceLength), destLength_(std::min(sourceLength, maxLength)) {}

AxisSampler::AxisSampler(std::uint64_t sourceLength, std::vector<std::uint64_t> sources)
    : sourceLength_(sourceLength), destLength_(sources.size()), sources_(std::move(sources)) {
  // The readers index rows and columns by these: one out of order or out of
  // the picture would read outside what they hold.
  const bool increasing = std::adjacent_find(sources_.begin(), sources_.end(), std::greater_equal<>()) == sources_.end();
  if (!increasing || (!sources_.empty() && sources_.back() >= sourceLength_))
    throw InternalError(messages::kSourcesOutOfOrder);
}

std::uint64_t AxisSampler::SourceOf(std::uint64_t dest) const {
  // An index, below the list's length, which fits size_t on 32-bit targets
  // (the page's WebAssembly) too.
  if (!sources_.empty()) return sources_[static_cast<std::size_t>(dest)];
  return dest * sourceLength_ / destLength_;
}

int AxisSampler::FirstDestFrom(std::uint64_t source) const {
  if (source >= sourceLength_) return DestLength();
  if (!sources_.empty())
    return static_cast<int>(std::lower_bound(sources_.begin(), sources_.end(), source) - sources_.begin());
  // The smallest d with d * sourceLength / destLength >= source.
  return static_cast<int>((source * destLength_ + sourceLength_ - 1) / sourceLength_);
}

std::optional<int> AxisSampler::DestOf(std::uint64_t source) const {
  if (source >= sourceLength_) return std::nullopt;
  const int dest = FirstDestFrom(source);
  if (dest >= DestLength() || SourceOf(static_cast<std::uint64_t>(dest)) != source) return std::nullopt;
  return dest;
}

}  // namespace tessaro
