#include "NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "InternalError.h"
#include "TiledMessages.h"

namespace tessaro::tiled {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number's significant digits and the power of ten of the first, at the
// fewest digits that read back as it.
struct Shortest {
  std::string digits;
  int exponent = 0;
};

Shortest ShortestDigits(double value) {
  char text[40];
  for (int precision = 0;; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    if (std::strtod(text, nullptr) == value || precision == 16) break;
  }
  Shortest shortest;
  const char* at = text;
  for (; *at != 'e'; ++at)
    if (IsDigit(*at)) shortest.digits += *at;
  shortest.exponent = std::atoi(at + 1);
  return shortest;
}

std::string Scientific(const Shortest& shortest) {
  std::string text(1, shortest.digits.front());
  if (shortest.digits.size() > 1) text += "." + shortest.digits.substr(1);
  const int magnitude = shortest.exponent < 0 ? -shortest.exponent : shortest.exponent;
  return text + (shortest.exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

// A whole number is written with all its digits, exactly, as printf's
// "%.0f" writes it, not the shortest ones padded with zeros.
std::string Fixed(const Shortest& shortest, double magnitude) {
  const auto count = static_cast<int>(shortest.digits.size());
  if (shortest.exponent >= count - 1) {
    char text[320];
    std::snprintf(text, sizeof text, "%.0f", magnitude);
    return text;
  }
  if (shortest.exponent >= 0) {
    const auto point = static_cast<std::size_t>(shortest.exponent + 1);
    return shortest.digits.substr(0, point) + "." + shortest.digits.substr(point);
  }
  return "0." + std::string(static_cast<std::size_t>(-shortest.exponent - 1), '0') + shortest.digits;
}

}  // namespace

std::string NumberText(double value) {
  // -0 reads as 0 everywhere and is written so.
  if (value == 0) return "0";
  // Neither form has a text for them: the conversion refuses what would
  // become one.
  if (!std::isfinite(value)) throw InternalError(messages::kNumberNotFinite);
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
  return NumberTextByPrintf(value);
#else
  char digits[32];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  return std::string(digits, end);
#endif
}

std::from_chars_result RealFromChars(const char* first, const char* last, double& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
  return RealFromCharsByStrtod(first, last, value);
#else
  return std::from_chars(first, last, value);
#endif
}

// As std::to_chars without a format: the shorter of the fixed and the
// scientific form, the fixed one when they are as long.
std::string NumberTextByPrintf(double value) {
  if (value == 0) return "0";
  if (value != value) return "nan";
  const bool negative = value < 0;
  const double magnitude = negative ? -value : value;
  if (magnitude > 1.7976931348623157e308) return negative ? "-inf" : "inf";
  const Shortest shortest = ShortestDigits(magnitude);
  const std::string fixed = Fixed(shortest, magnitude);
  const std::string scientific = Scientific(shortest);
  return (negative ? "-" : "") + (scientific.size() < fixed.size() ? scientific : fixed);
}

// strtod takes more than from_chars does: leading whitespace, a plus sign,
// and hexadecimal digits after "0x", which from_chars reads as the number
// 0 followed by other text. Those are refused or cut short first.
std::from_chars_result RealFromCharsByStrtod(const char* first, const char* last, double& value) {
  const std::string_view text(first, static_cast<std::size_t>(last - first));
  const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
  const auto starts = [&](char c) { return text.size() > sign && (text[sign] | 0x20) == c; };
  if (text.size() == sign || !(IsDigit(text[sign]) || text[sign] == '.' || starts('i') || starts('n')))
    return {first, std::errc::invalid_argument};
  std::string copy(text);
  if (copy.size() > sign + 1 && copy[sign] == '0' && (copy[sign + 1] | 0x20) == 'x') copy.resize(sign + 1);
  errno = 0;
  char* stop = nullptr;
  const double read = std::strtod(copy.c_str(), &stop);
  if (stop == copy.c_str()) return {first, std::errc::invalid_argument};
  const char* end = first + (stop - copy.c_str());
  // Out of range as from_chars says it: too large, or too small to be
  // anything but 0; a number read as a subnormal one is read.
  if (errno == ERANGE && (read == 0 || read > 1.7976931348623157e308 || read < -1.7976931348623157e308))
    return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc()};
}

}  // namespace tessaro::tiled
