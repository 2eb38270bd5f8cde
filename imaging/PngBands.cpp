#include "PngBands.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <memory>

#include "DeflateInPieces.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"

namespace tessaro {
namespace {

// A band holds about this many bytes of filtered rows: large enough that
// starting one costs nothing to speak of, small enough that a picture of a
// few megapixels has a band for every core.
constexpr std::size_t kBandBytes = std::size_t{1} << 19;
// Deflate looks this far back; each band is primed with as much of the end
// of the band before it.
constexpr std::size_t kWindowBytes = 32768;
constexpr std::size_t kPixelBytes = 4;
// PNG's largest width or height.
constexpr int kLargestSide = 0x7FFFFFFF;

enum Filter : std::uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

std::uint8_t PaethPredictor(int left, int above, int aboveLeft) {
  const int estimate = left + above - aboveLeft;
  const int toLeft = std::abs(estimate - left);
  const int toAbove = std::abs(estimate - above);
  const int toAboveLeft = std::abs(estimate - aboveLeft);
  if (toLeft <= toAbove && toLeft <= toAboveLeft) return static_cast<std::uint8_t>(left);
  if (toAbove <= toAboveLeft) return static_cast<std::uint8_t>(above);
  return static_cast<std::uint8_t>(aboveLeft);
}

// Writes the filter byte and the row filtered by `filter` into `out`
// (row.size() + 1 bytes); `above` is the row before it, zeros for the first.
// Each filter has its own loop, so the compiler can make each one tight.
void FilterRow(Filter filter, std::span<const std::uint8_t> row, std::span<const std::uint8_t> above,
               std::uint8_t* out) {
  out[0] = filter;
  std::uint8_t* filtered = out + 1;
  const std::size_t length = row.size();
  const std::size_t lead = std::min(length, kPixelBytes);  // bytes with no pixel to their left
  const auto at = [](int value) { return static_cast<std::uint8_t>(value); };
  switch (filter) {
    case kNone: std::copy(row.begin(), row.end(), filtered); return;
    case kSub:
      std::copy(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(lead), filtered);
      for (std::size_t i = lead; i < length; ++i) filtered[i] = at(row[i] - row[i - kPixelBytes]);
      return;
    case kUp:
      for (std::size_t i = 0; i < length; ++i) filtered[i] = at(row[i] - above[i]);
      return;
    case kAverage:
      for (std::size_t i = 0; i < lead; ++i) filtered[i] = at(row[i] - above[i] / 2);
      for (std::size_t i = lead; i < length; ++i) filtered[i] = at(row[i] - (row[i - kPixelBytes] + above[i]) / 2);
      return;
    case kPaeth:
      for (std::size_t i = 0; i < lead; ++i) filtered[i] = at(row[i] - PaethPredictor(0, above[i], 0));
      for (std::size_t i = lead; i < length; ++i)
        filtered[i] = at(row[i] - PaethPredictor(row[i - kPixelBytes], above[i], above[i - kPixelBytes]));
      return;
  }
}

// The usual measure of how well a filtered row will compress: the sum of
// its bytes read as signed, in magnitude; smaller is better.
std::uint64_t Spread(const std::uint8_t* filtered, std::size_t length) {
  std::uint64_t sum = 0;
  for (std::size_t i = 1; i <= length; ++i) sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(filtered[i])));
  return sum;
}

// Filters one row into `out`: "up" for the fastest effort, otherwise
// whichever of the five filters spreads its bytes least (the first of
// equals).
void FilterForEffort(PngEffort effort, std::span<const std::uint8_t> row, std::span<const std::uint8_t> above,
                     std::uint8_t* out, std::vector<std::uint8_t>& trial) {
  if (effort == PngEffort::Fastest) {
    FilterRow(kUp, row, above, out);
    return;
  }
  trial.resize(row.size() + 1);
  std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
  for (const Filter filter : {kNone, kSub, kUp, kAverage, kPaeth}) {
    FilterRow(filter, row, above, trial.data());
    const std::uint64_t spread = Spread(trial.data(), row.size());
    if (spread < best) {
      best = spread;
      std::copy(trial.begin(), trial.end(), out);
    }
  }
}

// The Adler-32 of two runs of bytes one after the other, from each one's and
// the second's length. Adler-32 is A, one more than the sum of the bytes,
// and B, the sum of A after each byte, both modulo 65521: the second run's
// A values each grow by the first run's A less one. (zlib has this too, but
// its length type differs between the ways it is built.)
std::uint32_t CombinedAdler(std::uint32_t first, std::uint32_t second, std::uint64_t secondLength) {
  constexpr std::uint64_t kModulus = 65521;
  const std::uint64_t firstA = first & 0xFFFF;
  const std::uint64_t firstB = first >> 16;
  const std::uint64_t secondA = second & 0xFFFF;
  const std::uint64_t secondB = second >> 16;
  const std::uint64_t a = (firstA + secondA + kModulus - 1) % kModulus;
  const std::uint64_t b = (firstB + secondB + (secondLength % kModulus) * ((firstA + kModulus - 1) % kModulus)) % kModulus;
  return static_cast<std::uint32_t>(b << 16 | a);
}

