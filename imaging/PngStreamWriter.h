#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <span>

#include "PngBands.h"

namespace tessaro {

// Draws row `y` of a picture as 8-bit RGBA into `rgba` (width * 4 bytes).
using RowPainter = std::function<void(int y, std::span<std::uint8_t> rgba)>;

// A picture to encode: its size, how hard to work, and its rows.
struct PngPicture {
  int width = 0;
  int height = 0;
  PngEffort effort = PngEffort::Smallest;
  RowPainter paint;
};

// Runs jobs 0 to count - 1, any number at once, and returns once all are
// done, throwing what the first that failed threw. Empty: one after another
// on the calling thread.
using BandRunner = std::function<void(std::size_t count, const std::function<void(std::size_t job)>& job)>;

// Encodes an 8-bit RGBA PNG onto `out` band by band (PngBands), asking
// `paint` for the rows: memory is a few bands whatever the height, so
// pictures far larger than memory can be written. Without a runner the rows
// are painted once each, in order; with one, several bands are painted and
// compressed at once, so `paint` must allow being called from several
// threads, and the rows just before a band are painted again for it. The
// file is the same either way. Throws "Stream write error" when `out`
// fails, "Out of memory" when the encoder cannot get memory, and an
// internal error for a size it refuses (callers check sizes first).
void WriteRgbaPng(std::ostream& out, int width, int height, const RowPainter& paint,
                  PngEffort effort = PngEffort::Smallest, const BandRunner& runner = {});

}  // namespace tessaro
