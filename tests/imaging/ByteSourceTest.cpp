// The block cache under the file and page sources: reads that span blocks or
// run past the end, what the cache saves, and a raw read that comes up short.

#include "ByteSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "BmpBuilder.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "ScratchFolder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

// Bytes whose every position holds a different value from its neighbours,
// so a copy from the wrong offset shows.
Bytes Numbered(std::size_t count) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

struct RawRead {
  std::uint64_t start;
  std::size_t length;
  bool operator==(const RawRead&) const = default;
};

// Bytes in memory behind the cache, recording every raw block read. From the
// read numbered `shortFrom` on it comes up one byte short after filling the
// buffer, as a file that shrank after it was opened would.
class RecordingSource final : public BlockCachedSource {
 public:
  RecordingSource(Bytes bytes, std::size_t blockSize) : BlockCachedSource(blockSize), bytes_(std::move(bytes)) {}

  std::uint64_t Size() const override { return bytes_.size(); }

  std::vector<RawRead> reads;
  std::size_t shortFrom = SIZE_MAX;

 private:
  std::size_t ReadBlock(std::uint64_t start, std::span<std::uint8_t> out) override {
    const bool comesUpShort = reads.size() >= shortFrom;
    reads.push_back({start, out.size()});
    const std::size_t count = std::min<std::size_t>(out.size(), bytes_.size() - start);
    // The buffer is the cache's own block: filling it with other bytes shows
    // whether a failed block is taken for the one read before.
    std::fill(out.begin(), out.end(), std::uint8_t{0xA5});
    std::memcpy(out.data(), bytes_.data() + start, count);
    return comesUpShort ? count - 1 : count;
  }

  Bytes bytes_;
};

constexpr std::size_t kBlock = 16;
constexpr std::size_t kSize = 100;  // six whole blocks and a last one of 4 bytes

// Each read copies the bytes that exist and no more, and costs one raw read
// of every block it touches, each aligned and none past the end.
TEST(BlockCachedSource, ReadsCopyTheBytesThatExistThroughAlignedBlocks) {
  const Bytes bytes = Numbered(kSize);
  const struct {
    const char* name;
    std::uint64_t offset;
    std::size_t length;
    std::size_t copied;
  } rows[] = {
      {"inside one block", 3, 5, 5},
      {"exactly one block", 16, 16, 16},
      {"across a block edge", 14, 4, 4},
      {"across several blocks", 5, 60, 60},
      {"the whole source", 0, kSize, kSize},
      {"up to the end", 90, 10, 10},
      {"into the short last block", 95, 10, 5},
      {"far past the end from inside", 50, 1000, 50},
      {"at the end", kSize, 4, 0},
      {"far past the end", std::uint64_t{1} << 40, 4, 0},
      {"nothing asked", 10, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RecordingSource source(bytes, kBlock);
    Bytes out(row.length, 0xEE);
    ASSERT_EQ(source.ReadAt(row.offset, out), row.copied);
    for (std::size_t i = 0; i < row.length; ++i)
      ASSERT_EQ(out[i], i < row.copied ? bytes[row.offset + i] : 0xEE) << "byte " << i;
    std::vector<RawRead> expected;
    if (row.copied > 0)
      for (std::uint64_t block = row.offset / kBlock; block <= (row.offset + row.copied - 1) / kBlock; ++block)
        expected.push_back({block * kBlock, std::min<std::size_t>(kBlock, kSize - block * kBlock)});
    EXPECT_EQ(source.reads, expected);
  }
}

// The cache holds one block: reads inside it cost nothing more, a read
// elsewhere replaces it, and going back reads it again.
TEST(BlockCachedSource, OnlyReadsOutsideTheHeldBlockCostARawRead) {
  RecordingSource source(Numbered(kSize), kBlock);
  const Bytes bytes = Numbered(kSize);
  const struct {
    std::uint64_t offset;
    std::size_t length;
    std::size_t rawReads;  // in all, after this read
  } steps[] = {
      {3, 5, 1}, {8, 8, 1}, {0, 1, 1}, {15, 2, 2}, {17, 3, 2}, {4, 1, 3}, {96, 4, 4}, {99, 1, 4},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.offset);
    Bytes out(step.length);
    ASSERT_EQ(source.ReadAt(step.offset, out), step.length);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(step.offset)));
    EXPECT_EQ(source.reads.size(), step.rawReads);
  }
}