int LevelOf(PngEffort effort) { return effort == PngEffort::Fastest ? 1 : 6; }

void PutBigEndian(std::uint32_t value, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(value >> 24);
  out[1] = static_cast<std::uint8_t>(value >> 16);
  out[2] = static_cast<std::uint8_t>(value >> 8);
  out[3] = static_cast<std::uint8_t>(value);
}

// One chunk whose data is the pieces given, one after the other.
void WriteChunk(std::ostream& out, const char* type, std::initializer_list<std::span<const std::uint8_t>> pieces) {
  std::uint64_t length = 0;
  for (const auto& piece : pieces) length += piece.size();
  if (length > static_cast<std::uint64_t>(kLargestSide)) throw InternalError(messages::kPngSizeRefused);
  std::array<std::uint8_t, 4> lengthBytes{};
  PutBigEndian(static_cast<std::uint32_t>(length), lengthBytes.data());
  const auto* typeBytes = reinterpret_cast<const std::uint8_t*>(type);
  uLong crc = crc32(0L, typeBytes, 4);
  out.write(reinterpret_cast<const char*>(lengthBytes.data()), 4);
  out.write(type, 4);
  for (const auto& piece : pieces) {
    // zlib starts again from nothing when given no bytes at all.
    if (piece.empty()) continue;
    crc = crc32_z(crc, piece.data(), piece.size());
    out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
  }
  std::array<std::uint8_t, 4> crcBytes{};
  PutBigEndian(static_cast<std::uint32_t>(crc), crcBytes.data());
  out.write(reinterpret_cast<const char*>(crcBytes.data()), 4);
  if (!out.good()) ThrowStreamWriteError();
}

}  // namespace

