#include "AxisSampler.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "InternalError.h"

namespace tessaro {
namespace {

TEST(AxisSampler, KeepsShortAxesWhole) {
  const AxisSampler sampler(16, 32);
  EXPECT_EQ(sampler.DestLength(), 16);
  for (std::uint64_t i = 0; i < 16; ++i) {
    EXPECT_EQ(sampler.SourceOf(i), i);
    EXPECT_EQ(sampler.DestOf(i), static_cast<int>(i));
  }
}

TEST(AxisSampler, SourceOfAndDestOfAgreeForEveryShrink) {
  const std::uint64_t lengths[] = {33, 64, 100, 1000, 65535, 2147483647ull, 4294967295ull};
  for (const std::uint64_t length : lengths) {
    SCOPED_TRACE(length);
    const AxisSampler sampler(length, 32);
    ASSERT_EQ(sampler.DestLength(), 32);
    std::uint64_t previous = 0;
    for (int d = 0; d < 32; ++d) {
      const std::uint64_t source = sampler.SourceOf(static_cast<std::uint64_t>(d));
      ASSERT_LT(source, length);
      if (d > 0) {
        EXPECT_GT(source, previous);
      }
      EXPECT_EQ(sampler.DestOf(source), d);
      if (source + 1 < length && (d == 31 || sampler.SourceOf(static_cast<std::uint64_t>(d) + 1) != source + 1)) {
        EXPECT_FALSE(sampler.DestOf(source + 1).has_value());
      }
      previous = source;
    }
    EXPECT_FALSE(sampler.DestOf(length).has_value());
  }
}

TEST(AxisSampler, SixtyFourKeepsEverySecond) {
  const AxisSampler sampler(64, 32);
  for (int d = 0; d < 32; ++d) EXPECT_EQ(sampler.SourceOf(static_cast<std::uint64_t>(d)), 2u * static_cast<unsigned>(d));
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

// A listed sampler (two cells of a sheet side by side) finds each listed
// source and nothing between them; a list out of order or reaching past the
// picture is the program's fault, refused before any reader indexes by it.
TEST(AxisSampler, ListedSourcesAreFoundAndBadListsRefused) {
  const AxisSampler listed(20, {1, 3, 4, 11, 13, 14});
  ASSERT_EQ(listed.DestLength(), 6);
  const struct {
    std::uint64_t source;
    std::optional<int> dest;
    int firstFrom;
  } rows[] = {{0, std::nullopt, 0}, {1, 0, 0}, {2, std::nullopt, 1}, {4, 2, 2},
              {5, std::nullopt, 3}, {11, 3, 3}, {14, 5, 5},          {15, std::nullopt, 6}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.source);
    EXPECT_EQ(listed.DestOf(row.source), row.dest);
    EXPECT_EQ(listed.FirstDestFrom(row.source), row.firstFrom);
  }
  const std::vector<std::uint64_t> bad[] = {{3, 1}, {2, 2}, {5, 20}};
  for (const auto& sources : bad) EXPECT_THROW(AxisSampler(20, sources), InternalError);
}

}  // namespace
}  // namespace tessaro
