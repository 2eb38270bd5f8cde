#include "PngStreamWriter.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <sstream>
#include <vector>

#include "ImageError.h"
#include "Messages.h"

namespace tessaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint8_t Sample(int x, int y, int channel) { return static_cast<std::uint8_t>(x * 7 + y * 31 + channel * 67); }

// The whole image decoded by libspng's one-call decoder as 8-bit RGBA, as
// any viewer would read it.
Bytes DecodeWhole(const std::string& file, spng_ihdr& header) {
  spng_ctx* context = spng_ctx_new(0);
  spng_set_png_buffer(context, file.data(), file.size());
  Bytes rgba;
  std::size_t size = 0;
  if (spng_get_ihdr(context, &header) == 0 && spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0) {
    rgba.resize(size);
    if (spng_decode_image(context, rgba.data(), size, SPNG_FMT_RGBA8, 0) != 0) rgba.clear();
  }
  spng_ctx_free(context);
  return rgba;
}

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
    spng_ihdr header{};
    const Bytes rgba = DecodeWhole(out.str(), header);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width * height) * 4);
    EXPECT_EQ(header.color_type, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA);
    EXPECT_EQ(header.bit_depth, 8);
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
