#include "ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "DeflateInPieces.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "PageMessages.h"

namespace tessaro {
namespace {

constexpr std::uint32_t kLocalHeader = 0x04034B50;
constexpr std::uint32_t kCentralHeader = 0x02014B50;
constexpr std::uint32_t kEndRecord = 0x06054B50;
constexpr std::uint32_t kZip64EndRecord = 0x06064B50;
constexpr std::uint32_t kZip64EndLocator = 0x07064B50;
constexpr std::uint16_t kVersion = 20;       // deflate, and folders
constexpr std::uint16_t kZip64Version = 45;  // the zip64 end records
constexpr std::uint16_t kUtf8Names = 1 << 11;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kMostClassicMembers = 0xFFFF;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void Put64(std::vector<std::uint8_t>& out, std::uint64_t value) {
  Put32(out, static_cast<std::uint32_t>(value));
  Put32(out, static_cast<std::uint32_t>(value >> 32));
}

std::uint32_t Fits32(std::uint64_t value) {
  if (value > std::numeric_limits<std::uint32_t>::max()) throw InternalError(messages::kZipTooLarge);
  return static_cast<std::uint32_t>(value);
}

std::uint16_t DosDate(const ZipTime& at) {
  const int year = std::clamp(at.year, 1980, 2107) - 1980;
  return static_cast<std::uint16_t>(year << 9 | std::clamp(at.month, 1, 12) << 5 | std::clamp(at.day, 1, 31));
}

std::uint16_t DosTime(const ZipTime& at) {
  return static_cast<std::uint16_t>(std::clamp(at.hours, 0, 23) << 11 | std::clamp(at.minutes, 0, 59) << 5 |
                                    std::clamp(at.seconds, 0, 59) / 2);
}

}  // namespace

// zlib's raw deflate at its fastest level, reset between members.
class ZipArchive::Deflater {
 public:
  Deflater() {
    const int started = deflateInit2(&stream_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    if (started == Z_MEM_ERROR) throw ImageError(messages::kOutOfMemory);
    if (started != Z_OK) throw InternalError(messages::kZipDeflateRefused);
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void Deflate(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& out) {
    deflateReset(&stream_);
    const std::size_t start = out.size();
    out.resize(start + input.size() / 2 + 64);
    const Deflated deflated = DeflateInPieces(stream_, input, Z_FINISH, out, start);
    if (deflated.refusal != Z_OK) throw InternalError(messages::kZipDeflateRefused);
    out.resize(start + deflated.size);
  }

 private:
  z_stream stream_{};
};

ZipArchive::ZipArchive(const ZipTime& modified) : date_(DosDate(modified)), time_(DosTime(modified)) {}
ZipArchive::~ZipArchive() = default;

std::vector<std::uint8_t> ZipArchive::Add(std::string_view name, std::span<const std::uint8_t> bytes, bool deflate) {
  if (name.size() > 0xFFFF) throw InternalError(messages::kZipTooLarge);
  const auto crc = static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
  std::vector<std::uint8_t> out;
  out.reserve(30 + name.size() + (deflate ? bytes.size() / 2 : bytes.size()));
  Put32(out, kLocalHeader);
  Put16(out, kVersion);
  Put16(out, kUtf8Names);
  Put16(out, deflate ? kDeflated : kStored);
  Put16(out, time_);
  Put16(out, date_);
  Put32(out, crc);
  const std::size_t sizesAt = out.size();
  Put32(out, 0);  // the compressed size, once known
  Put32(out, Fits32(bytes.size()));
  Put16(out, static_cast<std::uint32_t>(name.size()));
  Put16(out, 0);
  out.insert(out.end(), name.begin(), name.end());
  const std::size_t dataAt = out.size();
  if (deflate) {
    if (!deflater_) deflater_ = std::make_unique<Deflater>();
    deflater_->Deflate(bytes, out);
  } else {
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  const std::uint32_t compressedSize = Fits32(out.size() - dataAt);
  for (std::size_t byte = 0; byte < 4; ++byte) out[sizesAt + byte] = static_cast<std::uint8_t>(compressedSize >> (8 * byte));
  members_.push_back(Member{std::string(name), deflate ? kDeflated : kStored, crc, compressedSize,
                            static_cast<std::uint32_t>(bytes.size()), Fits32(written_)});
  written_ += out.size();
  return out;
}

std::vector<std::uint8_t> ZipArchive::End() const {
  std::vector<std::uint8_t> out;
  for (const Member& member : members_) {
    Put32(out, kCentralHeader);
    Put16(out, kVersion);
    Put16(out, kVersion);
    Put16(out, kUtf8Names);
    Put16(out, member.method);
    Put16(out, time_);
    Put16(out, date_);
    Put32(out, member.crc);
    Put32(out, member.compressedSize);
    Put32(out, member.size);
    Put16(out, static_cast<std::uint32_t>(member.name.size()));
    Put16(out, 0);  // extra field
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, member.offset);
    out.insert(out.end(), member.name.begin(), member.name.end());
  }
  const std::uint64_t directoryAt = written_;
  const std::uint64_t directorySize = out.size();
  const bool zip64 = members_.size() > kMostClassicMembers;
  if (zip64) {
    const std::uint64_t recordAt = directoryAt + directorySize;
    Put32(out, kZip64EndRecord);
    Put64(out, 44);  // the record's size after this field
    Put16(out, kZip64Version);
    Put16(out, kZip64Version);
    Put32(out, 0);
    Put32(out, 0);
    Put64(out, members_.size());
    Put64(out, members_.size());
    Put64(out, directorySize);
    Put64(out, directoryAt);
    Put32(out, kZip64EndLocator);
    Put32(out, 0);
    Put64(out, recordAt);
    Put32(out, 1);
  }
  const auto classicCount = static_cast<std::uint32_t>(std::min<std::size_t>(members_.size(), kMostClassicMembers));
  Put32(out, kEndRecord);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, classicCount);
  Put16(out, classicCount);
  Put32(out, Fits32(directorySize));
  Put32(out, Fits32(directoryAt));
  Put16(out, 0);  // comment
  return out;
}

}  // namespace tessaro
