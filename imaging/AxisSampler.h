#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tessaro {

// Nearest-neighbour sampling along one axis: `sourceLength` pixels shrunk to
// at most `maxLength`. Shorter axes are kept whole (they are enlarged later by
// the stretch, with the same rule), longer ones keep every pixel whose index
// is floor(d * source / dest) for some destination d.
//
// A sampler can also keep an explicit list of source indices (the samples of
// several pieces of one picture side by side, each by the rule above).
class AxisSampler {
 public:
  AxisSampler(std::uint64_t sourceLength, std::uint64_t maxLength);
  // Keeps exactly `sources`, which must be strictly increasing and below
  // `sourceLength`.
  AxisSampler(std::uint64_t sourceLength, std::vector<std::uint64_t> sources);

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
  std::vector<std::uint64_t> sources_;  // when kept by list; empty otherwise
};

}  // namespace tessaro
