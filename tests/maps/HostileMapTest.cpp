// A map whose layer declares 4 x 4 cells but whose data inflates to 64 MB,
// converted in a child process with 256 MB of address space and a few
// seconds: it must be refused at the 65th byte, its memory never growing
// toward what the data would become.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Base64.h"
#include "BoundedRun.h"
#include "ImageError.h"
#include "IndependentlyPacked.h"
#include "MapRun.h"
#include "Messages.h"
#include "TiledReading.h"

namespace tessaro::maps {
namespace {

#ifndef _WIN32

class OneFile final : public MapFileProvider {
 public:
  explicit OneFile(std::string text) : text_(std::move(text)) {}
  std::string ReadText(const std::string&) override { return text_; }
  std::unique_ptr<ByteSource> OpenPicture(const std::string& path) override {
    throw ImageError(messages::CannotOpenFile(path));
  }

 private:
  std::string text_;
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

#if defined(__SANITIZE_ADDRESS__)
constexpr long kResidentQuarters = 5;
#else
constexpr long kResidentQuarters = 4;
#endif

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
      testing::ResourceBounds{std::uint64_t{1} << 30, 20, 60});
  ASSERT_EQ(outcome.ending, testing::BoundedOutcome::Ending::Reported) << testing::Describe(outcome);
  EXPECT_EQ(outcome.report, std::to_string(kWidth * kHeight));
  // The text (32 MB), the packed cells while they grow (up to 128 MB) and
  // the layer's cells (64 MB); under AddressSanitizer its shadow of what is
  // resident, an eighth more, and its red zones.
  EXPECT_LT(outcome.rssGrowthKb, 240 * 1024 * kResidentQuarters / 4) << testing::Describe(outcome);
}

#endif  // _WIN32

}  // namespace
}  // namespace tessaro::maps
