// The page's builds read and write numbers through printf and strtod where
// its standard library has no std::to_chars or std::from_chars for doubles;
// natively both are here, and the two ways must agree.
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace tessaro::tiled {
namespace {

std::string StandardText(double value) {
  char digits[32];
  return std::string(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

TEST(NumberTextTest, PrintfWritesWhatToCharsWrites) {
  const double table[] = {32, 0.5, 1e21, 1e-4, 1e-5, 123456.789, 0.1, 1.0 / 3, 2.0 / 3, 1e15, 1e16, 1e17, 123e20,
                          5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 9007199254740993.0, 0.000123,
                          -15.25, -1e100, 100, 1e22, 4.35, 0.3};
  for (const double value : table) {
    SCOPED_TRACE(StandardText(value));
    EXPECT_EQ(NumberTextByPrintf(value), StandardText(value));
  }
  // Random bit patterns cover every exponent.
  std::mt19937_64 bits(20261215);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t pattern = bits();
    double value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    if (value != value) continue;
    ASSERT_EQ(NumberTextByPrintf(value), StandardText(value)) << pattern;
  }
}

TEST(NumberTextTest, StrtodReadsWhatFromCharsReads) {
  const char* table[] = {"32",   "0.5",  "-1.25e3", "1e+21", ".5",  "5.",    "1e400", "-1e400", "1e-400", "+1",
                         " 1",   "",     "-",       "0x1p3", "-0x", "inf",   "-nan",  "1,2",    "12 3",  "1e",
                         "1e+", "abc",  "e5",      "0.1e-2x", "00012", "1.5.5", "-.5", "."};
  for (const char* text : table) {
    SCOPED_TRACE(text);
    const char* end = text + std::strlen(text);
    double standard = -7;
    double byStrtod = -7;
    const auto expected = std::from_chars(text, end, standard);
    const auto read = RealFromCharsByStrtod(text, end, byStrtod);
    EXPECT_EQ(read.ec, expected.ec);
    EXPECT_EQ(read.ptr - text, expected.ptr - text);
    if (expected.ec == std::errc() && standard == standard) {
      EXPECT_EQ(byStrtod, standard);
    }
  }
}

}  // namespace
}  // namespace tessaro::tiled
