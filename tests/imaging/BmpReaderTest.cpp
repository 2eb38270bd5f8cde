/*
 * Feeds BMP files built in memory to ReadBmp and compares the picture, or the error text, with an
 * expectation worked out separately. The usual path is a BmpFields filled by hand or a ready-made
 * builder from the testing namespace, then Bytes, then Read or ReadError, then a TBitmap or a
 * message to compare. The pictures made at the top serve as both the source of the file and the
 * expected result, so a case that loses information, such as 16 bits, has to adjust its
 * expectation first. The tests go from layouts that load, through bit fields, alpha and run
 * lengths, to broken and cut files, and end with sampling and a file that can't be opened.
 */
#include "BmpReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "BmpBuilder.h"
#include "ImageError.h"

namespace tessaro {
namespace {

using testing::BmpFields;
using testing::Bytes;

// The default limit of 64 by 64 is larger than the pictures read with it, so they come back whole;
// tests about sampling pass a smaller limit of their own.
TBitmap Read(const Bytes& bytes, SampleLimit limit = {64, 64}) {
  MemorySource source(bytes);
  return ReadBmp(source, limit);
}

// Gives the message of the ImageError a reading throws, or "no error" when it loads. Another
// exception type is not caught here, so it fails the calling test instead of passing for a
// message.
std::string ReadError(const Bytes& bytes) {
  try {
    Read(bytes);
  } catch (const ImageError& error) {
    return error.what();
  }
  return "no error";
}

// A small picture with few colours, so every indexed depth can hold it.
TBitmap FourColourPicture(int width, int height) {
  // The colour index is (x + 2y) % 4, so row 0 starts with colours[0] and row 1 with colours[2]. A
  // pixel differs from its neighbours across and down, which makes a shift by one pixel or one row
  // visible.
  const TColor colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x102030};
  TBitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colours[(x + 2 * y) % 4]);
  return picture;
}

TBitmap TwoColourPicture(int width, int height) {
  TBitmap picture(width, height, clBlack);
  // White falls where (3x + y) % 5 is 0 or 1: in row 0 at x = 0, 2, 5, 7 and so on. The pattern
  // repeats every 5 pixels, out of step with the 8 pixels in a byte, so bits taken in the wrong
  // order show up.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((x * 3 + y) % 5 < 2) picture.SetPixel(x, y, clWhite);
  return picture;
}

// What is left of a picture once it has been stored with 5 bits a channel: the expected result for
// the 16-bit files.
TBitmap QuantisedTo555(const TBitmap& picture) {
  TBitmap out = picture;
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      const TColor c = out.Pixel(x, y);
      // Keeps the upper five bits and repeats the top three of them below, so the full range is
      // still reached: 0xFF stays 0xFF, 0x80 becomes 0x84 and 0x07 becomes 0.
      auto q = [](std::uint8_t v) { return static_cast<std::uint8_t>((v & 0xF8) | (v >> 5)); };
      out.SetPixel(x, y, RGBColour(q(RedOf(c)), q(GreenOf(c)), q(BlueOf(c))));
    }
  return out;
}

// One row of the layout table. Both members are functions, run only when the loop reaches the
// case, and their lambdas capture the test's local pictures by reference, so a case must not
// outlive the test body.
struct LayoutCase {
  const char* name;
  std::function<Bytes()> make;
  std::function<TBitmap()> expected;
};

