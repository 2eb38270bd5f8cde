#include "PngDecoding.h"

#include <spng.h>

namespace tessaro::testing {

DecodedPng DecodeWholePng(std::span<const std::uint8_t> file) {
  spng_ctx* context = spng_ctx_new(0);
  spng_set_png_buffer(context, file.data(), file.size());
  spng_ihdr header{};
  DecodedPng decoded;
  std::size_t size = 0;
  if (spng_get_ihdr(context, &header) == 0 && spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0) {
    decoded.rgba.resize(size);
    if (spng_decode_image(context, decoded.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0) {
      decoded.width = header.width;
      decoded.height = header.height;
      decoded.colourType = header.color_type;
      decoded.bitDepth = header.bit_depth;
    } else {
      decoded.rgba.clear();
    }
  }
  spng_ctx_free(context);
  return decoded;
}

}  // namespace tessaro::testing
