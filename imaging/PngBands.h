#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

namespace tessaro {

// How hard the encoder works: the smallest file (the row filter that suits
// each row best, zlib's default level), or a file written several times
// faster and about half again as large (one row filter, the fastest level),
// for pictures of hundreds of megapixels.
enum class PngEffort { Smallest, Fastest };

// One band of rows, filtered and compressed: raw deflate data that ends on
// a byte boundary (the last band ends the stream), with the Adler-32 and
// the length of what it compresses.
struct CompressedBand {
  std::vector<std::uint8_t> deflated;
  std::uint32_t adler = 1;
  std::uint64_t length = 0;
};

// What compressing a band works in: its filtered rows and zlib's state,
// kept from band to band by whoever compresses several, so that memory is
// taken once and not for every band.
class BandScratch {
 public:
  BandScratch();
  ~BandScratch();
  BandScratch(const BandScratch&) = delete;
  BandScratch& operator=(const BandScratch&) = delete;

 private:
  friend class PngBands;
  struct Deflater;
  std::vector<std::uint8_t> filtered_;
  std::vector<std::uint8_t> trial_;
  std::vector<std::uint8_t> output_;
  std::unique_ptr<Deflater> deflater_;
};

// An 8-bit RGBA PNG whose rows are cut into bands of half a megabyte that
// are filtered and compressed apart, each primed with the end of the band
// before it, and then joined into one file. Bands can be compressed at the
// same time, on threads or in workers, and the file is the same byte for
// byte however many are compressed at once and in whatever order: where
// bands begin depends on the width alone.
class PngBands {
 public:
  // Throws an internal error for a size PNG cannot hold (callers check
  // sizes first).
  PngBands(int width, int height, PngEffort effort);

  int Width() const { return width_; }
  int Height() const { return height_; }
  PngEffort Effort() const { return effort_; }
  int Count() const;
  int FirstRow(int band) const;
  int RowCount(int band) const;

  // How many rows before band `band` its compression reads: enough to
  // filter the end of the band before it as that band filtered it.
  int ContextRows(int band) const;

  // Compresses band `band` from its rows (RowCount rows of Width * 4 bytes)
  // and the ContextRows rows before it. Throws "Out of memory" when zlib
  // cannot get memory.
  CompressedBand Compress(int band, std::span<const std::uint8_t> context, std::span<const std::uint8_t> rows) const;
  CompressedBand Compress(int band, std::span<const std::uint8_t> context, std::span<const std::uint8_t> rows,
                          BandScratch& scratch) const;
  // The same from the ContextRows rows and the band's own as one run, as a
  // painter hands them over.
  CompressedBand CompressRun(int band, std::span<const std::uint8_t> contextAndRows) const;

  // The file around the bands: the signature and header, each band's data
  // in order, the end. Throws "Stream write error" when `out` fails.
  void WriteStart(std::ostream& out) const;
  void WriteBand(std::ostream& out, int band, const CompressedBand& compressed);
  void WriteEnd(std::ostream& out) const;

 private:
  std::size_t Stride() const;

  int width_;
  int height_;
  PngEffort effort_;
  int rowsPerBand_;
  std::uint32_t adler_ = 1;
};

}  // namespace tessaro
