// How the worker reads a result of either module: its error or its
// outputs by index, and releases it.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "PageConversion.h"

using tessaro::PageConversion;
using tessaro::PageOutput;

namespace {

const PageOutput* OutputAt(const PageConversion* conversion, int index) {
  if (conversion == nullptr || index < 0 || static_cast<std::size_t>(index) >= conversion->outputs.size())
    return nullptr;
  return &conversion->outputs[static_cast<std::size_t>(index)];
}

}  // namespace

extern "C" {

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

EMSCRIPTEN_KEEPALIVE const char* tessaro_output_texture(const PageConversion* conversion, int index) {
  const PageOutput* output = OutputAt(conversion, index);
  return output != nullptr ? output->texture.c_str() : "";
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

}  // extern "C"
