#include "NumberText.h"

#include <charconv>

namespace tessaro::maps {

std::string NumberText(double value) {
  // -0 reads as 0 everywhere and is written so.
  if (value == 0) return "0";
  char digits[32];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  return std::string(digits, end);
}

}  // namespace tessaro::maps
