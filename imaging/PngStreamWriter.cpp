#include "PngStreamWriter.h"

#include <spng.h>

#include <memory>
#include <vector>

#include "ImageError.h"
#include "PngEncodeFailure.h"
#include "SpngContext.h"

namespace tessaro {
namespace {

// Called from C: nothing may be thrown through it.
int WriteToStream(spng_ctx*, void* user, void* data, std::size_t length) {
  auto* out = static_cast<std::ostream*>(user);
  out->write(static_cast<const char*>(data), static_cast<std::streamsize>(length));
  return out->good() ? 0 : SPNG_IO_ERROR;
}

void Check(int code, const std::ostream& out) {
  if (code == 0) return;
  // Once the stream has failed, that is the cause, whatever the encoder
  // made of it.
  if (!out.good()) ThrowStreamWriteError();
  ThrowPngEncodeFailure(code);
}

}  // namespace

void WriteRgbaPng(std::ostream& out, int width, int height, const RowPainter& paint, PngEffort effort) {
  const SpngContext context = MakeSpngContext(SPNG_CTX_ENCODER);
  Check(spng_set_png_stream(context.get(), WriteToStream, &out), out);
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(width);
  header.height = static_cast<std::uint32_t>(height);
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  Check(spng_set_ihdr(context.get(), &header), out);
  if (effort == PngEffort::Fastest) {
    // Rows of tiles repeat the row above in many places: "up" alone keeps
    // most of what trying every filter gains.
    Check(spng_set_option(context.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP), out);
    Check(spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, 1), out);
  }
  Check(spng_encode_image(context.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE),
        out);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    paint(y, row);
    const int status = spng_encode_row(context.get(), row.data(), row.size());
    // The last row reports the end of the image, not an error.
    if (status != 0 && !(status == SPNG_EOI && y == height - 1)) Check(status, out);
  }
}

}  // namespace tessaro
