#pragma once

#include <cstdint>
#include <optional>

namespace tessaro {

// Nearest-neighbour sampling along one axis: `sourceLength` pixels shrunk to
// at most `maxLength`. Shorter axes are kept whole (they are enlarged later by
// the stretch, with the same rule), longer ones keep every pixel whose index
// is floor(d * source / dest) for some destination d.
class AxisSampler {
 public:
  AxisSampler(std::uint64_t sourceLength, std::uint64_t maxLength);

  int DestLength() const { return static_cast<int>(destLength_); }
  std::uint64_t SourceOf(std::uint64_t dest) const;
  // The destination index that samples source index `source`, if any.
  std::optional<int> DestOf(std::uint64_t source) const;
  // The first destination index whose source index is `source` or later;
  // DestLength() when there is none.
  int FirstDestFrom(std::uint64_t source) const;

 private:
  std::uint64_t sourceLength_;
  std::uint64_t destLength_;
};

}  // namespace tessaro
