// The functions the page's worker calls: convert the file it holds with the
// page's options, then read each output by index and release the
// conversion. Only marshalling lives here; ConvertForPage does the work.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "BlobSource.h"
#include "Messages.h"
#include "PageConversion.h"

using tessaro::PageConversion;
using tessaro::PageOutput;

namespace {

// Sizes travel from JavaScript as doubles; a File's size is a whole number
// of bytes below 2^53.
constexpr double kLargestExactSize = 9007199254740992.0;

bool IsFileSize(double size) { return size >= 0 && size < kLargestExactSize && std::floor(size) == size; }

const PageOutput* OutputAt(const PageConversion* conversion, int index) {
  if (conversion == nullptr || index < 0 || static_cast<std::size_t>(index) >= conversion->outputs.size())
    return nullptr;
  return &conversion->outputs[static_cast<std::size_t>(index)];
}

}  // namespace

extern "C" {

// Converts the worker's current file, named `fileName` (UTF-8) and of
// `fileSize` bytes. `ground` is 0xRRGGBB, ignored when `transparentGround` is
// non-zero. The result is released with tessaro_release.
EMSCRIPTEN_KEEPALIVE PageConversion* tessaro_convert(const char* fileName, double fileSize, int side,
                                                      int transparentGround, std::uint32_t ground) {
  if (!IsFileSize(fileSize)) fileSize = 0;
  tessaro::BlobSource source(static_cast<std::uint64_t>(fileSize));
  const tessaro::PageSettings settings{side, transparentGround != 0, ground & 0xFFFFFFu};
  return new PageConversion(tessaro::ConvertForPage(source, fileName != nullptr ? fileName : "", settings));
}

// The message the file failed with, or "" when it converted.
EMSCRIPTEN_KEEPALIVE const char* tessaro_error(const PageConversion* conversion) {
  return conversion != nullptr ? conversion->error.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int tessaro_output_count(const PageConversion* conversion) {
  return conversion != nullptr ? static_cast<int>(conversion->outputs.size()) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tessaro_output_name(const PageConversion* conversion, int index) {
  const PageOutput* output = OutputAt(conversion, index);
  return output != nullptr ? output->name.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int tessaro_output_width(const PageConversion* conversion, int index) {
  const PageOutput* output = OutputAt(conversion, index);
  return output != nullptr ? output->width : 0;
}

EMSCRIPTEN_KEEPALIVE int tessaro_output_height(const PageConversion* conversion, int index) {
  const PageOutput* output = OutputAt(conversion, index);
  return output != nullptr ? output->height : 0;
}

// 1 when the output is a file to offer, 0 for pixels to draw.
EMSCRIPTEN_KEEPALIVE int tessaro_output_is_file(const PageConversion* conversion, int index) {
  const PageOutput* output = OutputAt(conversion, index);
  return output != nullptr && output->isFile ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* tessaro_output_data(const PageConversion* conversion, int index) {
  const PageOutput* output = OutputAt(conversion, index);
  return output != nullptr ? output->bytes.data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE std::size_t tessaro_output_size(const PageConversion* conversion, int index) {
  const PageOutput* output = OutputAt(conversion, index);
  return output != nullptr ? output->bytes.size() : 0;
}

EMSCRIPTEN_KEEPALIVE void tessaro_release(PageConversion* conversion) { delete conversion; }

// What the worker reports when the module stops mid-conversion and can say
// nothing more: read while the module still runs, worded as the page words
// errors.
EMSCRIPTEN_KEEPALIVE const char* tessaro_aborted_message() {
  static const std::string text = tessaro::messages::WithFullStop(tessaro::messages::kConverterStopped);
  return text.c_str();
}

}  // extern "C"