TEST(BmpReader, ReadsEveryStoredLayout) {
  // The widths leave rows that don't fill whole units: 7 pixels at 4 bits take three and a half
  // bytes, 13 pixels at 1 bit end inside the second byte, and 9 pixels at 24 bits take 27 bytes
  // and need one of padding.
  const TBitmap four = FourColourPicture(7, 5);
  const TBitmap two = TwoColourPicture(13, 3);
  const TBitmap distinct = testing::DistinctColours(9, 6);
  const auto fourTable = testing::ColourTableOf(four);
  const std::vector<TColor> twoTable{clBlack, clWhite};
  // 260 pixels through 252 colours: the table's last entries are used too.
  const TBitmap sweep = testing::TableSweep(252, 20, 13);
  const auto sweepTable = testing::ColourTableOf(sweep);

  const LayoutCase cases[] = {
      {"1-bit", [&] { return testing::UncompressedBmp(two, 1, twoTable); }, [&] { return two; }},
      {"4-bit", [&] { return testing::UncompressedBmp(four, 4, fourTable); }, [&] { return four; }},
      {"8-bit", [&] { return testing::UncompressedBmp(four, 8, fourTable); }, [&] { return four; }},
      {"24-bit", [&] { return testing::UncompressedBmp(distinct, 24); }, [&] { return distinct; }},
      {"32-bit", [&] { return testing::UncompressedBmp(distinct, 32); }, [&] { return distinct; }},
      {"16-bit 5-5-5", [&] { return testing::UncompressedBmp(distinct, 16); },
       [&] { return QuantisedTo555(distinct); }},
      {"24-bit top-down", [&] { return testing::UncompressedBmp(distinct, 24, {}, true); }, [&] { return distinct; }},
      {"8-bit top-down", [&] { return testing::UncompressedBmp(four, 8, fourTable, true); }, [&] { return four; }},
      {"core header 8-bit",
       [&] {
         // A 12-byte header has no field for a colour count, so the table is filled up to the 256
         // entries that 8 bits allow. The pixels are still encoded against the short table, so the
         // added black entries go unused.
         BmpFields f;
         f.headerSize = 12;
         f.width = four.Width();
         f.height = four.Height();
         f.bitsPerPixel = 8;
         f.colourTable = fourTable;
         f.colourTable.resize(256, clBlack);
         f.pixels = testing::EncodeRows(four, 8, fourTable);
         return testing::BuildBmp(f);
       },
       [&] { return four; }},
      // The table ends where the pixel offset says, not after the 256
      // entries the depth allows: four entries more would take the first
      // pixels for colours and shift every row.
      {"core header 8-bit, 252 colours", [&] { return testing::ShortTableBmp(sweep, sweepTable); },
       [&] { return sweep; }},
      {"40-byte header 8-bit, 252 colours and no colour count",
       [&] { return testing::ShortTableBmp(sweep, sweepTable, 40); }, [&] { return sweep; }},
      {"core header 8-bit, 252 colours and a gap of part of an entry",
       [&] {
         BmpFields f;
         f.headerSize = 12;
         f.width = sweep.Width();
         f.height = sweep.Height();
         f.bitsPerPixel = 8;
         f.colourTable = sweepTable;
         // Colour entries after a 12-byte header take three bytes. The 252 entries and the gap
         // make 758 bytes, which hold 252 whole entries and two bytes over; those two must be
         // stepped over, not read as part of another colour.
         f.gap = Bytes(2, 0xEE);
         f.pixels = testing::EncodeRows(sweep, 8, sweepTable);
         return testing::BuildBmp(f);
       },
       [&] { return sweep; }},
      {"pixel offset 0: the whole table, the pixels right after it",
       [&] {
         BmpFields f;
         f.width = four.Width();
         f.height = four.Height();
         f.bitsPerPixel = 8;
         f.colourTable = fourTable;
         f.colourTable.resize(256, clBlack);
         // Without an offset nothing in the file header bounds the table, so its length has to
         // follow from the depth. That is why the table is filled to 256 entries here.
         f.dataOffset = 0;
         f.pixels = testing::EncodeRows(four, 8, fourTable);
         return testing::BuildBmp(f);
       },
       [&] { return four; }},
      {"core header 24-bit", [&] { return testing::UncompressedBmp(distinct, 24, {}, false, 12); },
       [&] { return distinct; }},
      {"108-byte header", [&] { return testing::UncompressedBmp(distinct, 24, {}, false, 108); },
       [&] { return distinct; }},
      {"124-byte header", [&] { return testing::UncompressedBmp(distinct, 32, {}, false, 124); },
       [&] { return distinct; }},
      {"colour count smaller than the depth allows",
       [&] {
         BmpFields f;
         f.width = four.Width();
         f.height = four.Height();
         f.bitsPerPixel = 8;
         // The table has just these four entries and the pixels follow at once. Taking 256 entries
         // because the depth is 8 would swallow the pixel data.
         f.coloursUsed = 4;
         f.colourTable = fourTable;
         f.pixels = testing::EncodeRows(four, 8, fourTable);
         return testing::BuildBmp(f);
       },
       [&] { return four; }},
      {"colour table at 24 bits is skipped",
       [&] {
         BmpFields f;
         f.width = distinct.Width();
         f.height = distinct.Height();
         // Pixels of 24 bits hold their colours themselves, so these entries colour nothing. They
         // still take up room between header and pixels, and reading pixels right after the header
         // would shift the picture.
         f.coloursUsed = 3;
         f.colourTable = {1, 2, 3};
         f.pixels = testing::EncodeRows(distinct, 24);
         return testing::BuildBmp(f);
       },
       [&] { return distinct; }},
      {"gap before the pixel data, pointed to by the file header",
       [&] {
         BmpFields f;
         f.width = distinct.Width();
         f.height = distinct.Height();
         // Ten bytes are no multiple of a 3-byte pixel, so a reader that ignored the offset would
         // show 0xEE greys and mix up the channels as well.
         f.gap = Bytes(10, 0xEE);
         f.pixels = testing::EncodeRows(distinct, 24);
         return testing::BuildBmp(f);
       },
       [&] { return distinct; }},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, since the comparison below is the same line for every
    // layout.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.make()), c.expected());
  }
}

