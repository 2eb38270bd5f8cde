// Maps made to exhaust memory, converted in a child process with 256 MB of
// address space and a bound on its time. A layer that declares 4 x 4 cells but
// whose data inflates to 64 MB must be refused at the 65th byte, its memory
// never growing toward what the data would become. A map of many large
// tilesets must be converted and written holding the floors of one at a
// time.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Base64.h"
#include "BmpBuilder.h"
#include "BoundedRun.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "IndependentlyPacked.h"
#include "MapRun.h"
#include "TiledReading.h"

namespace tessaro::maps {
namespace {

#ifndef _WIN32

class OneFile final : public MapFileProvider {
 public:
  explicit OneFile(std::string text, std::vector<std::uint8_t> picture = {})
      : text_(std::move(text)), picture_(std::move(picture)) {}
  std::string ReadText(const std::string&) override { return text_; }
  std::unique_ptr<ByteSource> OpenPicture(const std::string& path) override {
    if (picture_.empty()) throw ImageError(messages::CannotOpenFile(path));
    return std::make_unique<MemorySource>(picture_);
  }

 private:
  std::string text_;
  std::vector<std::uint8_t> picture_;
};

// 64 MB of zeros, which pack into a few kilobytes.
std::vector<std::uint8_t> Bomb(tiled::LayerCompression compression) {
  return testing::Packed(std::vector<std::uint8_t>(std::size_t{64} << 20), compression);
}

TEST(HostileMap, ALayerInflatingFarPastItsCellsIsRefusedInBoundedMemory) {
  const std::map<std::string, tiled::LayerCompression> compressions{
      {"zlib", tiled::LayerCompression::Zlib}, {"gzip", tiled::LayerCompression::Gzip}, {"zstd", tiled::LayerCompression::Zstd}};
  for (const auto& [compression, packing] : compressions) {
    SCOPED_TRACE(compression);
    const std::string map =
        "<map orientation=\"orthogonal\" width=\"4\" height=\"4\" tilewidth=\"8\" tileheight=\"8\">"
        "<layer id=\"1\" name=\"bomb\" width=\"4\" height=\"4\"><data encoding=\"base64\" compression=\"" +
        compression + "\">" + tiled::EncodeBase64(Bomb(packing)) + "</data></layer></map>";
    const testing::BoundedOutcome outcome = testing::RunBounded([&] {
      OneFile files(map);
      MapRun run({"bomb.tmx"}, files, {});
      return run.Inputs()[0].failure.value_or("converted");
    });
    ASSERT_EQ(outcome.ending, testing::BoundedOutcome::Ending::Reported) << testing::Describe(outcome);
    EXPECT_EQ(outcome.report, "the layer 'bomb' has broken data: it decompresses to more than the 64 bytes its cells take");
    // The file's text and its parse, a few hundred kilobytes, and nothing
    // of the 64 MB.
    EXPECT_LT(outcome.rssGrowthKb, 16 * 1024) << testing::Describe(outcome);
  }
}

// A JSON map of 16 million cells written as "0,": 32 MB of text. Its
// cells are held packed as they are parsed, 4 bytes each, then read into
// the layer: a few times the text, where a tree of a value per cell takes
// 16 bytes a cell before the layer holds any.
TEST(HostileMap, AJsonMapIsReadInMemoryProportionalToItsCells) {
  constexpr int kWidth = 4096;
  constexpr int kHeight = 4096;
  const testing::BoundedOutcome outcome = testing::RunBounded(
      [&] {
        std::string text = R"({"type":"map","orientation":"orthogonal","width":4096,"height":4096,"tilewidth":8,)"
                           R"("tileheight":8,"layers":[{"type":"tilelayer","name":"g","width":4096,"height":4096,"data":[)";
        text.reserve(text.size() + std::size_t{2} * kWidth * kHeight + 8);
        for (int cell = 0; cell < kWidth * kHeight; ++cell) text += cell == 0 ? "0" : ",0";
        text += "]}]}";
        const tiled::TiledFile file = tiled::ReadTiledFile(text);
        return std::to_string(std::get<tiled::Map>(file.content).layers.at(0).cells.size());
      },
      // A hang is what the time bounds catch: under AddressSanitizer the
      // reading itself takes some 15 seconds, so there they are wider.
      testing::AddressSpaceBoundAvailable() ? testing::ResourceBounds{std::uint64_t{1} << 30, 20, 60}
                                            : testing::ResourceBounds{std::uint64_t{1} << 30, 60, 120});
  ASSERT_EQ(outcome.ending, testing::BoundedOutcome::Ending::Reported) << testing::Describe(outcome);
  EXPECT_EQ(outcome.report, std::to_string(kWidth * kHeight));
  // The text (32 MB), the packed cells while they grow (up to 128 MB) and
  // the layer's cells (64 MB). AddressSanitizer holds freed memory back,
  // so there only the reading itself is checked.
  if (testing::AddressSpaceBoundAvailable()) {
    EXPECT_LT(outcome.rssGrowthKb, 240 * 1024) << testing::Describe(outcome);
  }
}

// 64 x 31 tiles of 32 x 32, each of its own colours: at side 32 their
// floors fill an atlas of 4096 x 1052, 16 MB of pixels.
constexpr int kSheetColumns = 64, kSheetRows = 31;

std::vector<std::uint8_t> LargeSheet() {
  TBitmap sheet(32 * kSheetColumns, 32 * kSheetRows);
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x)
      sheet.SetPixel(x, y,
                     RGBColour(static_cast<std::uint8_t>(x / 32 * 4 + y % 32), static_cast<std::uint8_t>(y / 32 * 8),
                               static_cast<std::uint8_t>(x % 32 * 8)));
  return testing::UncompressedBmp(sheet, 24);
}

// `count` embedded tilesets, each the whole sheet, on a map of 32 x 32 tiles.
std::string MapOfTilesets(int count) {
  const int tiles = kSheetColumns * kSheetRows;
  std::string map = "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">";
  for (int k = 0; k < count; ++k)
    map += "<tileset firstgid=\"" + std::to_string(1 + k * tiles) + "\" name=\"t" + std::to_string(k) +
           "\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"" + std::to_string(tiles) + "\" columns=\"" +
           std::to_string(kSheetColumns) + "\"><image source=\"sheet.bmp\"/></tileset>";
  return map + "<layer id=\"1\" name=\"l\" width=\"2\" height=\"1\"><data encoding=\"csv\">1," +
         std::to_string(1 + tiles) + "</data></layer></map>";
}

// Eight tilesets would hold 126 MB of floors at once were each kept until
// all are written. One at a time, a run holds the tiles it keeps between
// converting and writing (16 MB at most: the first two sheets' 8 MB each),
// and the floors of the atlas being written (16 MB) with the sheet they are
// read again from (8 MB).
TEST(HostileMap, ManyLargeTilesetsAreConvertedAndWrittenOneAtATime) {
  const std::string map = MapOfTilesets(8);
  const std::vector<std::uint8_t> sheet = LargeSheet();
  testing::ResourceBounds bounds;
  bounds.cpuSeconds = 20;
  bounds.wallSeconds = 60;
  const testing::BoundedOutcome outcome = testing::RunBounded(
      [&] {
        OneFile files(map, sheet);
        MapRun run({"many.tmx"}, files, {});
        run.Convert();
        if (run.Inputs()[0].failure) return *run.Inputs()[0].failure;
        std::string written;
        for (const TilesetFile& file : run.Files()) {
          std::ostringstream out;
          file.write(out);
          written += file.name + (out.str().size() > 1000 ? " " : "(short) ");
        }
        return written;
      },
      bounds);
  ASSERT_EQ(outcome.ending, testing::BoundedOutcome::Ending::Reported) << testing::Describe(outcome);
  EXPECT_EQ(outcome.report, "many.tmx sheet.png sheet_2.png sheet_3.png sheet_4.png sheet_5.png sheet_6.png "
                            "sheet_7.png sheet_8.png ");
  // AddressSanitizer holds freed memory back for a while: there only the
  // conversion itself is checked.
  if (testing::AddressSpaceBoundAvailable()) {
    EXPECT_LT(outcome.rssGrowthKb, 64 * 1024) << testing::Describe(outcome);
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace tessaro::maps
