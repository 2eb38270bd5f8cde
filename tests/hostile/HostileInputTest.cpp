// Hostile files fed to the import the way the window runs it, each in a child
// process with 256 MB of address space and a few seconds: every one must
// either import or be refused with the product's message, and none may
// crash, hang or reach for memory that its declared size asks for.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "BoundedRun.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "ScratchFolder.h"
#include "WindowLikeImport.h"

namespace tessaro {
namespace {

using testing::BmpFields;
using testing::Bytes;

// What the child reports when no refusal was thrown. It shares one string with the refusal
// messages, so it must differ from all of them.
const std::string kImported = "imported";
const std::string kNotValid = messages::kBitmapImageIsNotValid;
const std::string kReadError = messages::kStreamReadError;

// One row of a table. The expected text is compared in full, so a refusal for the wrong reason
// fails the case.
struct HostileCase {
  std::string name;
  Bytes file;
  std::string expected;  // kImported, or the message it is refused with
};

// A small valid start that each case bends: 4x2 at 24 bits, bottom-up.
BmpFields SmallPicture(std::uint16_t bits = 24) {
  BmpFields f;
  f.width = 4;
  f.height = 2;
  f.bitsPerPixel = bits;
  // One entry for each value a pixel can take, such as 256 at 8 bits, so that no index of the
  // unbent picture falls outside the table.
  if (bits <= 8) f.colourTable.assign(std::size_t{1} << bits, RGBColour(0x30, 0x60, 0x90));
  // Rows are padded to 4 bytes. At 24 bits, (96 + 31) / 32 is 3 words or 12 bytes, so two rows
  // take 24; at 8 bits a row is 4 bytes and the picture 8.
  f.pixels = Bytes(static_cast<std::size_t>((4 * bits + 31) / 32 * 4 * 2), 0x5A);
  return f;
}

// The change is made before the file is laid out, so the builder sees the bent fields. A field it
// cannot lay out needs Patched instead.
Bytes With(std::uint16_t bits, const std::function<void(BmpFields&)>& change) {
  BmpFields f = SmallPicture(bits);
  change(f);
  return testing::BuildBmp(f);
}

// An RLE picture of the given size whose pixel data is `stream`.
Bytes RunLength(std::uint16_t bits, std::int32_t width, std::int32_t height, Bytes stream) {
  BmpFields f;
  f.width = width;
  f.height = height;
  f.bitsPerPixel = bits;
  // The format's codes: 1 is RLE8 and 2 is RLE4.
  f.compression = bits == 8 ? 1 : 2;
  // Must match the four entries set below, or the pixel data would not start where the reader
  // looks for it.
  f.coloursUsed = 4;
  f.colourTable = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
  f.pixels = std::move(stream);
  return testing::BuildBmp(f);
}

Bytes Repeated(const Bytes& pattern, std::size_t times) {
  Bytes out;
  out.reserve(pattern.size() * times);
  for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
  return out;
}

// The length must not exceed the file's size, as the end iterator is computed without a check.
Bytes Prefix(const Bytes& file, std::size_t length) {
  return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
}

// `file` with a little-endian 32-bit field overwritten: for header sizes that
// the builder cannot lay out (it would pad the header to the size given).
Bytes Patched(Bytes file, std::size_t offset, std::uint32_t value) {
  // The lowest byte goes first, as BMP stores its numbers. Checked access makes an offset too near
  // the end throw instead of writing past the file.
  for (std::size_t i = 0; i < 4; ++i) file.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
  return file;
}

std::vector<HostileCase> DimensionCases() {
  // A width of zero or less, a height of zero and the height INT32_MIN, which has no positive
  // counterpart, are refused. The other sizes must import although the file holds a few bytes of
  // pixels at most: missing rows are no reason to refuse. The sizes are picked for their products:
  // 65536 x 65536 is 2^32 pixels, 2^30 columns of 4 bytes make a row of 2^32 bytes, and INT32_MAX
  // squared at 32 bits is about 2^67 bits.
  return {
      {"width 0", With(24, [](BmpFields& f) { f.width = 0; }), kNotValid},
      {"width -1", With(24, [](BmpFields& f) { f.width = -1; }), kNotValid},
      {"width INT32_MIN", With(24, [](BmpFields& f) { f.width = INT32_MIN; }), kNotValid},
      {"height 0", With(24, [](BmpFields& f) { f.height = 0; }), kNotValid},
      {"height INT32_MIN", With(24, [](BmpFields& f) { f.height = INT32_MIN; }), kNotValid},
      {"height -1, one top-down row", With(24, [](BmpFields& f) { f.height = -1; f.imageSize = 0; }), kImported},
      {"core header width 0", With(24, [](BmpFields& f) { f.headerSize = 12; f.width = 0; }), kNotValid},
      {"65536 x 65536 at 24 bits: pixel count overflows 32 bits",
       With(24, [](BmpFields& f) { f.width = 65536; f.height = 65536; f.imageSize = 0; }), kImported},
      {"2^30 columns at 32 bits: the row stride alone overflows 32 bits",
       With(32, [](BmpFields& f) { f.width = 1 << 30; f.height = 3; f.imageSize = 0; }), kImported},
      {"INT32_MAX x INT32_MAX at 32 bits: bit count overflows 64 bits",
       With(32, [](BmpFields& f) { f.width = INT32_MAX; f.height = INT32_MAX; f.imageSize = 0; }), kImported},
      {"INT32_MAX x -INT32_MAX at 1 bit, top-down",
       With(1, [](BmpFields& f) { f.width = INT32_MAX; f.height = -INT32_MAX; f.imageSize = 0; }), kImported},
      {"INT32_MAX columns, one row, 24 bits",
       With(24, [](BmpFields& f) { f.width = INT32_MAX; f.height = 1; f.imageSize = 0; }), kImported},
      {"core header 65535 x 65535 with 12 bytes of pixels",
       With(24, [](BmpFields& f) { f.headerSize = 12; f.width = 65535; f.height = 65535; }), kImported},
      {"huge RLE8 picture with four bytes of data", RunLength(8, INT32_MAX, INT32_MAX, {5, 1, 0, 1}), kImported},
  };
}

std::vector<HostileCase> RunLengthCases() {
  // In these streams a pair is a count and a colour index. After a zero, 0 ends the line, 1 ends
  // the bitmap, 2 moves by the next two bytes, and 3 or more copies that many pixels, padded to an
  // even number of bytes. An absolute run of 255 thus takes 256 bytes in RLE8 and 128 in RLE4,
  // where two pixels share a byte. Every stream here must import, whether it overruns the picture
  // or stops halfway through a command; the one refusal in the table is for a top-down picture.
  return {
      {"RLE8 run of 255 on a 4-pixel row", RunLength(8, 4, 2, {255, 1, 0, 0, 255, 2, 0, 1}), kImported},
      {"RLE8 absolute run of 255 past the row",
       RunLength(8, 4, 2, [] { Bytes s{0, 255}; s.resize(2 + 256, 3); return s; }()), kImported},
      {"RLE8 absolute run longer than the data left", RunLength(8, 4, 2, {0, 200, 1, 2, 3}), kImported},
      {"RLE8 end-of-line codes past the last row, then runs",
       RunLength(8, 4, 2, {0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 4, 2, 0, 1}), kImported},
      {"RLE8 runs past the whole bitmap with no end-of-line", RunLength(8, 4, 2, Repeated({255, 3}, 64)), kImported},
      {"RLE8 delta past the right edge", RunLength(8, 4, 2, {0, 2, 255, 0, 4, 1, 0, 1}), kImported},
      {"RLE8 delta past the top", RunLength(8, 4, 2, {0, 2, 0, 255, 4, 1, 0, 1}), kImported},
      {"RLE8 delta cut short", RunLength(8, 4, 2, {2, 1, 0, 2, 7}), kImported},
      {"RLE8 absolute run cut short after its count", RunLength(8, 4, 2, {0, 3}), kImported},
      {"RLE8 with no end of bitmap", RunLength(8, 4, 2, {4, 1, 0, 0, 4, 2}), kImported},
      {"RLE4 run of 255 nibbles past the row", RunLength(4, 3, 2, {255, 0x12, 0, 0, 255, 0x21, 0, 1}), kImported},
      {"RLE4 absolute run of 255 nibbles past the row",
       RunLength(4, 3, 2, [] { Bytes s{0, 255}; s.resize(2 + 128, 0x31); return s; }()), kImported},
      {"RLE4 absolute run of odd length at the very end", RunLength(4, 3, 2, {0, 3, 0x12, 0x30}), kImported},
      {"RLE8 image size 0xFFFFFFFF", [] {
         BmpFields f = SmallPicture(8);
         f.compression = 1;
         // For RLE data an impossible image size is tolerated, whereas the same value on an
         // uncompressed picture is refused in SizeAndOffsetCases.
         f.imageSize = 0xFFFFFFFF;
         f.pixels = {4, 1, 0, 0, 4, 2, 0, 1};
         return testing::BuildBmp(f);
       }(), kImported},
      {"RLE8 stored top-down", [] {
         BmpFields f = SmallPicture(8);
         f.compression = 1;
         // The stream itself is sound, so the negative height is the one thing to refuse: the
         // format does not allow compressed pictures to be stored top-down.
         f.height = -2;
         f.pixels = {4, 1, 0, 1};
         return testing::BuildBmp(f);
       }(), kNotValid},
      {"RLE8 end-of-line codes on INT32_MAX rows", RunLength(8, 4, INT32_MAX, Repeated({0, 0}, 1 << 15)), kImported},
      // Regression: each run used to visit all its pixels, so this file took seconds of CPU.
      {"RLE8 a megabyte of runs on INT32_MAX columns", RunLength(8, INT32_MAX, 2, Repeated({255, 2}, 1 << 19)),
       kImported},
  };
}

std::vector<HostileCase> TableAndMaskCases() {
  // Compression 3 announces bit fields, whose three masks follow the 40-byte header as 4 bytes
  // each.
  const auto bitFields32 = [](std::vector<std::uint32_t> masks) {
    return With(32, [masks](BmpFields& f) {
      f.compression = 3;
      f.masksAfterHeader = masks;
    });
  };
  // The cuts are counted from the layout. The first is 14 + 40 + 10 * 4 + 2 = 96 bytes, in the
  // middle of the eleventh colour; the core header's colours take 3 bytes, so 14 + 12 + 100 * 3 +
  // 1 = 327 ends inside the 101st. A file that ends within its table or masks is a read error,
  // while an impossible colour count is invalid, even at 24 bits, where pixels need no table.
  return {
      {"colour count 2^31", With(8, [](BmpFields& f) { f.coloursUsed = 0x80000000u; }), kNotValid},
      {"colour count 0xFFFFFFFF", With(8, [](BmpFields& f) { f.coloursUsed = 0xFFFFFFFFu; }), kNotValid},
      {"colour count 2^31 at 24 bits", With(24, [](BmpFields& f) { f.coloursUsed = 0x80000000u; }), kNotValid},
      {"colour count 257", With(8, [](BmpFields& f) { f.coloursUsed = 257; }), kNotValid},
      {"colour table cut short", Prefix(With(8, [](BmpFields&) {}), 14 + 40 + 10 * 4 + 2), kReadError},
      {"core colour table cut short",
       Prefix(With(8, [](BmpFields& f) { f.headerSize = 12; }), 14 + 12 + 100 * 3 + 1), kReadError},
      {"two colours, indices up to 255", With(8, [](BmpFields& f) {
         f.coloursUsed = 2;
         // The table shrinks along with the count, so the pixels still follow it directly and each
         // index of 255 points far beyond the two colours.
         f.colourTable.resize(2);
         f.pixels.assign(f.pixels.size(), 0xFF);
       }), kImported},
      {"masks cut short after one", Prefix(bitFields32({0xFF0000, 0xFF00, 0xFF}), 14 + 40 + 4), kReadError},
      {"masks cut short before the first", Prefix(bitFields32({0xFF0000, 0xFF00, 0xFF}), 14 + 40), kReadError},
      {"zero masks", bitFields32({0, 0, 0}), kImported},
      {"overlapping masks", bitFields32({0xFFFFFFFF, 0xFFFFFFFF, 0x0000FFFF}), kImported},
      {"single-bit masks at the top", bitFields32({0x80000000, 0x40000000, 0x00000001}), kImported},
      {"16-bit masks beyond the pixel's 16 bits", With(16, [](BmpFields& f) {
         f.compression = 3;
         // None of the masks shares a bit with a 16-bit pixel, so no colour can be taken from
         // them.
         f.masksAfterHeader = {0xFFFF0000, 0xFF000000, 0x00FF0000};
       }), kImported},
      {"bit fields in a 108-byte header, all zero", With(32, [](BmpFields& f) {
         // A header of this size has mask fields of its own, so none are appended after it.
         f.headerSize = 108;
         f.compression = 3;
       }), kImported},
      {"bit fields after a 44-byte header, nowhere to take masks from", With(32, [](BmpFields& f) {
         // Longer than the 40-byte header that masks may follow, yet short of the 52 bytes needed
         // to hold three masks itself.
         f.headerSize = 44;
         f.compression = 3;
       }), kNotValid},
  };
}

std::vector<HostileCase> FieldCodeCases() {
  std::vector<HostileCase> cases;
  // The rest of the file stays a valid 24-bit picture, so the refusal can come from the bit count
  // alone.
  for (const std::uint16_t bits : {0, 2, 3, 64, 0xFFFF})
    cases.push_back({"bit count " + std::to_string(bits), With(24, [bits](BmpFields& f) { f.bitsPerPixel = bits; }),
                     kNotValid});
  for (const std::uint32_t code : {4u, 5u, 6u, 0xFFFFFFFFu})
    cases.push_back({"compression " + std::to_string(code), With(24, [code](BmpFields& f) { f.compression = code; }),
                     kNotValid});
  // Each code here is valid by itself; the pairing is what must be refused. RLE4 needs 4 bits a
  // pixel, bit fields need 16 or 32, and a core header goes no higher than 24.
  cases.push_back({"RLE4 at 8 bits", With(8, [](BmpFields& f) { f.compression = 2; }), kNotValid});
  cases.push_back({"bit fields at 24 bits", With(24, [](BmpFields& f) { f.compression = 3; }), kNotValid});
  cases.push_back({"core header at 32 bits", With(32, [](BmpFields& f) { f.headerSize = 12; }), kNotValid});
  cases.push_back({"planes 0", With(24, [](BmpFields& f) { f.planes = 0; }), kNotValid});
  // The values 11, 13 and 39 sit right beside the real sizes 12 and 40, so a check that is off by
  // one shows up.
  for (const std::uint32_t size : {0u, 11u, 13u, 39u})
    cases.push_back({"header size " + std::to_string(size), With(24, [size](BmpFields& f) { f.headerSize = size; }),
                     kNotValid});
  // Offset 14 is where the header's size field starts, right after the file header. This size
  // exceeds the whole file, and the outcome is a read error and not a refusal as invalid.
  cases.push_back({"header size 0xFFFFFFFF", Patched(testing::BuildBmp(SmallPicture()), 14, 0xFFFFFFFF), kReadError});
  return cases;
}

std::vector<HostileCase> SizeAndOffsetCases() {
  // 14 + 40 + 24 = 78 bytes, the length that the cuts and offsets below are measured against.
  const Bytes valid = testing::BuildBmp(SmallPicture());
  // At 13 bytes the file header is one byte short, at 14 it is whole with nothing after it.
  // Fourteen bytes of 'x' are invalid and not a read error, so the signature is judged before the
  // missing rest. An image size is refused when it exceeds what the rows need, but 1000 rows of 12
  // bytes import with 24 bytes present. A pixel offset that leads nowhere does not stop the import
  // either.
  return {
      {"13 bytes", Prefix(valid, 13), kReadError},
      {"file header only", Prefix(valid, 14), kReadError},
      {"14 bytes, not BM", Bytes(14, 'x'), kNotValid},
      {"image size 0xFFFFFFFF", With(24, [](BmpFields& f) { f.imageSize = 0xFFFFFFFF; }), kNotValid},
      {"image size past the end of the file, within the rows",
       With(24, [](BmpFields& f) { f.height = 1000; f.imageSize = 12 * 1000; }), kImported},
      {"pixel offset 0xFFFFFFFF", With(24, [](BmpFields& f) { f.dataOffset = 0xFFFFFFFF; }), kImported},
      {"pixel offset at the end of the file",
       With(24, [](BmpFields& f) { f.dataOffset = static_cast<std::uint32_t>(14 + 40 + f.pixels.size()); }), kImported},
      {"pixel offset on the last byte",
       With(24, [](BmpFields& f) { f.dataOffset = static_cast<std::uint32_t>(14 + 40 + f.pixels.size() - 1); }),
       kImported},
      {"pixel offset inside the headers", With(24, [](BmpFields& f) { f.dataOffset = 2; }), kImported},
      {"RLE pixel offset 0xFFFFFFFF", [] {
         BmpFields f = SmallPicture(8);
         f.compression = 1;
         f.dataOffset = 0xFFFFFFFF;
         f.pixels = {4, 1, 0, 1};
         return testing::BuildBmp(f);
       }(), kImported},
  };
}

#ifndef _WIN32

// The import as the window runs it, in the child: from the file on disk,
// sampled, stretched into the 32x32 picture and projected into both tiles.
std::string ImportInChild(const std::string& path) {
  // Catches the product's refusals alone. Other exceptions go on to RunBounded, whose report names
  // them and so matches no expected text.
  try {
    testing::ImportLikeTheWindow(path);
  } catch (const ImageError& error) {
    return error.what();
  }
  return kImported;
}

class HostileInput : public ::testing::Test {
 protected:
  const testing::ScratchFolder folder_{"tessaro-hostile"};

