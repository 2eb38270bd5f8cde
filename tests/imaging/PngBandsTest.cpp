#include "PngBands.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ErrorMessage.h"
#include "PngDecoding.h"
#include "PngStreamWriter.h"

namespace tessaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Rows that change from row to row and pixel to pixel, with runs that
// repeat, so every filter has something to do.
std::uint8_t Sample(int x, int y, int channel) {
  return static_cast<std::uint8_t>((x / 3) * 7 + (y % 17) * 31 + channel * 67 + ((x * y) & 8));
}

void Paint(int y, std::span<std::uint8_t> rgba) {
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = Sample(static_cast<int>(i / 4), y, static_cast<int>(i % 4));
}

Bytes Written(int width, int height, PngEffort effort, const BandRunner& runner) {
  std::ostringstream out;
  WriteRgbaPng(out, width, height, Paint, effort, runner);
  const std::string text = out.str();
  return Bytes(text.begin(), text.end());
}

// Runs the jobs last first, as a runner whose threads finish in any order
// may.
void LastFirst(std::size_t count, const std::function<void(std::size_t)>& job) {
  for (std::size_t taken = count; taken-- > 0;) job(taken);
}

void OnThreads(std::size_t count, const std::function<void(std::size_t)>& job) {
  std::vector<std::jthread> threads;
  for (std::size_t taken = 0; taken < count; ++taken) threads.emplace_back([&job, taken] { job(taken); });
}

// The image data of a PNG, its IDAT chunks joined.
Bytes ImageData(const Bytes& file) {
  Bytes data;
  std::size_t at = 8;
  while (at + 12 <= file.size()) {
    const std::uint32_t length = static_cast<std::uint32_t>(file[at]) << 24 | static_cast<std::uint32_t>(file[at + 1]) << 16 |
                                 static_cast<std::uint32_t>(file[at + 2]) << 8 | file[at + 3];
    if (std::string(file.begin() + static_cast<std::ptrdiff_t>(at + 4), file.begin() + static_cast<std::ptrdiff_t>(at + 8)) == "IDAT")
      data.insert(data.end(), file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                  file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    at += 12 + length;
  }
  return data;
}

// A picture written in bands is the same file however its bands are run,
// and reads back exactly, with the checksum of its whole image data right
// (zlib's own inflate checks it), for one band, many bands, and rows wider
// than a band.
TEST(PngBands, TheSameFileHoweverTheBandsRunAndItReadsBackExactly) {
  const struct {
    int width, height;
  } shapes[] = {{1, 1}, {37, 5}, {64, 20000}, {300000, 3}, {5120, 300}};
  for (const PngEffort effort : {PngEffort::Smallest, PngEffort::Fastest})
    for (const auto& shape : shapes) {
      SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height << (effort == PngEffort::Fastest ? ", fastest" : ""));
      const Bytes inTurn = Written(shape.width, shape.height, effort, {});
      EXPECT_EQ(Written(shape.width, shape.height, effort, LastFirst), inTurn);
      EXPECT_EQ(Written(shape.width, shape.height, effort, OnThreads), inTurn);

      const Bytes data = ImageData(inTurn);
      const std::size_t stride = static_cast<std::size_t>(shape.width) * 4 + 1;
      Bytes inflated(stride * static_cast<std::size_t>(shape.height));
      uLongf length = static_cast<uLongf>(inflated.size());
      ASSERT_EQ(uncompress(inflated.data(), &length, data.data(), static_cast<uLong>(data.size())), Z_OK);
      EXPECT_EQ(length, inflated.size());

      const testing::DecodedPng png = testing::DecodeWholePng(inTurn);
      ASSERT_EQ(png.width, static_cast<std::uint32_t>(shape.width));
      ASSERT_EQ(png.height, static_cast<std::uint32_t>(shape.height));
      bool same = true;
      for (int y = 0; y < shape.height && same; ++y)
        for (int x = 0; x < shape.width && same; ++x)
          for (int channel = 0; channel < 4; ++channel) same = same && png.At(x, y)[channel] == Sample(x, y, channel);
      EXPECT_TRUE(same);
    }
}

// The rows as the fastest effort filters them, each against the one above
// ("up"), compressed whole by zlib at its fastest level.
Bytes CompressedWholeByZlib(int width, int height) {
  Bytes filtered;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
  std::vector<std::uint8_t> above(row.size(), 0);
  for (int y = 0; y < height; ++y) {
    Paint(y, row);
    filtered.push_back(2);
    for (std::size_t i = 0; i < row.size(); ++i) filtered.push_back(static_cast<std::uint8_t>(row[i] - above[i]));
    above = row;
  }
  uLongf whole = compressBound(static_cast<uLong>(filtered.size()));
  Bytes compressed(whole);
  EXPECT_EQ(compress2(compressed.data(), &whole, filtered.data(), static_cast<uLong>(filtered.size()), 1), Z_OK);
  compressed.resize(whole);
  return compressed;
}

// Priming each band with the end of the one before keeps a picture of many
// bands about as small as one compressed whole.
TEST(PngBands, BandsCostLittleInSize) {
  const int width = 5120;
  const int height = 400;
  const PngBands bands(width, height, PngEffort::Fastest);
  ASSERT_GT(bands.Count(), 5);
  const Bytes whole = CompressedWholeByZlib(width, height);
  const Bytes banded = ImageData(Written(width, height, PngEffort::Fastest, {}));
  EXPECT_LT(static_cast<double>(banded.size()), static_cast<double>(whole.size()) * 1.02);
}

// A picture of one band is compressed a piece at a time into exactly the
// bytes zlib makes of it in one call.
TEST(PngBands, OneBandIsWhatZlibMakesOfItInOneCall) {
  const int width = 2048;
  const int height = 60;  // one band, of many pieces
  ASSERT_EQ(PngBands(width, height, PngEffort::Fastest).Count(), 1);
  EXPECT_EQ(ImageData(Written(width, height, PngEffort::Fastest, {})), CompressedWholeByZlib(width, height));
}

// A band given rows of the wrong size, or added out of turn, is the
// program's fault, said so.
TEST(PngBands, BandsOutOfTurnAreRefused) {
  PngBands bands(64, 20000, PngEffort::Fastest);
  ASSERT_GT(bands.Count(), 2);
  const Bytes rows(static_cast<std::size_t>(bands.RowCount(1)) * 64 * 4);
  const Bytes context(static_cast<std::size_t>(bands.ContextRows(1)) * 64 * 4);
  EXPECT_THROW(bands.Compress(1, {}, rows), std::logic_error);
  EXPECT_THROW(bands.Compress(bands.Count(), context, rows), std::logic_error);
  EXPECT_NO_THROW(bands.Compress(1, context, rows));
  EXPECT_THROW(bands.CompressRun(1, context), std::logic_error);
  EXPECT_THROW(bands.CompressRun(-1, rows), std::logic_error);
}

}  // namespace
}  // namespace tessaro
