#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace tessaro {

// Sizes computed from a file's header go through these, so that a header
// declaring 2^31 columns of 32 bits cannot wrap an offset or a byte count.

inline std::optional<std::uint64_t> CheckedMul(std::uint64_t a, std::uint64_t b) {
  if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a) return std::nullopt;
  return a * b;
}

inline std::optional<std::uint64_t> CheckedAdd(std::uint64_t a, std::uint64_t b) {
  if (b > std::numeric_limits<std::uint64_t>::max() - a) return std::nullopt;
  return a + b;
}

// a * b, or the largest value when the product does not fit: for byte counts
// that are only ever compared against a file's real size.
inline std::uint64_t SaturatingMul(std::uint64_t a, std::uint64_t b) {
  return CheckedMul(a, b).value_or(std::numeric_limits<std::uint64_t>::max());
}

}  // namespace tessaro
