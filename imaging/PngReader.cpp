#include "PngReader.h"

#include <spng.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "AxisSampler.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "SpngContext.h"

namespace tessaro {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The format's own limit on either axis.
constexpr std::uint32_t kMaxHeight = 0x7FFFFFFF;
// Ancillary chunks (text, colour profiles, unknown chunks) are kept in memory
// by the decoder: one may not exceed this, nor all of them together twice it.
constexpr std::size_t kMaxChunkSize = std::size_t{8} << 20;
constexpr std::size_t kChunkCacheLimit = std::size_t{16} << 20;
constexpr std::size_t kBytesPerPixel = 4;  // decoded as 8-bit RGBA


// Where the decoder's sequential reads have got to in the source.
struct SourceStream {
  ByteSource* source;
  std::uint64_t offset;
};

// Called from C: nothing may be thrown through it, so a failing source is
// reported as the decoder's I/O error.
int ReadFromSource(spng_ctx*, void* user, void* destination, std::size_t length) {
  auto* stream = static_cast<SourceStream*>(user);
  try {
    const std::size_t copied =
        stream->source->ReadAt(stream->offset, std::span(static_cast<std::uint8_t*>(destination), length));
    stream->offset += copied;
    return copied == length ? 0 : SPNG_IO_EOF;
  } catch (...) {
    return SPNG_IO_ERROR;
  }
}

[[noreturn]] void ThrowPngError(int code) {
  switch (code) {
    case SPNG_IO_EOF:
    case SPNG_IO_ERROR: ThrowStreamReadError();
    case SPNG_EUSER_WIDTH: throw ImageError(messages::kPngImageIsTooWide);
    case SPNG_ECHUNK_LIMITS: throw ImageError(messages::kPngChunksTooLarge);
    case SPNG_EMEM: throw ImageError(messages::kOutOfMemory);
    default: throw ImageError(messages::kPngImageIsNotValid);
  }
}

void Check(int code) {
  if (code != 0) ThrowPngError(code);
}

// Adam7: the columns a pass holds start here and repeat at this step.
constexpr std::array<std::uint32_t, 7> kPassFirstColumn{0, 4, 0, 2, 0, 1, 0};
constexpr std::array<std::uint32_t, 7> kPassColumnStep{8, 8, 4, 4, 2, 2, 1};

bool ColumnInPass(std::uint32_t column, bool interlaced, int pass) {
  if (!interlaced) return true;
  if (pass < 0 || pass >= 7) return false;
  const auto index = static_cast<std::size_t>(pass);
  return column >= kPassFirstColumn[index] && (column - kPassFirstColumn[index]) % kPassColumnStep[index] == 0;
}

// A pixel with its own alpha, or laid over white by it.
TColor ColourAt(const std::uint8_t* rgba, bool keepTransparency) {
  const TColor colour = WithAlpha(RGBColour(rgba[0], rgba[1], rgba[2]), rgba[3]);
  return keepTransparency ? colour : LaidOver(colour, clWhite);
}

// One pass of the decoder over the file: the picture as far as it got and
// how it stopped (0: the whole file, up to its end chunk, is read).
struct Attempt {
  int status = 0;
  TBitmap picture;
  bool headerRead = false;
  bool interlaced = false;
  bool keepTransparency = false;
  std::uint64_t rows = 0;      // the picture's height
  std::uint64_t rowsRead = 0;  // complete rows decoded
  std::uint64_t offset = 0;    // bytes of the file read
};

// Copies the sampled columns of one decoded row into picture row `y`. An
// interlaced row arrives in several passes, each filling only its own
// columns of the row buffer: each sampled column is taken from its pass.
void KeepSampledPixels(const std::vector<std::uint8_t>& row, const std::vector<std::uint32_t>& sourceColumns,
                       int pass, int y, Attempt& attempt) {
  for (std::size_t x = 0; x < sourceColumns.size(); ++x)
    if (ColumnInPass(sourceColumns[x], attempt.interlaced, pass))
      attempt.picture.SetPixel(static_cast<int>(x), y,
                               ColourAt(row.data() + sourceColumns[x] * kBytesPerPixel, attempt.keepTransparency));
}

SpngContext OpenDecoder(SourceStream& stream, bool ignoreAdler32) {
  SpngContext context = MakeSpngContext(ignoreAdler32 ? SPNG_CTX_IGNORE_ADLER32 : 0);
  Check(spng_set_image_limits(context.get(), PngReader::kMaxWidth, kMaxHeight));
  Check(spng_set_chunk_limits(context.get(), kMaxChunkSize, kChunkCacheLimit));
  // Every chunk's checksum counts, the ancillary ones' too: a file that
  // fails one is damaged, whichever chunk it is.
  Check(spng_set_crc_action(context.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR));
  Check(spng_set_png_stream(context.get(), ReadFromSource, &stream));
  return context;
}

int DecodeRows(spng_ctx* context, const spng_ihdr& header, const AxisSampler& rows,
               const std::vector<std::uint32_t>& sourceColumns, Attempt& attempt) {
  if (const int status =
          spng_decode_image(context, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
    return status;
  // The width was bounded by the image limits, so this row is at most a few
  // megabytes.
  std::vector<std::uint8_t> row(std::size_t{header.width} * kBytesPerPixel);
  for (;;) {
    spng_row_info info{};
    // The end of the picture shows either here (some single-pass interlaced
    // pictures) or as the status of the last row.
    const int next = spng_get_row_info(context, &info);
    if (next == SPNG_EOI) return 0;
    if (next != 0) return next;
    const int status = spng_decode_row(context, row.data(), row.size());
    if (status != 0 && status != SPNG_EOI) return status;
    ++attempt.rowsRead;
    if (const auto y = rows.DestOf(info.row_num))
      KeepSampledPixels(row, sourceColumns, info.pass, *y, attempt);
    if (status == SPNG_EOI) return 0;
  }
}

void RefuseTooManyPixels(const spng_ihdr& header) {
  const std::uint64_t pixels = std::uint64_t{header.width} * header.height;
  if (pixels > PngReader::kMaxPixels)
    throw ImageError(messages::PngTooManyPixels(header.width, header.height, PngReader::kMaxPixels));
}

Attempt Decode(ByteSource& source, const SamplingForSize& samplingFor, const ReadRules& rules, bool ignoreAdler32) {
  Attempt attempt;
  attempt.keepTransparency = rules.keepTransparency;
  SourceStream stream{&source, 0};
  const SpngContext context = OpenDecoder(stream, ignoreAdler32);
  const auto finish = [&](int status) {
    attempt.status = status;
    attempt.offset = stream.offset;
    return std::move(attempt);
  };
  spng_ihdr header{};
  if (const int status = spng_get_ihdr(context.get(), &header)) return finish(status);
  attempt.headerRead = true;
  RefuseTooManyPixels(header);
  attempt.rows = header.height;
  attempt.interlaced = header.interlace_method == SPNG_INTERLACE_ADAM7;

  const PictureSampling sampling = samplingFor(PictureSize{header.width, header.height});
  const AxisSampler& columns = sampling.columns;
  const AxisSampler& rows = sampling.rows;
  attempt.picture = TBitmap(columns.DestLength(), rows.DestLength());
  std::vector<std::uint32_t> sourceColumns(static_cast<std::size_t>(attempt.picture.Width()));
  for (std::size_t x = 0; x < sourceColumns.size(); ++x)
    sourceColumns[x] = static_cast<std::uint32_t>(columns.SourceOf(x));

  if (const int status = DecodeRows(context.get(), header, rows, sourceColumns, attempt)) return finish(status);
  // The rest of the file up to its end chunk: the last image chunk's
  // checksum and every chunk after the picture are checked too.
  return finish(spng_decode_chunks(context.get()));
}

}  // namespace

bool HasPngSignature(std::span<const std::uint8_t> firstBytes) {
  return firstBytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), firstBytes.begin());
}