// A short raw read is a read error, never a shorter picture; the block it
// half filled is not taken for the block held before it.
TEST(BlockCachedSource, AShortRawReadIsAStreamReadErrorAndKeepsNothing) {
  const Bytes bytes = Numbered(kSize);
  RecordingSource source(bytes, kBlock);
  Bytes out(4);
  ASSERT_EQ(source.ReadAt(0, out), 4u);
  source.shortFrom = 1;
  try {
    source.ReadAt(40, out);
    FAIL() << "a short raw read was taken";
  } catch (const ImageError& error) {
    EXPECT_STREQ(error.what(), messages::kStreamReadError);
  }
  source.shortFrom = SIZE_MAX;
  ASSERT_EQ(source.ReadAt(0, out), 4u);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin()));
  EXPECT_EQ(source.reads.size(), 3u);
}

TEST(BlockCachedSource, BlocksOfNoBytesAreABrokenPromise) {
  EXPECT_THROW(RecordingSource(Numbered(4), 0), InternalError);
}

class FileSourceTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-file-source"};
  const fs::path folder_ = scratch_.Path();
};

// A file of several blocks reads back whole in uneven pieces, forwards and
// backwards; one that shrinks after it was opened gives a read error.
TEST_F(FileSourceTest, ReadsAFileInPiecesAndRefusesOneThatShrank) {
  const Bytes bytes = Numbered(10000);
  const std::string path = (folder_ / "picture.bin").string();
  testing::WriteFile(path, bytes);
  FileSource source(path);
  ASSERT_EQ(source.Size(), bytes.size());
  for (const std::size_t piece : {std::size_t{1000}, std::size_t{4096}, std::size_t{4097}}) {
    SCOPED_TRACE(piece);
    Bytes read(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      const std::size_t length = std::min(piece, bytes.size() - at);
      ASSERT_EQ(source.ReadAt(at, std::span(read).subspan(at, length)), length);
    }
    EXPECT_EQ(read, bytes);
    Bytes backwards(bytes.size());
    for (std::size_t end = bytes.size(); end > 0; end -= std::min(piece, end)) {
      const std::size_t at = end - std::min(piece, end);
      ASSERT_EQ(source.ReadAt(at, std::span(backwards).subspan(at, end - at)), end - at);
    }
    EXPECT_EQ(backwards, bytes);
  }
  fs::resize_file(path, 100);
  Bytes out(4);
  try {
    source.ReadAt(8000, out);
    FAIL() << "a file that shrank was read as shorter";
  } catch (const ImageError& error) {
    EXPECT_STREQ(error.what(), messages::kStreamReadError);
  }
}

// What cannot be read as a file is refused before a byte is read, with the
// path and the system's words for why; a pipe is refused, never opened, as
// opening it would wait for a writer.
TEST_F(FileSourceTest, RefusesWhatIsNoReadableFileSayingWhy) {
  testing::WriteFile((folder_ / "plain.bmp").string(), Numbered(10));
  fs::create_directory(folder_ / "folder.bmp");
  struct Row {
    const char* name;
    fs::path path;
    const char* reason;
  };
  std::vector<Row> rows = {
      {"missing", folder_ / "missing.bmp", "No such file or directory"},
      {"a folder", folder_ / "folder.bmp", "Is a directory"},
#ifdef _WIN32
      // Windows finds no path through a file.
      {"under a file", folder_ / "plain.bmp" / "inner.bmp", "No such file or directory"},
#else
      {"under a file", folder_ / "plain.bmp" / "inner.bmp", "Not a directory"},
#endif
  };
#ifndef _WIN32
  ASSERT_EQ(mkfifo((folder_ / "pipe.bmp").c_str(), 0600), 0);
  rows.push_back({"a named pipe", folder_ / "pipe.bmp", messages::kNotARegularFile});
#endif
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = row.path.string();
    try {
      FileSource source(path);
      ADD_FAILURE() << "opened";
    } catch (const ImageError& error) {
      EXPECT_EQ(error.what(), messages::CannotOpenFile(path));
      EXPECT_EQ(error.Reason(), row.reason);
    }
  }
}

}  // namespace
}  // namespace tessaro
