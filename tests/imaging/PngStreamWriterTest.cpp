#include "PngStreamWriter.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <sstream>
#include <vector>

#include "ImageError.h"
#include "Messages.h"
#include "PngDecoding.h"

namespace tessaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint8_t Sample(int x, int y, int channel) { return static_cast<std::uint8_t>(x * 7 + y * 31 + channel * 67); }

// Rows painted one at a time come back exactly, alpha included, whatever
// the shape of the picture and the effort.
TEST(PngStreamWriter, RowsComeBackExactly) {
  for (const PngEffort effort : {PngEffort::Smallest, PngEffort::Fastest})
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{37, 5}, std::pair{3, 300}}) {
    SCOPED_TRACE(::testing::Message() << width << "x" << height << (effort == PngEffort::Fastest ? ", fastest" : ""));
    std::ostringstream out;
    int painted = 0;
    WriteRgbaPng(out, width, height, [&](int y, std::span<std::uint8_t> rgba) {
      ASSERT_EQ(y, painted++);
      ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width) * 4);
      for (int x = 0; x < width; ++x)
        for (int channel = 0; channel < 4; ++channel) rgba[static_cast<std::size_t>(x * 4 + channel)] = Sample(x, y, channel);
    }, effort);
    EXPECT_EQ(painted, height);
    const std::string text = out.str();
    const Bytes file(text.begin(), text.end());
    const testing::DecodedPng png = testing::DecodeWholePng(file);
    const Bytes& rgba = png.rgba;
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width * height) * 4);
    EXPECT_EQ(png.colourType, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA);
    EXPECT_EQ(png.bitDepth, 8);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        for (int channel = 0; channel < 4; ++channel)
          ASSERT_EQ(rgba[static_cast<std::size_t>((y * width + x) * 4 + channel)], Sample(x, y, channel))
              << x << "," << y;
  }
}

TEST(PngStreamWriter, AFailingStreamIsAStreamWriteError) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  try {
    WriteRgbaPng(out, 4, 4, [](int, std::span<std::uint8_t>) {});
    FAIL() << "wrote into a failed stream";
  } catch (const ImageError& error) {
    EXPECT_STREQ(error.what(), messages::kStreamWriteError);
  }
}

}  // namespace
}  // namespace tessaro
