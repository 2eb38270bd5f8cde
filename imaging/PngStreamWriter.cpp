#include "PngStreamWriter.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace tessaro {
namespace {

// Bands compressed at once by a runner before they are written: enough to
// keep every core busy, few enough that memory stays at tens of megabytes.
constexpr int kBandsAtOnce = 32;
// Jobs that take those bands between them: no more than there are cores to
// run them.
constexpr int kJobsAtOnce = 16;

using Bytes = std::vector<std::uint8_t>;

std::size_t StrideOf(const PngBands& bands) { return static_cast<std::size_t>(bands.Width()) * 4; }

void PaintRows(const RowPainter& paint, int first, int count, std::size_t stride, Bytes& rows) {
  rows.resize(static_cast<std::size_t>(count) * stride);
  for (int row = 0; row < count; ++row)
    paint(first + row, std::span<std::uint8_t>(rows).subspan(static_cast<std::size_t>(row) * stride, stride));
}

// Each row painted once, in order: the rows before a band are the end of
// what was painted for the bands before it.
void WriteInTurn(std::ostream& out, PngBands& bands, const RowPainter& paint) {
  const std::size_t stride = StrideOf(bands);
  Bytes recent;
  Bytes rows;
  BandScratch scratch;
  for (int band = 0; band < bands.Count(); ++band) {
    const std::size_t context = static_cast<std::size_t>(bands.ContextRows(band)) * stride;
    recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(context));
    PaintRows(paint, bands.FirstRow(band), bands.RowCount(band), stride, rows);
    bands.WriteBand(out, band, bands.Compress(band, recent, rows, scratch));
    recent.insert(recent.end(), rows.begin(), rows.end());
  }
}

// Each band painted whole, with the rows before it, and compressed by one
// of the runner's jobs, each of which takes the next band not yet taken and
// keeps its memory from band to band; written in order once each group of
// bands is done.
void WriteByRunner(std::ostream& out, PngBands& bands, const RowPainter& paint, const BandRunner& runner) {
  const std::size_t stride = StrideOf(bands);
  for (int first = 0; first < bands.Count(); first += kBandsAtOnce) {
    const int count = std::min(kBandsAtOnce, bands.Count() - first);
    std::vector<CompressedBand> done(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    runner(static_cast<std::size_t>(std::min(count, kJobsAtOnce)), [&](std::size_t) {
      Bytes rows;
      BandScratch scratch;
      for (int taken = next++; taken < count; taken = next++) {
        const int band = first + taken;
        const int context = bands.ContextRows(band);
        PaintRows(paint, bands.FirstRow(band) - context, context + bands.RowCount(band), stride, rows);
        const std::span<const std::uint8_t> all(rows);
        const std::size_t split = static_cast<std::size_t>(context) * stride;
        done[static_cast<std::size_t>(taken)] = bands.Compress(band, all.first(split), all.subspan(split), scratch);
      }
    });
    for (int job = 0; job < count; ++job) bands.WriteBand(out, first + job, done[static_cast<std::size_t>(job)]);
  }
}

}  // namespace

void WriteRgbaPng(std::ostream& out, int width, int height, const RowPainter& paint, PngEffort effort,
                  const BandRunner& runner) {
  PngBands bands(width, height, effort);
  bands.WriteStart(out);
  if (runner) WriteByRunner(out, bands, paint, runner);
  else WriteInTurn(out, bands, paint);
  bands.WriteEnd(out);
}

}  // namespace tessaro
