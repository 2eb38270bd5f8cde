// The page's zips read back by a reader written here from the format's
// description (the end record, the zip64 end records, the central
// directory, each local header), with zlib's own inflate and checksum.
#include "ZipArchive.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct ReadMember {
  std::string name;
  Bytes bytes;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint16_t time = 0;
  std::uint16_t date = 0;
};

std::uint64_t Little(const Bytes& zip, std::size_t at, int bytes) {
  if (at + static_cast<std::size_t>(bytes) > zip.size()) throw std::out_of_range("past the zip's end");
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | zip[at + static_cast<std::size_t>(i)];
  return value;
}

Bytes Inflated(std::span<const std::uint8_t> data, std::size_t size) {
  Bytes out(size + 1);  // room for one byte too many, so inflate has somewhere to write
  z_stream stream{};
  inflateInit2(&stream, -15);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  const bool whole = status == Z_STREAM_END && stream.total_out == size && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!whole) throw std::runtime_error("a member does not inflate to its size");
  out.resize(size);
  return out;
}

// Every member, by the central directory, each checked against its local
// header and its CRC.
std::vector<ReadMember> ReadZip(const Bytes& zip) {
  const std::size_t end = zip.size() - 22;
  EXPECT_EQ(Little(zip, end, 4), 0x06054B50u);
  std::uint64_t count = Little(zip, end + 10, 2);
  std::uint64_t directory = Little(zip, end + 16, 4);
  if (count == 0xFFFF) {
    EXPECT_EQ(Little(zip, end - 20, 4), 0x07064B50u) << "the zip64 end locator";
    const std::size_t record = Little(zip, end - 20 + 8, 8);
    EXPECT_EQ(Little(zip, record, 4), 0x06064B50u);
    count = Little(zip, record + 32, 8);
    directory = Little(zip, record + 48, 8);
  }
  std::vector<ReadMember> members;
  std::size_t at = directory;
  for (std::uint64_t index = 0; index < count; ++index) {
    EXPECT_EQ(Little(zip, at, 4), 0x02014B50u);
    ReadMember member;
    member.flags = static_cast<std::uint16_t>(Little(zip, at + 8, 2));
    member.method = static_cast<std::uint16_t>(Little(zip, at + 10, 2));
    member.time = static_cast<std::uint16_t>(Little(zip, at + 12, 2));
    member.date = static_cast<std::uint16_t>(Little(zip, at + 14, 2));
    const auto crc = static_cast<std::uint32_t>(Little(zip, at + 16, 4));
    const std::size_t compressed = Little(zip, at + 20, 4);
    const std::size_t size = Little(zip, at + 24, 4);
    const std::size_t nameLength = Little(zip, at + 28, 2);
    const std::size_t skipped = Little(zip, at + 30, 2) + Little(zip, at + 32, 2);
    const std::size_t local = Little(zip, at + 42, 4);
    member.name.assign(zip.begin() + static_cast<std::ptrdiff_t>(at + 46),
                       zip.begin() + static_cast<std::ptrdiff_t>(at + 46 + nameLength));
    at += 46 + nameLength + skipped;

    EXPECT_EQ(Little(zip, local, 4), 0x04034B50u);
    EXPECT_EQ(Little(zip, local + 8, 2), member.method);
    EXPECT_EQ(Little(zip, local + 14, 4), crc);
    EXPECT_EQ(Little(zip, local + 18, 4), compressed);
    EXPECT_EQ(Little(zip, local + 22, 4), size);
    const std::size_t data = local + 30 + Little(zip, local + 26, 2) + Little(zip, local + 28, 2);
    if (data + compressed > zip.size()) throw std::out_of_range("a member past the zip's end");
    const std::span<const std::uint8_t> stored(zip.data() + data, compressed);
    member.bytes = member.method == 8 ? Inflated(stored, size) : Bytes(stored.begin(), stored.end());
    EXPECT_EQ(static_cast<std::uint32_t>(crc32_z(0, member.bytes.data(), member.bytes.size())), crc) << member.name;
    members.push_back(std::move(member));
  }
  return members;
}

struct Given {
  std::string name;
  Bytes bytes;
  bool deflate;
};

Bytes Zipped(const std::vector<Given>& given, const ZipTime& at = {}) {
  ZipArchive archive(at);
  Bytes zip;
  for (const Given& member : given) {
    const Bytes part = archive.Add(member.name, member.bytes, member.deflate);
    zip.insert(zip.end(), part.begin(), part.end());
  }
  const Bytes end = archive.End();
  zip.insert(zip.end(), end.begin(), end.end());
  return zip;
}

Bytes Noise(std::size_t size) {
  Bytes bytes(size);
  std::uint32_t state = 7;
  for (std::uint8_t& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(ZipArchive, EveryMemberReadsBackAsItWasGiven) {
  std::string tiles;
  for (int row = 0; row < 2000; ++row) tiles += "<tile id=\"" + std::to_string(row) + "\"/>\n";
  const std::vector<std::vector<Given>> table = {
      {},
      {{"kit.tsx", Text(tiles), true}},
      {{"kit.png", Noise(5000), false}, {"kit.tsx", Text(tiles), true}, {"kit.tmx", Text("<map/>"), true}},
      {{"empty.txt", {}, true}, {"empty.png", {}, false}},
      {{"tuile-\xC3\xA9t\xC3\xA9_rf.png", Noise(300), false}},
      {{"noise.bmp", Noise(1 << 20), true}},  // deflates larger than it is
  };
  for (const std::vector<Given>& given : table) {
    SCOPED_TRACE(given.empty() ? std::string("no member") : given.front().name);
    const std::vector<ReadMember> read = ReadZip(Zipped(given));
    ASSERT_EQ(read.size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
      EXPECT_EQ(read[i].name, given[i].name);
      EXPECT_EQ(read[i].bytes, given[i].bytes) << given[i].name;
      EXPECT_EQ(read[i].method, given[i].deflate ? 8 : 0);
      EXPECT_EQ(read[i].flags & (1 << 11), 1 << 11) << "names are UTF-8";
    }
  }
}

TEST(ZipArchive, MoreMembersThanTheClassicEndRecordCountsAreCountedInTheZip64One) {
  std::vector<Given> given;
  for (int number = 0; number < 70000; ++number) given.push_back({"t" + std::to_string(number) + ".bmp", Text("x"), number % 2 == 0});
  const std::vector<ReadMember> read = ReadZip(Zipped(given));
  ASSERT_EQ(read.size(), given.size());
  EXPECT_EQ(read.back().name, "t69999.bmp");
  EXPECT_EQ(read.back().bytes, Text("x"));
}

TEST(ZipArchive, MembersCarryTheTimeTheyWereMade) {
  const std::vector<ReadMember> read = ReadZip(Zipped({{"a.txt", Text("a"), true}}, ZipTime{2027, 1, 3, 17, 58, 41}));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].date, (2027 - 1980) << 9 | 1 << 5 | 3);
  EXPECT_EQ(read[0].time, 17 << 11 | 58 << 5 | 41 / 2);
}

}  // namespace
}  // namespace tessaro
