#include "PngWriter.h"

#include <spng.h>

#include <cstdlib>
#include <memory>

#include "ImageError.h"
#include "ImagingMessages.h"
#include "PngEncodeFailure.h"
#include "SpngContext.h"

namespace tessaro {
namespace {

struct BufferDeleter {
  void operator()(void* buffer) const { std::free(buffer); }
};

void Check(int code) {
  if (code != 0) ThrowPngEncodeFailure(code);
}

std::vector<std::uint8_t> Encode(const TBitmap& picture, std::uint8_t colourType,
                                 const std::vector<std::uint8_t>& pixels) {
  const SpngContext context = MakeSpngContext(SPNG_CTX_ENCODER);
  Check(spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1));
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(picture.Width());
  header.height = static_cast<std::uint32_t>(picture.Height());
  header.bit_depth = 8;
  header.color_type = colourType;
  Check(spng_set_ihdr(context.get(), &header));
  Check(spng_encode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE));

  std::size_t length = 0;
  int error = 0;
  const std::unique_ptr<void, BufferDeleter> buffer(spng_get_png_buffer(context.get(), &length, &error));
  Check(error);
  if (!buffer) throw ImageError(messages::kOutOfMemory);
  const auto* bytes = static_cast<const std::uint8_t*>(buffer.get());
  return std::vector<std::uint8_t>(bytes, bytes + length);
}

void AppendRgb(std::vector<std::uint8_t>& pixels, TColor colour) {
  pixels.push_back(RedOf(colour));
  pixels.push_back(GreenOf(colour));
  pixels.push_back(BlueOf(colour));
}

std::size_t PixelCount(const TBitmap& picture) {
  return static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
}

}  // namespace

std::vector<std::uint8_t> PngWriter::EncodeRgb(const TBitmap& picture) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(PixelCount(picture) * 3);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) AppendRgb(pixels, picture.Pixel(x, y));
  return Encode(picture, SPNG_COLOR_TYPE_TRUECOLOR, pixels);
}

std::vector<std::uint8_t> PngWriter::EncodeRgba(const TBitmap& picture) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(PixelCount(picture) * 4);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor colour = picture.Pixel(x, y);
      AppendRgb(pixels, colour);
      pixels.push_back(AlphaOf(colour));
    }
  return Encode(picture, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, pixels);
}

}  // namespace tessaro