// zlib's state for one level, reset between bands.
struct BandScratch::Deflater {
  explicit Deflater(int at) : level(at) {
    const int started = deflateInit2(&stream, at, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    if (started == Z_MEM_ERROR) throw ImageError(messages::kOutOfMemory);
    if (started != Z_OK) throw InternalError(messages::PngEncoderRefused(started));
  }
  ~Deflater() { deflateEnd(&stream); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Raw deflate of `input` into `output`, primed with `dictionary`; the last
  // band ends the stream, the others end on a byte boundary so the next can
  // follow.
  std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> dictionary, std::span<const std::uint8_t> input,
                                    bool last, std::vector<std::uint8_t>& output) {
    deflateReset(&stream);
    if (!dictionary.empty()) deflateSetDictionary(&stream, dictionary.data(), static_cast<uInt>(dictionary.size()));
    // Bands compress to a fraction of their size: the room grows only for
    // those that do not.
    output.resize(std::max<std::size_t>(output.size(), input.size() / 4 + 4096));
    const Deflated deflated = DeflateInPieces(stream, input, last ? Z_FINISH : Z_SYNC_FLUSH, output, 0);
    if (deflated.refusal != Z_OK) throw InternalError(messages::PngEncoderRefused(deflated.refusal));
    return std::vector<std::uint8_t>(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(deflated.size));
  }

  int level;
  z_stream stream{};
};

BandScratch::BandScratch() = default;
BandScratch::~BandScratch() = default;

PngBands::PngBands(int width, int height, PngEffort effort) : width_(width), height_(height), effort_(effort) {
  if (width <= 0 || height <= 0 || width > kLargestSide / static_cast<int>(kPixelBytes) || height > kLargestSide)
    throw InternalError(messages::kPngSizeRefused);
  rowsPerBand_ = static_cast<int>(std::clamp<std::size_t>(kBandBytes / (Stride() + 1), 1, static_cast<std::size_t>(height)));
}

std::size_t PngBands::Stride() const { return static_cast<std::size_t>(width_) * kPixelBytes; }

int PngBands::Count() const { return (height_ - 1) / rowsPerBand_ + 1; }

int PngBands::FirstRow(int band) const { return band * rowsPerBand_; }

int PngBands::RowCount(int band) const { return std::min(rowsPerBand_, height_ - FirstRow(band)); }

int PngBands::ContextRows(int band) const {
  // The filtered rows that fill deflate's window, and one more before them
  // to filter the first of them against.
  const auto windowRows = static_cast<int>((kWindowBytes + Stride()) / (Stride() + 1));
  return std::min(FirstRow(band), windowRows + 1);
}

CompressedBand PngBands::Compress(int band, std::span<const std::uint8_t> context,
                                  std::span<const std::uint8_t> rows) const {
  BandScratch scratch;
  return Compress(band, context, rows, scratch);
}

CompressedBand PngBands::CompressRun(int band, std::span<const std::uint8_t> contextAndRows) const {
  if (band < 0 || band >= Count()) throw InternalError(messages::kPngBandMisfit);
  const std::size_t split = static_cast<std::size_t>(ContextRows(band)) * Stride();
  if (split > contextAndRows.size()) throw InternalError(messages::kPngBandMisfit);
  return Compress(band, contextAndRows.first(split), contextAndRows.subspan(split));
}

CompressedBand PngBands::Compress(int band, std::span<const std::uint8_t> context, std::span<const std::uint8_t> rows,
                                  BandScratch& scratch) const {
  const std::size_t stride = Stride();
  const auto contextRows = static_cast<std::size_t>(ContextRows(band));
  const auto bandRows = static_cast<std::size_t>(RowCount(band));
  if (band < 0 || band >= Count() || context.size() != contextRows * stride || rows.size() != bandRows * stride)
    throw InternalError(messages::kPngBandMisfit);
  // The context's first row only stands above the next, unless it is the
  // picture's first.
  const bool fromTop = FirstRow(band) == static_cast<int>(contextRows);
  const std::size_t filteredContext = fromTop ? contextRows : contextRows - 1;
  std::vector<std::uint8_t>& filtered = scratch.filtered_;
  filtered.resize((filteredContext + bandRows) * (stride + 1));
  const std::vector<std::uint8_t> zeros(fromTop ? stride : 0);
  std::vector<std::uint8_t>& trial = scratch.trial_;
  const auto rowOf = [&](std::size_t index) {
    // Rows of context and band as one run.
    return index < contextRows ? context.subspan(index * stride, stride)
                               : rows.subspan((index - contextRows) * stride, stride);
  };
  const std::size_t firstFiltered = fromTop ? 0 : 1;
  for (std::size_t index = firstFiltered; index < contextRows + bandRows; ++index) {
    const std::span<const std::uint8_t> above = index == 0 ? std::span<const std::uint8_t>(zeros) : rowOf(index - 1);
    FilterForEffort(effort_, rowOf(index), above, filtered.data() + (index - firstFiltered) * (stride + 1), trial);
  }
  const std::size_t dictionaryBytes = filteredContext * (stride + 1);
  const std::span<const std::uint8_t> all(filtered.data(), filtered.size());
  const std::span<const std::uint8_t> dictionary =
      all.subspan(dictionaryBytes - std::min(dictionaryBytes, kWindowBytes), std::min(dictionaryBytes, kWindowBytes));
  const std::span<const std::uint8_t> input = all.subspan(dictionaryBytes);
  CompressedBand compressed;
  if (!scratch.deflater_ || scratch.deflater_->level != LevelOf(effort_))
    scratch.deflater_ = std::make_unique<BandScratch::Deflater>(LevelOf(effort_));
  compressed.deflated = scratch.deflater_->Deflate(dictionary, input, band == Count() - 1, scratch.output_);
  compressed.adler = static_cast<std::uint32_t>(adler32_z(1L, input.data(), input.size()));
  compressed.length = input.size();
  return compressed;
}

void PngBands::WriteStart(std::ostream& out) const {
  static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.write(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
  std::array<std::uint8_t, 13> header{};
  PutBigEndian(static_cast<std::uint32_t>(width_), header.data());
  PutBigEndian(static_cast<std::uint32_t>(height_), header.data() + 4);
  header[8] = 8;  // bits per sample
  header[9] = 6;  // RGBA
  WriteChunk(out, "IHDR", {header});
}

void PngBands::WriteBand(std::ostream& out, int band, const CompressedBand& compressed) {
  // zlib's header, saying the level, before the first band; its checksum of
  // everything after the last.
  const std::array<std::uint8_t, 2> zlibHeader{0x78, static_cast<std::uint8_t>(effort_ == PngEffort::Fastest ? 0x01 : 0x9C)};
  adler_ = CombinedAdler(adler_, compressed.adler, compressed.length);
  std::array<std::uint8_t, 4> checksum{};
  PutBigEndian(adler_, checksum.data());
  const std::span<const std::uint8_t> before = band == 0 ? std::span<const std::uint8_t>(zlibHeader) : std::span<const std::uint8_t>();
  const std::span<const std::uint8_t> after = band == Count() - 1 ? std::span<const std::uint8_t>(checksum) : std::span<const std::uint8_t>();
  WriteChunk(out, "IDAT", {before, compressed.deflated, after});
}

void PngBands::WriteEnd(std::ostream& out) const { WriteChunk(out, "IEND", {}); }

}  // namespace tessaro