// 16 and 32 bits with bit-field compression: masks after a 40-byte header and
// inside the longer headers.
TEST(BmpReader, ReadsBitFields) {
  // Five pixels at 16 bits take 10 bytes, so these rows also need padding; at 32 bits the 20 bytes
  // come out even.
  const TBitmap distinct = testing::DistinctColours(5, 4);
  struct Case {
    const char* name;
    std::uint32_t headerSize;
    std::uint16_t bits;
    std::array<std::uint32_t, 3> masks;
  };
  // The shifted masks leave the lowest byte of each pixel unused, so a reader that assumed the
  // usual blue, green, red byte order instead of following the masks would fail that case.
  const Case cases[] = {
      {"32-bit masks after a 40-byte header", 40, 32, {0x00FF0000, 0x0000FF00, 0x000000FF}},
      {"32-bit masks inside a 56-byte header", 56, 32, {0x00FF0000, 0x0000FF00, 0x000000FF}},
      {"32-bit masks inside a 124-byte header, shifted", 124, 32, {0xFF000000, 0x00FF0000, 0x0000FF00}},
      {"16-bit 5-6-5 masks after a 40-byte header", 40, 16, {0xF800, 0x07E0, 0x001F}},
      {"16-bit 5-6-5 masks inside a 52-byte header", 52, 16, {0xF800, 0x07E0, 0x001F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpFields f;
    f.headerSize = c.headerSize;
    f.width = distinct.Width();
    f.height = distinct.Height();
    f.bitsPerPixel = c.bits;
    f.compression = 3;
    // A 40-byte header has no room for masks, so they come as separate values between header and
    // pixels. The longer headers hold them as fields of their own; only the first three are set
    // here.
    if (c.headerSize == 40) {
      f.masksAfterHeader.assign(c.masks.begin(), c.masks.end());
    } else {
      std::copy(c.masks.begin(), c.masks.end(), f.headerMasks.begin());
    }
    const int bytesPerPixel = c.bits / 8;
    // Rows are rounded up to a multiple of four bytes: 5 pixels of 2 bytes give 10, and (10 + 3) /
    // 4 * 4 is 12.
    const std::size_t stride = (static_cast<std::size_t>(f.width) * bytesPerPixel + 3) / 4 * 4;
    TBitmap expected(distinct.Width(), distinct.Height());
    for (int i = 0; i < distinct.Height(); ++i) {
      // The height is positive, so the bottom row is stored first: i = 0 writes row 3 of the 4.
      const int y = distinct.Height() - 1 - i;
      Bytes row(stride, 0);
      for (int x = 0; x < distinct.Width(); ++x) {
        const TColor colour = distinct.Pixel(x, y);
        std::uint32_t value = 0;
        std::array<std::uint8_t, 3> channels{RedOf(colour), GreenOf(colour), BlueOf(colour)};
        std::array<std::uint8_t, 3> decoded{};
        // Packs one channel into its mask and works out what should come back. With the 5-bit red
        // mask, 0x80 becomes the field 16, and decoding gives 16 << 3 | 16 >> 2 = 0x84; with the
        // 6-bit green mask it becomes 32 and then 0x82. This holds for masks of 4 to 8 bits; with
        // fewer, the unsigned 2 * bits - 8 would wrap round to a huge shift.
        for (std::size_t k = 0; k < 3; ++k) {
          const unsigned shift = static_cast<unsigned>(std::countr_zero(c.masks[k]));
          const unsigned bits = static_cast<unsigned>(std::popcount(c.masks[k]));
          const unsigned field = channels[k] >> (8 - bits);
          value |= field << shift;
          decoded[k] = static_cast<std::uint8_t>(bits == 8 ? field : (field << (8 - bits)) | (field >> (2 * bits - 8)));
        }
        // The pixel value is stored low byte first, whatever the byte order of the machine running
        // the test.
        for (int b = 0; b < bytesPerPixel; ++b)
          row[static_cast<std::size_t>(x * bytesPerPixel + b)] = static_cast<std::uint8_t>(value >> (8 * b));
        expected.SetPixel(x, y, RGBColour(decoded[0], decoded[1], decoded[2]));
      }
      f.pixels.insert(f.pixels.end(), row.begin(), row.end());
    }
    EXPECT_EQ(Read(testing::BuildBmp(f)), expected);
  }
}

// The picture with every pixel made opaque, as a reading that ignores
// transparency shows it.
TBitmap Opaque(const TBitmap& picture) {
  TBitmap out(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) out.SetPixel(x, y, OpaqueColour(picture.Pixel(x, y)));
  return out;
}

// Sets alpha to 0 but keeps the colours, so that a reading which ignores alpha can still be
// checked against them.
TBitmap AllClear(const TBitmap& picture) {
  TBitmap out(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) out.SetPixel(x, y, WithAlpha(picture.Pixel(x, y), 0));
  return out;
}

// One pixel gets alpha 1, the smallest value that is not 0. The picture has to be at least 4 wide
// and 6 high for that pixel to exist.
TBitmap AllClearButOne(const TBitmap& picture) {
  TBitmap out = AllClear(picture);
  out.SetPixel(3, 5, WithAlpha(out.Pixel(3, 5), 1));
  return out;
}

// A row of 16-bit pixels with bit fields in a header of `headerSize` bytes.
Bytes SixteenBitRow(std::uint32_t headerSize, const std::array<std::uint32_t, 4>& masks,
                    const std::vector<std::uint16_t>& values) {
  BmpFields f;
  // The fourth mask, for alpha, ends at byte 56 of the header (40 bytes and four masks of 4), so
  // headerSize should be 56 or more for it to count.
  f.headerSize = headerSize;
  f.width = static_cast<std::int32_t>(values.size());
  f.bitsPerPixel = 16;
  f.compression = 3;
  f.headerMasks = masks;
  for (const std::uint16_t value : values)
    f.pixels.insert(f.pixels.end(), {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
  // Rounds the single row up to four bytes: three values would take 6 bytes and become 8, while
  // four values are 8 already.
  f.pixels.resize((f.pixels.size() + 3) / 4 * 4, 0);
  return testing::BuildBmp(f);
}

TBitmap Row(const std::vector<TColor>& colours) {
  TBitmap row(static_cast<int>(colours.size()), 1);
  for (std::size_t x = 0; x < colours.size(); ++x) row.SetPixel(static_cast<int>(x), 0, colours[x]);
  return row;
}

// An alpha mask in a header long enough to hold one makes each pixel as
// transparent as its alpha field says, for a reading that keeps
// transparency; the window's reading shows the same file's colours opaque.
// Plain RGB has no alpha, whatever its fourth byte and the mask hold.
TEST(BmpReader, AlphaMaskIsReadOnlyWhenTransparencyIsKept) {
  const TBitmap translucent = testing::TranslucentColours(16, 16);
  // `kept` is the picture expected when transparency is kept; the expectation for the ordinary
  // reading is derived from it in the loop.
  struct Case {
    const char* name;
    Bytes file;
    TBitmap kept;
  };
  // Fields widen by repeating their bits. In 4-4-4-4, 0xF123 has alpha F, red 1, green 2 and blue
  // 3, hence an opaque 0x112233; 0x7456 has alpha 7, hence 0x77. In 1-5-5-5 the alpha is a single
  // bit: 0x801F is opaque blue, and 0x03E0 is green with alpha 0. The two cases with alpha 0 mark
  // a boundary: if no pixel has any alpha the picture counts as opaque, but a single pixel with
  // alpha 1 is enough for all the zeros to be taken as they stand.
  const Case cases[] = {
      {"32-bit, 124-byte header", testing::AlphaMaskBmp(translucent, 124), translucent},
      {"32-bit, 108-byte header", testing::AlphaMaskBmp(translucent, 108), translucent},
      {"32-bit, 56-byte header", testing::AlphaMaskBmp(translucent, 56), translucent},
      {"32-bit plain RGB, 124-byte header", testing::AlphaMaskBmp(translucent, 124, 0), Opaque(translucent)},
      {"32-bit, alpha 0 in every pixel: a writer that left it unset", testing::AlphaMaskBmp(AllClear(translucent)),
       Opaque(translucent)},
      {"32-bit, alpha 0 in every pixel but one", testing::AlphaMaskBmp(AllClearButOne(translucent)),
       AllClearButOne(translucent)},
      {"16-bit 4-4-4-4, 56-byte header",
       SixteenBitRow(56, {0x0F00, 0x00F0, 0x000F, 0xF000}, {0xF123, 0x0ABC, 0x7456, 0x8000}),
       Row({0x112233, WithAlpha(0xAABBCC, 0), WithAlpha(0x445566, 0x77), WithAlpha(clBlack, 0x88)})},
      {"16-bit 1-5-5-5, 124-byte header",
       SixteenBitRow(124, {0x7C00, 0x03E0, 0x001F, 0x8000}, {0xFFFF, 0x7FFF, 0x801F, 0x03E0}),
       Row({clWhite, WithAlpha(clWhite, 0), 0x0000FF, WithAlpha(0x00FF00, 0)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySource kept(c.file);
    // The same file is read twice, each time from a source of its own, so the second reading
    // starts at the first byte again.
    EXPECT_EQ(ReadBmp(kept, SampleLimit{64, 64}, ReadRules{.keepTransparency = true}), c.kept);
    EXPECT_EQ(Read(c.file), Opaque(c.kept));
  }
}

TEST(BmpReader, RunLength8ReadsLikeTheSamePictureUncompressed) {
  const TBitmap four = FourColourPicture(20, 6);
  const auto table = testing::ColourTableOf(four);
  // Table indices by row, top row first. They are kept apart from the picture because the
  // run-length encoder takes indices, not colours.
  std::vector<std::vector<std::uint8_t>> indices(6, std::vector<std::uint8_t>(20));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 20; ++x) {
      // Long runs on some rows, single pixels on others.
      const TColor colour = y % 2 == 0 ? four.Pixel(0, y) : four.Pixel(x, y);
      // The position in the table is the index. A colour missing from the table would give
      // table.size(), one past the last entry, so the table must come from the same picture.
      indices[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(std::find(table.begin(), table.end(), colour) - table.begin());
    }
  // The even rows were flattened to their first colour, so `four` is no longer what the stream
  // shows. The expected picture is rebuilt from the indices.
  TBitmap plain(20, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 20; ++x)
      plain.SetPixel(x, y, table[indices[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]]);

  BmpFields f;
  f.width = 20;
  f.height = 6;
  f.bitsPerPixel = 8;
  f.compression = 1;
  f.colourTable = table;
  // No colour count is set, so the table is written at its full 256 entries.
  f.colourTable.resize(256, clBlack);
  f.pixels = testing::EncodeRunLength(indices, false);
  // Compares the two readings with each other, and the next line compares with the known picture.
  // Without that second check, a mistake made alike for both files would pass.
  EXPECT_EQ(Read(testing::BuildBmp(f)), Read(testing::UncompressedBmp(plain, 8, table)));
  EXPECT_EQ(Read(testing::BuildBmp(f)), plain);
}

// Hand-made streams: absolute runs with their padding, deltas, RLE4 nibbles.
TEST(BmpReader, RunLengthCommands) {
  // Entry k is the grey with the digit k repeated, so the index of a wrong pixel can be read off
  // its colour in the failure message.
  const std::vector<TColor> table{0x000000, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555};
  // The expected rows are listed top row first, while the streams begin with the bottom row; a
  // stream's first indices therefore appear in the second list.
  struct Case {
    const char* name;
    std::uint16_t bits;
    Bytes stream;
    std::vector<std::vector<int>> expectedTopDown;  // indices
  };
  // A pair with a count above 0 is a run; a leading 0 starts a command. In the first case 0, 3
  // announces three single indices 1, 2, 3, the 0 after them is padding, and 1, 4 adds one pixel
  // of index 4. In the first delta case 2, 5 fills x = 0 and 1, then 0, 2, 1, 1 moves one right
  // and one up to x = 3 of the top row, where 1, 3 puts index 3. A clipped run loses its surplus;
  // it does not spill into the next row.
  const Case cases[] = {
      {"RLE8 absolute run of 3 is padded to a word",
       8,
       {0, 3, 1, 2, 3, 0, 1, 4, 0, 0, 0, 1},
       {{0, 0, 0, 0}, {1, 2, 3, 4}}},
      {"RLE8 delta skips pixels, which keep index 0",
       8,
       {2, 5, 0, 2, 1, 1, 1, 3, 0, 1},
       {{0, 0, 0, 3}, {5, 5, 0, 0}}},
      // The steps differ, so a delta that swapped them would land elsewhere.
      {"RLE8 delta moves right and up by its own two steps",
       8,
       {1, 5, 0, 2, 2, 1, 1, 3, 0, 1},
       {{0, 0, 0, 3}, {5, 0, 0, 0}}},
      {"RLE8 end of line then end of bitmap leaves the rest",
       8,
       {4, 2, 0, 0, 0, 1},
       {{0, 0, 0, 0}, {2, 2, 2, 2}}},
      {"RLE8 run past the row's end is clipped", 8, {9, 5, 0, 0, 2, 1, 0, 1}, {{1, 1, 0, 0}, {5, 5, 5, 5}}},
      {"RLE4 run alternates nibbles", 4, {4, 0x12, 0, 0, 3, 0x35, 0, 1}, {{3, 5, 3, 0}, {1, 2, 1, 2}}},
      {"RLE4 absolute run of 3 nibbles is padded to a word",
       4,
       {0, 3, 0x45, 0x10, 0, 0, 0, 1},
       {{0, 0, 0, 0}, {4, 5, 1, 0}}},
      {"data ending mid-command stops quietly", 8, {2, 4, 0}, {{0, 0, 0, 0}, {4, 4, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpFields f;
    f.width = 4;
    f.height = 2;
    f.bitsPerPixel = c.bits;
    // Each run-length method belongs to one depth: 1 goes with 8 bits and 2 with 4 bits.
    f.compression = c.bits == 8 ? 1 : 2;
    f.colourTable = table;
    f.coloursUsed = static_cast<std::uint32_t>(table.size());
    f.pixels = c.stream;
    const TBitmap picture = Read(testing::BuildBmp(f));
    // Stops before the pixel loop if the size is wrong, since the loop visits 4 by 2 positions
    // whatever came back.
    ASSERT_EQ(picture.Width(), 4);
    ASSERT_EQ(picture.Height(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(picture.Pixel(x, y),
                  table[static_cast<std::size_t>(c.expectedTopDown[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])])
            << x << "," << y;
  }
}

// No bytes at all count as an empty picture, not as a failure; a single byte is already a read
// error, as the next test shows.
TEST(BmpReader, EmptyFileIsAnEmptyPicture) { EXPECT_TRUE(Read(Bytes{}).Empty()); }

TEST(BmpReader, FailuresCarryTheProductMessages) {
  const TBitmap picture = testing::DistinctColours(3, 3);
  const Bytes valid = testing::UncompressedBmp(picture, 24);
  // Starts from a sound 3x3 file at 24 bits and applies one change, so that the change alone
  // accounts for the failure.
  auto with = [&](const std::function<void(BmpFields&)>& change) {
    BmpFields f;
    f.width = 3;
    f.height = 3;
    f.pixels = testing::EncodeRows(picture, 24);
    change(f);
    return testing::BuildBmp(f);
  };
  const std::string notValid = "Bitmap image is not valid";
  const std::string readError = "Stream read error";
  struct Case {
    const char* name;
    Bytes bytes;
    std::string message;
  };
  // Files that stop too soon give the read error, and headers with impossible values the other
  // message. Thirteen bytes are one short of the file header; the text has exactly 14, so it gets
  // as far as the check of its first letters. A row of 3 pixels takes 9 bytes, padded to 12, so 3
  // * 12 + 1 is one byte more than the rows can fill. A negative height means top-down rows, but
  // INT32_MIN has no positive counterpart in 32 bits.
  const Case cases[] = {
      {"one byte", Bytes{'B'}, readError},
      {"thirteen bytes", Bytes(valid.begin(), valid.begin() + 13), readError},
      {"text file", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '\n'}, notValid},
      {"ends inside the bitmap header", Bytes(valid.begin(), valid.begin() + 30), readError},
      {"ends inside the header size", Bytes(valid.begin(), valid.begin() + 16), readError},
      {"planes 0", with([](BmpFields& f) { f.planes = 0; }), notValid},
      {"planes 2", with([](BmpFields& f) { f.planes = 2; }), notValid},
      {"header size 20", with([](BmpFields& f) { f.headerSize = 20; }), notValid},
      {"header size 0", with([](BmpFields& f) { f.headerSize = 0; }), notValid},
      {"colour count 257", with([](BmpFields& f) { f.coloursUsed = 257; }), notValid},
      {"bit count 3", with([](BmpFields& f) { f.bitsPerPixel = 3; }), notValid},
      {"compression 4 (JPEG)", with([](BmpFields& f) { f.compression = 4; }), notValid},
      {"compression 0xFFFFFFFF", with([](BmpFields& f) { f.compression = 0xFFFFFFFF; }), notValid},
      {"RLE8 at 24 bits", with([](BmpFields& f) { f.compression = 1; }), notValid},
      {"bit fields at 24 bits", with([](BmpFields& f) { f.compression = 3; }), notValid},
      {"width 0", with([](BmpFields& f) { f.width = 0; }), notValid},
      {"negative width", with([](BmpFields& f) { f.width = -3; }), notValid},
      {"height 0", with([](BmpFields& f) { f.height = 0; }), notValid},
      {"height INT32_MIN", with([](BmpFields& f) { f.height = INT32_MIN; }), notValid},
      {"image size larger than the rows", with([](BmpFields& f) { f.imageSize = 3 * 12 + 1; }), notValid},
      {"ends inside the colour table",
       with([](BmpFields& f) {
         f.bitsPerPixel = 8;
         f.colourTable = {1, 2};
         // The offset of 1078 leaves room for 256 entries of four bytes, but the file ends after
         // two.
         f.dataOffset = 14 + 40 + 256 * 4;
         f.pixels.clear();
       }),
       readError},
      {"ends inside the masks",
       with([](BmpFields& f) {
         f.bitsPerPixel = 32;
         f.compression = 3;
         // One mask of the three is present, so 4 of the 12 bytes can be read before the file
         // ends.
         f.masksAfterHeader = {0xFF0000};
         f.pixels.clear();
       }),
       readError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadError(c.bytes), c.message);
  }
}

// Every prefix of valid files of several layouts either loads or fails with
// one of the reader's messages.
TEST(BmpReader, EveryTruncationLoadsOrFailsCleanly) {
  const TBitmap four = FourColourPicture(6, 5);
  const auto table = testing::ColourTableOf(four);
  BmpFields rle;
  rle.width = 6;
  rle.height = 5;
  rle.bitsPerPixel = 8;
  rle.compression = 1;
  rle.colourTable = table;
  // Matches the table, so the pixel data follows right after four entries and the cuts also fall
  // inside the run-length stream.
  rle.coloursUsed = 4;
  rle.pixels = testing::EncodeRunLength(std::vector<std::vector<std::uint8_t>>(5, {0, 1, 1, 2, 3, 3}), false);
  const Bytes files[] = {testing::UncompressedBmp(four, 24), testing::UncompressedBmp(four, 4, table),
                         testing::UncompressedBmp(four, 8, table, false, 12), testing::BuildBmp(rle)};
  for (const Bytes& file : files) {
    for (std::size_t length = 1; length <= file.size(); ++length) {
      SCOPED_TRACE(length);
      // The prefix is copied into a buffer of its own, so nothing behind the cut is within the
      // reader's reach.
      const std::string outcome = ReadError(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)));
      EXPECT_TRUE(outcome == "no error" || outcome == "Stream read error" || outcome == "Bitmap image is not valid")
          << outcome;
    }
  }
}

// A file cut anywhere before its pixel data fails with "Stream read error",
// including a cut inside bytes the reader skips rather than reads (a colour
// entry's reserved byte, the important-colours field, the unused tail of a
// 108- or 124-byte header); a file with all of its headers and table loads,
// however little pixel data follows.
TEST(BmpReader, EveryCutBeforeThePixelDataIsAReadError) {
  const TBitmap four = FourColourPicture(6, 5);
  const auto table = testing::ColourTableOf(four);
  BmpFields bitFields;
  bitFields.width = 6;
  bitFields.height = 5;
  bitFields.bitsPerPixel = 16;
  bitFields.compression = 3;
  // These are the 5-5-5 masks, in line with how the 16-bit rows are encoded.
  bitFields.masksAfterHeader = {0x7C00, 0x03E0, 0x001F};
  bitFields.pixels = testing::EncodeRows(four, 16);
  const struct {
    const char* name;
    Bytes file;
  } files[] = {
      {"24-bit, 40-byte header", testing::UncompressedBmp(four, 24)},
      {"4-bit, 4-byte colour entries", testing::UncompressedBmp(four, 4, table)},
      {"8-bit, core header", testing::UncompressedBmp(four, 8, table, false, 12)},
      {"8-bit, core header, a table of 4 entries", testing::ShortTableBmp(four, table)},
      {"8-bit, 108-byte header", testing::UncompressedBmp(four, 8, table, false, 108)},
      {"24-bit, 108-byte header", testing::UncompressedBmp(four, 24, {}, false, 108)},
      {"24-bit, 124-byte header", testing::UncompressedBmp(four, 24, {}, false, 124)},
      {"16-bit, masks after the header", testing::BuildBmp(bitFields)},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    // The pixel offset is stored low byte first from byte 10 on. Two of its bytes are enough,
    // because the headers and tables used here end far below 65536.
    const std::size_t dataStart = std::size_t{f.file[10]} | (std::size_t{f.file[11]} << 8);
    // At least one pixel byte must exist; otherwise the file would have no cut inside its pixel
    // data to test.
    ASSERT_LT(dataStart, f.file.size());
    // Starts at 1, because an empty file loads as an empty picture and would break the rule
    // checked below.
    for (std::size_t length = 1; length <= f.file.size(); ++length) {
      SCOPED_TRACE(length);
      const std::string outcome = ReadError(Bytes(f.file.begin(), f.file.begin() + static_cast<std::ptrdiff_t>(length)));
      // A file cut exactly at dataStart, with no pixel byte left, already counts as loadable.
      EXPECT_EQ(outcome, length < dataStart ? "Stream read error" : "no error");
    }
  }
}

TEST(BmpReader, PixelDataEndingEarlyStillLoads) {
  const TBitmap picture = testing::DistinctColours(4, 4);
  Bytes file = testing::UncompressedBmp(picture, 24);
  // Rows of 12 bytes: the top row is gone and the one below it ends after
  // its first pixel and a third.
  file.resize(file.size() - 20);
  // Of the 48 pixel bytes 28 are left: two whole rows of 12, one pixel of 3 and a single byte.
  const TBitmap loaded = Read(file);
  ASSERT_EQ(loaded.Width(), 4);
  ASSERT_EQ(loaded.Height(), 4);
  // The bottom rows are stored first and are complete.
  for (int y = 2; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(loaded.Pixel(x, y), picture.Pixel(x, y));
  EXPECT_EQ(loaded.Pixel(0, 1), picture.Pixel(0, 1));
  // A pixel cut after its first byte keeps that byte, its blue.
  EXPECT_EQ(loaded.Pixel(1, 1), picture.Pixel(1, 1) & 0x0000FFu);
  // Pixels the data no longer reaches are black, in the broken row as well as in the missing one.
  for (int x = 2; x < 4; ++x) EXPECT_EQ(loaded.Pixel(x, 1), clBlack);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(loaded.Pixel(x, 0), clBlack);
}

// Large pictures are sampled while they are read: the result equals a
// nearest-neighbour stretch of the whole picture, at every depth (the
// indexed ones sample pixels that start inside a byte).
TEST(BmpReader, SamplesLargePicturesToTheLimit) {
  const TBitmap two = TwoColourPicture(100, 20);
  const TBitmap four = FourColourPicture(33, 97);
  // `whole` is the picture as the file can show it, which for 16 bits is the quantised one and not
  // the one that was encoded.
  const struct {
    const char* name;
    TBitmap whole;
    Bytes file;
  } cases[] = {
      {"24-bit 64x64", testing::DistinctColours(64, 64), testing::UncompressedBmp(testing::DistinctColours(64, 64), 24)},
      {"24-bit 100x20", testing::DistinctColours(100, 20),
       testing::UncompressedBmp(testing::DistinctColours(100, 20), 24)},
      {"24-bit 33x97", testing::DistinctColours(33, 97), testing::UncompressedBmp(testing::DistinctColours(33, 97), 24)},
      {"24-bit 16x16", testing::DistinctColours(16, 16), testing::UncompressedBmp(testing::DistinctColours(16, 16), 24)},
      {"24-bit 1x1", testing::DistinctColours(1, 1), testing::UncompressedBmp(testing::DistinctColours(1, 1), 24)},
      // Samples far apart in the row: read one by one, to the same result.
      {"24-bit 3000x3", testing::DistinctColours(3000, 3),
       testing::UncompressedBmp(testing::DistinctColours(3000, 3), 24)},
      {"1-bit 100x20", two, testing::UncompressedBmp(two, 1, {clBlack, clWhite})},
      {"4-bit 33x97", four, testing::UncompressedBmp(four, 4, testing::ColourTableOf(four))},
      {"16-bit 100x20", QuantisedTo555(testing::DistinctColours(100, 20)),
       testing::UncompressedBmp(testing::DistinctColours(100, 20), 16)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TBitmap sampled = Read(c.file, SampleLimit{32, 32});
    const int width = c.whole.Width();
    const int height = c.whole.Height();
    // An axis shorter than the limit keeps its length; it is not stretched to 32.
    ASSERT_EQ(sampled.Width(), std::min(width, 32));
    ASSERT_EQ(sampled.Height(), std::min(height, 32));
    // The source position is x * width / sampled width, rounded down. For a width of 100, columns
    // 0, 1 and 31 come from 0, 3 and 96; for 33, column 31 comes from 31 and the last source
    // column is not used.
    for (int y = 0; y < sampled.Height(); ++y)
      for (int x = 0; x < sampled.Width(); ++x)
        ASSERT_EQ(sampled.Pixel(x, y), c.whole.Pixel(x * width / sampled.Width(), y * height / sampled.Height()));
  }
}

TEST(BmpReader, HugeDeclaredSizesWithTinyDataLoadWithinTheLimit) {
  BmpFields f;
  // At 4 bytes a pixel one row takes 8589934588 bytes, more than 32 bits can count, and the whole
  // picture comes close to 2 to the power of 64. Reading it whole is out of the question, so the
  // result has to be sized by the limit.
  f.width = 2147483647;
  // Negative, so the top row is stored first and the few bytes present land at the top left, where
  // they can be checked.
  f.height = -2147483647;
  f.bitsPerPixel = 32;
  f.imageSize = 0;
  // Sixteen pixels of data, all in the first row. The second sampled column already lies millions
  // of pixels beyond them.
  f.pixels = Bytes(64, 0x7F);
  const TBitmap picture = Read(testing::BuildBmp(f), SampleLimit{32, 32});
  EXPECT_EQ(picture.Width(), 32);
  EXPECT_EQ(picture.Height(), 32);
  EXPECT_EQ(picture.Pixel(0, 0), 0x7F7F7Fu);
  EXPECT_EQ(picture.Pixel(31, 31), clBlack);
}

TEST(BmpReader, FileThatCannotBeOpenedNamesThePath) {
  const std::string missing = (std::filesystem::temp_directory_path() / "tessaro-no-such-file.bmp").string();
  // Removes a leftover of that name, so the opening is sure to fail.
  std::filesystem::remove(missing);
  try {
    LoadBmpFile(missing, SampleLimit{});
    // FAIL leaves the test at once, so a load that succeeds by mistake is reported and does not
    // reach the handler below.
    FAIL() << "no error";
  } catch (const ImageError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + missing);
  }
}

}  // namespace
}  // namespace tessaro
