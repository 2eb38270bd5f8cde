// The functions the page's worker packs its zips with (ZipArchive): an
// archive begun, each member added and handed back, the end. Only
// marshalling lives here; the bytes handed back are read and released with
// tessaro_bytes_data, _size and _release.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ZipArchive.h"

using tessaro::ZipArchive;

extern "C" {

// A zip whose members were made at the local time given; null when there
// is no memory for it.
EMSCRIPTEN_KEEPALIVE ZipArchive* tessaro_zip_new(int year, int month, int day, int hours, int minutes, int seconds) {
  try {
    return new ZipArchive(tessaro::ZipTime{year, month, day, hours, minutes, seconds});
  } catch (...) {
    return nullptr;
  }
}

// Member `name` of the `size` bytes at `data`, deflated when `deflate` is
// 1: its local header and data, or null when it could not be added.
EMSCRIPTEN_KEEPALIVE std::vector<std::uint8_t>* tessaro_zip_add(ZipArchive* archive, const char* name,
                                                               const std::uint8_t* data, int size, int deflate) {
  if (archive == nullptr || name == nullptr || size < 0) return nullptr;
  try {
    return new std::vector<std::uint8_t>(
        archive->Add(std::string_view(name), std::span(data, static_cast<std::size_t>(size)), deflate == 1));
  } catch (...) {
    return nullptr;
  }
}

// The central directory and the end records, after the last member.
EMSCRIPTEN_KEEPALIVE std::vector<std::uint8_t>* tessaro_zip_end(const ZipArchive* archive) {
  if (archive == nullptr) return nullptr;
  try {
    return new std::vector<std::uint8_t>(archive->End());
  } catch (...) {
    return nullptr;
  }
}

EMSCRIPTEN_KEEPALIVE void tessaro_zip_release(ZipArchive* archive) { delete archive; }

}  // extern "C"
