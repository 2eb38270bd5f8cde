// A map whose layer declares 4 x 4 cells but whose data inflates to 64 MB,
// converted in a child process with 256 MB of address space and a few
// seconds: it must be refused at the 65th byte, its memory never growing
// toward what the data would become.

#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <map>
#include <string>
#include <vector>

#include "Base64.h"
#include "BoundedRun.h"
#include "ImageError.h"
#include "MapRun.h"
#include "Messages.h"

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

std::vector<std::uint8_t> Bomb(const std::string& compression) {
  const std::vector<std::uint8_t> zeros(std::size_t{64} << 20);
  if (compression == "zstd") {
    std::vector<std::uint8_t> packed(ZSTD_compressBound(zeros.size()));
    packed.resize(ZSTD_compress(packed.data(), packed.size(), zeros.data(), zeros.size(), 1));
    return packed;
  }
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, compression == "gzip" ? 31 : 15, 9, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> packed(deflateBound(&stream, static_cast<uLong>(zeros.size())));
  stream.next_in = const_cast<Bytef*>(zeros.data());
  stream.avail_in = static_cast<uInt>(zeros.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

TEST(HostileMap, ALayerInflatingFarPastItsCellsIsRefusedInBoundedMemory) {
  for (const std::string compression : {"zlib", "gzip", "zstd"}) {
    SCOPED_TRACE(compression);
    const std::string map =
        "<map orientation=\"orthogonal\" width=\"4\" height=\"4\" tilewidth=\"8\" tileheight=\"8\">"
        "<layer id=\"1\" name=\"bomb\" width=\"4\" height=\"4\"><data encoding=\"base64\" compression=\"" +
        compression + "\">" + EncodeBase64(Bomb(compression)) + "</data></layer></map>";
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

#endif  // _WIN32

}  // namespace
}  // namespace tessaro::maps
