/*
 * Checks layer cells read from and written to CSV and base64, and the base64 codec itself.
 * Refusals are compared by their full message: Attempt turns a thrown ImageError into an Outcome,
 * so accepted and refused input can share a table. Compressed input comes from Packed, which keeps
 * a mistake shared by the product's writer and reader from hiding itself.
 */
#include "LayerData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Base64.h"
#include "ImageError.h"
#include "IndependentlyPacked.h"
#include "LayerCompression.h"

namespace tessaro::tiled {
namespace {

using Cells = std::vector<std::uint32_t>;
using testing::Packed;

// Lays each cell out as four bytes, lowest first, whatever the host's byte order: 0x80000003
// becomes 03 00 00 80. Four cells therefore make the 16 bytes that the size messages below count.
std::vector<std::uint8_t> BytesOf(const Cells& cells) {
  std::vector<std::uint8_t> bytes;
  for (const std::uint32_t cell : cells)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(cell >> shift));
  return bytes;
}

std::string Base64Of(const std::vector<std::uint8_t>& bytes) { return EncodeBase64(bytes); }

// What reading gives: the cells, or the message it refused with.
struct Outcome {
  std::optional<Cells> cells;
  std::string error;
};

// Only ImageError becomes an Outcome; an exception of another type passes through and fails the
// test.
template <typename Read>
Outcome Attempt(const Read& read) {
  try {
    return Outcome{read(), {}};
  } catch (const ImageError& error) {
    return Outcome{std::nullopt, error.what()};
  }
}

TEST(LayerData, CsvCellsAreReadExactly) {
  struct Case {
    std::string text;
    std::size_t count;
    std::optional<Cells> cells;
    std::string error;
  };
  // Blanks and line breaks may surround a number but cannot stand in for a comma, so "1 2" is
  // refused at the 2. 4294967296 is 2^32, one past what a 32-bit cell holds, while 2147483649 is
  // 0x80000000 + 1 and fits.
  const Case cases[] = {
      {"1,2,3,4", 4, Cells{1, 2, 3, 4}, ""},
      {"\n1, 2,\n 3 ,4\n", 4, Cells{1, 2, 3, 4}, ""},
      // The flip bits are part of the number.
      {"2147483649,1073741826,536870915,0", 4, Cells{0x80000001u, 0x40000002u, 0x20000003u, 0}, ""},
      {"", 0, Cells{}, ""},
      {"1,2,3", 4, std::nullopt, "the layer 'ground' has broken data: it holds 3 cells, not 4"},
      {"1,2,3,4,5", 4, std::nullopt, "the layer 'ground' has broken data: it holds more than the 4 cells it declares"},
      {"1,x,3,4", 4, std::nullopt, "the layer 'ground' has broken data: 'x' is not a tile number"},
      {"1,,3,4", 4, std::nullopt, "the layer 'ground' has broken data: ',' is not a tile number"},
      {"-1,0,0,0", 4, std::nullopt, "the layer 'ground' has broken data: '-1' is not a tile number"},
      {"4294967296,0,0,0", 4, std::nullopt, "the layer 'ground' has broken data: '4294967296' is not a tile number"},
      {"1 2,3,4", 4, std::nullopt, "the layer 'ground' has broken data: '2' is not a tile number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Outcome outcome = Attempt([&] { return CellsFromCsv(c.text, c.count, "ground"); });
    // Both halves are compared, so a refusal must yield no cells and a success must leave the
    // message empty.
    EXPECT_EQ(outcome.cells, c.cells);
    EXPECT_EQ(outcome.error, c.error);
  }
}

TEST(LayerData, CsvIsWrittenARowALine) {
  // At a width of 3, a row's last number keeps its comma except at the very end of the data. The
  // flip bit is written as part of the decimal: 0x80000006 is 2147483654.
  EXPECT_EQ(CsvOfCells({1, 2, 3, 4, 5, 0x80000006u}, 3), "\n1,2,3,\n4,5,2147483654\n");
  EXPECT_EQ(CsvOfCells({}, 0), "\n");
}

// Every compression reads what its codec wrote, and the product's own
// writer reads back through its reader.
TEST(LayerData, Base64CellsInEveryCompression) {
  const Cells cells{0, 1, 2, 0x80000003u, 0xE0000004u, 7, 0, 0, 9};
  for (const LayerCompression compression :
       {LayerCompression::None, LayerCompression::Zlib, LayerCompression::Gzip, LayerCompression::Zstd}) {
    SCOPED_TRACE(static_cast<int>(compression));
    const std::string text = compression == LayerCompression::None ? Base64Of(BytesOf(cells))
                                                                    : Base64Of(Packed(BytesOf(cells), compression));
    // The line breaks and spaces around the text must not count as data or as broken base64.
    EXPECT_EQ(CellsFromBase64("\n   " + text + "\n  ", compression, cells.size(), "ground"), cells);
    EXPECT_EQ(CellsFromBase64(Base64OfCells(cells, compression, -1), compression, cells.size(), "ground"), cells);
  }
}

// Data is never taken past the size its cells declare, nor short of it,
// in any codec.
TEST(LayerData, Base64CellsOfTheWrongSizeAreRefused) {
  const Cells four{1, 2, 3, 4};
  const Cells five{1, 2, 3, 4, 5};
  const Cells three{1, 2, 3};
  const std::string prefix = "the layer 'ground' has broken data: ";
  struct Case {
    std::string name;
    std::string text;
    LayerCompression compression;
    std::string error;
  };
  std::vector<Case> cases{
      {"not base64", "AAAA*AAA", LayerCompression::None, prefix + "it is not valid base64"},
      {"one cell more", Base64Of(BytesOf(five)), LayerCompression::None, prefix + "it holds 20 bytes, not 16"},
      {"one cell less", Base64Of(BytesOf(three)), LayerCompression::None, prefix + "it holds 12 bytes, not 16"},
  };
  for (const auto& [name, compression] : {std::pair{"zlib", LayerCompression::Zlib}, std::pair{"gzip", LayerCompression::Gzip},
                                          std::pair{"zstd", LayerCompression::Zstd}}) {
    const std::vector<std::uint8_t> whole = Packed(BytesOf(four), compression);
    // Half the stream keeps its beginning but loses its end, so the reader runs out of input
    // rather than meeting a wrong byte.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    std::vector<std::uint8_t> damaged = whole;
    // The first two bytes stay, which for zlib is its whole header. The next becomes 0xA5 ^ 2 =
    // 0xA7, whose low three bits announce a final block of deflate's reserved type 3. In gzip that
    // byte is the method, and in zstd it is still part of the magic number, so each codec fails on
    // content, not on length.
    for (std::size_t at = 2; at < damaged.size(); ++at) damaged[at] = static_cast<std::uint8_t>(0xA5 ^ at);
    cases.push_back({std::string(name) + " one cell more", Base64Of(Packed(BytesOf(five), compression)), compression,
                     prefix + "it decompresses to more than the 16 bytes its cells take"});
    cases.push_back({std::string(name) + " one cell less", Base64Of(Packed(BytesOf(three), compression)), compression,
                     prefix + "it decompresses to 12 bytes, not 16"});
    cases.push_back({std::string(name) + " cut short", Base64Of(cut), compression, prefix + "its compressed data ends early"});
    cases.push_back({std::string(name) + " damaged", Base64Of(damaged), compression, prefix + "its compressed data is damaged"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Four cells are declared for every row, so 16 bytes is the limit that 20 and 12 are measured
    // against.
    const Outcome outcome = Attempt([&] { return CellsFromBase64(c.text, c.compression, 4, "ground"); });
    EXPECT_FALSE(outcome.cells);
    EXPECT_EQ(outcome.error, c.error);
  }
}

// The layer of 4 x 4 cells whose data inflates to 64 MB: refused at the
// 65th byte, in every codec.
TEST(LayerData, ALayerThatInflatesFarPastItsCellsIsRefused) {
  const std::vector<std::uint8_t> zeros(std::size_t{64} << 20);
  for (const LayerCompression compression : {LayerCompression::Zlib, LayerCompression::Gzip, LayerCompression::Zstd}) {
    SCOPED_TRACE(static_cast<int>(compression));
    // 16 cells of 4 bytes give the limit of 64 bytes.
    const Outcome outcome = Attempt([&] { return CellsFromBase64(Base64Of(Packed(zeros, compression)), compression, 16, "bomb"); });
    EXPECT_EQ(outcome.error, "the layer 'bomb' has broken data: it decompresses to more than the 64 bytes its cells take");
  }
}

TEST(Base64, DecodesWhatTheStandardAllows) {
  struct Case {
    std::string text;
    std::optional<std::string> bytes;
  };
  // A lone "Z" carries 6 bits, too few for a byte. Padding that is present must complete the group
  // of four, so "Zg=" is refused although "Zm9vYg" without any is taken.
  const Case cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"Zm9vYg", "foob"},  // padding may be left out
      {" Zm9v\n YmFy\r\n", "foobar"},
      {"Zm9v*", std::nullopt},
      {"Z", std::nullopt},
      {"Zg=", std::nullopt},
      {"Zg==Zg==", std::nullopt},  // padding ends the text
      {"====", std::nullopt},
      {"Zm9=v", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto decoded = DecodeBase64(c.text);
    EXPECT_EQ(decoded.has_value(), c.bytes.has_value());
    // Guards the dereferences: when only one side has a value, the check above has already
    // reported it.
    if (decoded && c.bytes) {
      EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *c.bytes);
    }
  }
  // Lengths 0 to 6 meet each remainder modulo 3 at least twice, and so each amount of padding.
  for (const std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar"})
    EXPECT_EQ(DecodeBase64(EncodeBase64(std::vector<std::uint8_t>(text.begin(), text.end()))),
              std::vector<std::uint8_t>(text.begin(), text.end()));
  // The round trip alone would also pass if the encoder dropped its padding, since the decoder
  // accepts that; this pins the "=".
  EXPECT_EQ(EncodeBase64(std::vector<std::uint8_t>{'f', 'o'}), "Zm8=");
}

}  // namespace
}  // namespace tessaro::tiled
