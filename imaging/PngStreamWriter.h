#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>

namespace tessaro {

// Draws row `y` of a picture as 8-bit RGBA into `rgba` (width * 4 bytes).
using RowPainter = std::function<void(int y, std::span<std::uint8_t> rgba)>;

// How hard the encoder works: the smallest file (every row filter tried,
// zlib's default level), or a file written several times faster and about
// half again as large (one row filter, the fastest level), for pictures of
// hundreds of megapixels.
enum class PngEffort { Smallest, Fastest };

// Encodes an 8-bit RGBA PNG row by row onto `out`, asking `paint` for each
// row in turn: memory is one row whatever the height, so pictures far larger
// than memory can be written. Throws "Stream write error" when `out` fails,
// "Out of memory" when the encoder cannot get memory, and an internal error
// for a size it refuses (callers check sizes first).
void WriteRgbaPng(std::ostream& out, int width, int height, const RowPainter& paint,
                  PngEffort effort = PngEffort::Smallest);

}  // namespace tessaro
