// The functions both modules offer the page's worker for pictures made band
// by band (BandedFiles): each picture's size and bands, a band's rows
// painted, a band compressed (by any module: the compression needs nothing
// but the rows) and the compressed bands added in order. Only marshalling
// lives here.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <span>
#include <vector>

#include "BandedFiles.h"
#include "PngBands.h"

using tessaro::BandedFiles;

namespace {

bool HasPicture(const BandedFiles* files, int picture) {
  return files != nullptr && picture >= 0 && static_cast<std::size_t>(picture) < files->PictureCount();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int tessaro_banded_pictures(const BandedFiles* files) {
  return files != nullptr ? static_cast<int>(files->PictureCount()) : 0;
}

// Picture `picture`'s width, height, effort (0 smallest, 1 fastest) and
// number of bands, as `what` 0 to 3; -1 for no such picture.
EMSCRIPTEN_KEEPALIVE int tessaro_banded_picture(const BandedFiles* files, int picture, int what) {
  if (!HasPicture(files, picture)) return -1;
  const tessaro::PngBands& bands = files->BandsOf(static_cast<std::size_t>(picture));
  switch (what) {
    case 0: return bands.Width();
    case 1: return bands.Height();
    case 2: return bands.Effort() == tessaro::PngEffort::Fastest ? 1 : 0;
    case 3: return bands.Count();
    default: return -1;
  }
}

// The rows band `band` of picture `picture` compresses, the rows before it
// first; released with tessaro_bytes_release. Null for no such band, or
// when painting failed.
EMSCRIPTEN_KEEPALIVE std::vector<std::uint8_t>* tessaro_banded_rows(const BandedFiles* files, int picture, int band) {
  if (!HasPicture(files, picture)) return nullptr;
  try {
    return new std::vector<std::uint8_t>(files->RowsOf(static_cast<std::size_t>(picture), band));
  } catch (...) {
    return nullptr;
  }
}

// Adds the next band of picture `picture`, compressed: `size` bytes at
// `data`, the Adler-32 and length of what they compress. 1 when taken.
EMSCRIPTEN_KEEPALIVE int tessaro_banded_add(BandedFiles* files, int picture, int band, const std::uint8_t* data,
                                            int size, std::uint32_t adler, double length) {
  if (!HasPicture(files, picture) || size < 0) return 0;
  try {
    const tessaro::CompressedBand compressed{std::vector<std::uint8_t>(data, data + size), adler,
                                             static_cast<std::uint64_t>(length)};
    files->Add(static_cast<std::size_t>(picture), band, compressed);
    return 1;
  } catch (...) {
    return 0;
  }
}

// Compresses band `band` of a picture of `width` x `height` at `effort` from
// the `size` bytes at `rows` (as tessaro_banded_rows gives them); null
// when they are not that band's or there is no memory. Released with
// tessaro_band_release.
EMSCRIPTEN_KEEPALIVE tessaro::CompressedBand* tessaro_png_band(int width, int height, int effort, int band,
                                                              const std::uint8_t* rows, int size) {
  try {
    const tessaro::PngBands bands(width, height, effort == 1 ? tessaro::PngEffort::Fastest : tessaro::PngEffort::Smallest);
    if (size < 0) return nullptr;
    return new tessaro::CompressedBand(bands.CompressRun(band, std::span(rows, static_cast<std::size_t>(size))));
  } catch (...) {
    return nullptr;
  }
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* tessaro_band_data(const tessaro::CompressedBand* band) {
  return band != nullptr ? band->deflated.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int tessaro_band_size(const tessaro::CompressedBand* band) {
  return band != nullptr ? static_cast<int>(band->deflated.size()) : 0;
}
EMSCRIPTEN_KEEPALIVE std::uint32_t tessaro_band_adler(const tessaro::CompressedBand* band) {
  return band != nullptr ? band->adler : 1;
}
EMSCRIPTEN_KEEPALIVE double tessaro_band_length(const tessaro::CompressedBand* band) {
  return band != nullptr ? static_cast<double>(band->length) : 0;
}
EMSCRIPTEN_KEEPALIVE void tessaro_band_release(tessaro::CompressedBand* band) { delete band; }

EMSCRIPTEN_KEEPALIVE const std::uint8_t* tessaro_bytes_data(const std::vector<std::uint8_t>* bytes) {
  return bytes != nullptr ? bytes->data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int tessaro_bytes_size(const std::vector<std::uint8_t>* bytes) {
  return bytes != nullptr ? static_cast<int>(bytes->size()) : 0;
}
EMSCRIPTEN_KEEPALIVE void tessaro_bytes_release(std::vector<std::uint8_t>* bytes) { delete bytes; }

}  // extern "C"