PngReader::PngReader(SampleLimit limit, const ReadRules& rules)
    : samplingFor_(SamplingWithin([limit](PictureSize) { return limit; })), rules_(rules) {}

TBitmap PngReader::Read(ByteSource& source) const {
  Attempt attempt = Decode(source, samplingFor_, rules_, false);
  switch (attempt.status) {
    case 0: return std::move(attempt.picture);
    case SPNG_ECHUNK_CRC: throw ImageError(messages::kPngDataIsDamaged);
    case SPNG_IO_EOF: {
      if (rules_.refuseShort) {
        const bool countable = attempt.headerRead && !attempt.interlaced;
        throw ImageError(messages::PngDataEndsEarly(
            attempt.offset, countable ? std::optional(attempt.rowsRead) : std::nullopt, attempt.rows));
      }
      // Without a single row there is no picture to take.
      if (attempt.rowsRead == 0) ThrowStreamReadError();
      return std::move(attempt.picture);  // the rows that were there
    }
    case SPNG_EIDAT_STREAM:
    case SPNG_EZLIB:
      // The compressed data is broken or only its checksum fails: decoding
      // again without that checksum tells the two apart.
      if (Decode(source, samplingFor_, rules_, true).status == 0) throw ImageError(messages::kPngDataIsDamaged);
      ThrowPngError(attempt.status);
    default: ThrowPngError(attempt.status);
  }
}

}  // namespace tessaro