  void ExpectBounded(const std::vector<HostileCase>& cases) {
    // Starts below zero so that the first case is recorded even if its memory did not grow.
    long worstGrowthKb = -1;
    std::string worst;
    for (const HostileCase& c : cases) {
      SCOPED_TRACE(c.name);
      // One path serves the whole table, each case overwriting the file of the one before.
      const std::string path = (folder_ / "hostile.bmp").string();
      testing::WriteFile(path, c.file);
      // The file is built and written in the parent, outside the bounds, so the child's limits are
      // spent on the import and not on making the input.
      const testing::BoundedOutcome outcome = testing::RunBounded([&] { return ImportInChild(path); });
      // A crash, a hang or a lost report ends the table here, while a wrong message below lets the
      // remaining cases run.
      ASSERT_EQ(outcome.ending, testing::BoundedOutcome::Ending::Reported) << testing::Describe(outcome);
      EXPECT_EQ(outcome.report, c.expected) << testing::Describe(outcome);
      // The bound of 256 MiB shifted by 10 is 262144 kB. The growth is compared, not the peak,
      // because the peak includes pages inherited from the parent.
      if (!testing::AddressSpaceBoundAvailable()) {
        // Without the address-space bound, hold the child to it by its peak.
        EXPECT_LT(outcome.rssGrowthKb, static_cast<long>(testing::ResourceBounds{}.addressSpaceBytes >> 10));
      }
      if (outcome.rssGrowthKb >= worstGrowthKb) {
        worstGrowthKb = outcome.rssGrowthKb;
        worst = c.name + ": peak RSS " + std::to_string(outcome.peakRssKb) + " kB, +" +
                std::to_string(outcome.rssGrowthKb) + " kB over the start";
      }
    }
    // The hungriest file of the table, in the XML report (--gtest_output=xml).
    RecordProperty("hungriestFile", worst);
  }
};

// Makes one test of a table. The test's name tells which table failed, and the trace in
// ExpectBounded tells which case.
#define TESSARO_HOSTILE_TABLE(Name, Cases) \
  TEST_F(HostileInput, Name) { ExpectBounded(Cases()); }

#else

// The tables are still built here, which keeps their functions in use and the builder exercised
// where no child process can be bounded.
#define TESSARO_HOSTILE_TABLE(Name, Cases) \
  TEST(HostileInput, Name) {                              \
    static_cast<void>(Cases());                           \
    GTEST_SKIP() << "needs fork and resource limits";     \
  }

#endif  // _WIN32

// Each table is a test of its own, so a case that ends its table early does not keep the others
// from running.
TESSARO_HOSTILE_TABLE(Dimensions, DimensionCases)
TESSARO_HOSTILE_TABLE(RunLengthCommands, RunLengthCases)
TESSARO_HOSTILE_TABLE(ColourTablesAndMasks, TableAndMaskCases)
TESSARO_HOSTILE_TABLE(BitCountsCompressionsAndHeaderSizes, FieldCodeCases)
TESSARO_HOSTILE_TABLE(ImageSizesAndPixelOffsets, SizeAndOffsetCases)

}  // namespace
}  // namespace tessaro
