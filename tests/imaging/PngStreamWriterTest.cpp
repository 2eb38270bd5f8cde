#include "PngStreamWriter.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "ErrorMessage.h"
#include "PngDecoding.h"
#include "PngEncodeFailure.h"
#include "PngWriter.h"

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

// A stream that takes `room` bytes and fails on the next, as a file does on
// a full disk.
class FillingBuffer : public std::streambuf {
 public:
  explicit FillingBuffer(std::size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type byte) override {
    if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
    if (room_ == 0) return traits_type::eof();
    --room_;
    return byte;
  }

 private:
  std::size_t room_;
};

void PaintGrey(int, std::span<std::uint8_t> rgba) { std::fill(rgba.begin(), rgba.end(), std::uint8_t{0x80}); }

// Each failure of the encoders is named by its cause: a failed stream is a
// write error, lack of memory is named so, and what the encoder refuses of
// what we give it is our own fault.
TEST(PngStreamWriter, EncoderFailuresAreNamedByTheirCause) {
  const struct {
    const char* name;
    std::function<void()> encode;
    std::string message;
  } cases[] = {
      {"a stream failed from the start",
       [] {
         std::ostringstream out;
         out.setstate(std::ios::badbit);
         WriteRgbaPng(out, 4, 4, PaintGrey);
       },
       "Stream write error"},
      {"a stream that fills up inside the image data",
       [] {
         FillingBuffer buffer(100);
         std::ostream out(&buffer);
         WriteRgbaPng(out, 64, 64, [](int y, std::span<std::uint8_t> rgba) {
           for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 131 + y * 71);
         });
       },
       "Stream write error"},
      {"a streamed picture of no columns", [] {
         std::ostringstream out;
         WriteRgbaPng(out, 0, 4, PaintGrey);
       },
       "internal error: the PNG encoder was given a picture of a size PNG cannot hold"},
      {"a picture of no pixels, in memory", [] { PngWriter::EncodeRgba(TBitmap()); },
       "internal error: the PNG encoder refused a picture it was given (error 5)"},
      {"no memory for the encoder", [] { ThrowPngEncodeFailure(SPNG_EMEM); }, "Out of memory"},
      {"no memory for the compressor", [] { ThrowPngEncodeFailure(SPNG_EZLIB_INIT); }, "Out of memory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.encode();
      ADD_FAILURE() << "encoded without error";
    } catch (const std::exception& error) {
      EXPECT_EQ(UserMessageOf(error), c.message);
    }
  }
}

}  // namespace
}  // namespace tessaro
