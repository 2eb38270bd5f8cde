#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// When the members were made, as a zip keeps it: to two seconds, local time.
struct ZipTime {
  int year = 1980;  // 1980 to 2107
  int month = 1;
  int day = 1;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

// A zip archive written a member at a time, as the page offers its files
// for download: each member's local header and data are handed back as it
// is added, so no more than one member is held at once, and the central
// directory comes at the end, with the zip64 end records once there are
// more members than the classic end record counts. A member is stored as
// it is, or deflated at zlib's fastest level; names are UTF-8.
class ZipArchive {
 public:
  explicit ZipArchive(const ZipTime& modified);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // The member's local header and data. Throws "Out of memory" when zlib
  // has none, and an internal error for a member or an archive past 4 GB,
  // which the page never makes.
  std::vector<std::uint8_t> Add(std::string_view name, std::span<const std::uint8_t> bytes, bool deflate);

  // The central directory and the end records, after the last member.
  std::vector<std::uint8_t> End() const;

 private:
  struct Member {
    std::string name;
    std::uint16_t method;
    std::uint32_t crc;
    std::uint32_t compressedSize;
    std::uint32_t size;
    std::uint32_t offset;
  };
  class Deflater;

  std::uint16_t date_;
  std::uint16_t time_;
  std::vector<Member> members_;
  std::uint64_t written_ = 0;
  std::unique_ptr<Deflater> deflater_;
};

}  // namespace tessaro
