// The functions the page's worker calls in the page's module: tell the
// chosen Tiled files (which the maps' module converts, see MapBindings);
// make a kit of the chosen textures with the page's options, convert its
// inputs one by one, make its tileset; each result is read through
// OutputBindings. Only marshalling lives here; PageKit does the work.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "BlobSource.h"
#include "ChosenFileNames.h"
#include "ChosenTiledFiles.h"
#include "ImagingMessages.h"
#include "PageKit.h"
#include "PageTables.h"
#include "PngBands.h"
#include "PageMessages.h"

using tessaro::PageConversion;
using tessaro::PageKit;

namespace {

const tessaro::PageInput* InputAt(const PageKit* kit, int index) {
  if (kit == nullptr || index < 0 || static_cast<std::size_t>(index) >= kit->Inputs().size()) return nullptr;
  return &kit->Inputs()[static_cast<std::size_t>(index)];
}

tessaro::SourceOpener BlobOpener() {
  return [](std::size_t file) { return std::make_unique<tessaro::BlobSource>(file); };
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }


}  // namespace

extern "C" {

// 1 when chosen file `file` is a map or tileset of Tiled.
EMSCRIPTEN_KEEPALIVE int tessaro_is_tiled_file(int file) {
  return file >= 0 && tessaro::IsChosenTiledFile(BlobOpener(), static_cast<std::size_t>(file)) ? 1 : 0;
}

// A kit of the `count` chosen files named in `names` (UTF-8, each ending in
// a zero byte) with the page's settings, one "NAME=VALUE" or "NAME" line for
// each option set (SettingsText.h), making `part` of the batch (PageKitPart:
// 0 everything, 1 the tileset alone, 2 all but the tileset).
// Released with tessaro_kit_release.
EMSCRIPTEN_KEEPALIVE PageKit* tessaro_kit_new(const char* names, int count, const char* settings, int part) {
  const auto made = part == 1 ? tessaro::PageKitPart::TilesetOnly
                    : part == 2 ? tessaro::PageKitPart::AllButTileset
                                : tessaro::PageKitPart::Everything;
  return new PageKit(Text(settings), tessaro::ChosenFileNames(names, count), BlobOpener(), made);
}

// The core's tables the page draws with, as JSON: each sort of tile a
// texture becomes ("parts", in the order the tool writes them, with whether
// it stands on its cell) and the numbers of the chosen files' roles.
EMSCRIPTEN_KEEPALIVE const char* tessaro_page_tables() {
  static const std::string tables = tessaro::PageTablesJson();
  return tables.c_str();
}

// What the options get wrong, or "".
EMSCRIPTEN_KEEPALIVE const char* tessaro_kit_error(const PageKit* kit) {
  return kit != nullptr ? kit->OptionError().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int tessaro_kit_input_count(const PageKit* kit) {
  return kit != nullptr ? static_cast<int>(kit->Inputs().size()) : 0;
}

// The chosen file input `index` converts, and the one its faces come from
// (-1 for none).
EMSCRIPTEN_KEEPALIVE int tessaro_kit_input_file(const PageKit* kit, int index) {
  const tessaro::PageInput* input = InputAt(kit, index);
  return input != nullptr ? static_cast<int>(input->file) : -1;
}

EMSCRIPTEN_KEEPALIVE int tessaro_kit_input_side(const PageKit* kit, int index) {
  const tessaro::PageInput* input = InputAt(kit, index);
  return input != nullptr && input->side ? static_cast<int>(*input->side) : -1;
}

// Converts input `index`, reading the worker's files; released with
// tessaro_release.
EMSCRIPTEN_KEEPALIVE PageConversion* tessaro_kit_convert(PageKit* kit, int index) {
  if (InputAt(kit, index) == nullptr) return nullptr;
  return new PageConversion(kit->Convert(static_cast<std::size_t>(index)));
}

// The files of input `index`, which converted; released with
// tessaro_release.
EMSCRIPTEN_KEEPALIVE PageConversion* tessaro_kit_files(PageKit* kit, int index) {
  if (InputAt(kit, index) == nullptr) return nullptr;
  return new PageConversion(kit->Files(static_cast<std::size_t>(index)));
}

EMSCRIPTEN_KEEPALIVE int tessaro_kit_makes_tileset(const PageKit* kit) {
  return kit != nullptr && kit->MakesTileset() ? 1 : 0;
}

// The tileset's files once every input was converted; released with
// tessaro_release.
EMSCRIPTEN_KEEPALIVE PageConversion* tessaro_kit_tileset(PageKit* kit) {
  return kit != nullptr ? new PageConversion(kit->Tileset()) : nullptr;
}

// The tileset made with the page's workers (PageKit::BeginBandedTileset):
// its failure, or nothing; released with tessaro_release. Then each
// picture's bands: painted here, compressed by any worker's module
// (tessaro_png_band), added here in order; then every file.
EMSCRIPTEN_KEEPALIVE PageConversion* tessaro_kit_banded_begin(PageKit* kit) {
  return kit != nullptr ? new PageConversion(kit->BeginBandedTileset()) : nullptr;
}

EMSCRIPTEN_KEEPALIVE int tessaro_kit_banded_pictures(PageKit* kit) {
  return kit != nullptr && kit->Banded() != nullptr ? static_cast<int>(kit->Banded()->PictureCount()) : 0;
}

// Picture `picture`'s width, height, effort (0 smallest, 1 fastest) and
// number of bands, as `what` 0 to 3; -1 for no such picture.
EMSCRIPTEN_KEEPALIVE int tessaro_kit_banded_picture(PageKit* kit, int picture, int what) {
  if (picture < 0 || picture >= tessaro_kit_banded_pictures(kit)) return -1;
  const tessaro::PngBands& bands = kit->Banded()->BandsOf(static_cast<std::size_t>(picture));
  switch (what) {
    case 0: return bands.Width();
    case 1: return bands.Height();
    case 2: return bands.Effort() == tessaro::PngEffort::Fastest ? 1 : 0;
    case 3: return bands.Count();
    default: return -1;
  }
}

// The rows band `band` of picture `picture` compresses, the rows before it
// first; released with tessaro_bytes_release. Null for no such band.
EMSCRIPTEN_KEEPALIVE std::vector<std::uint8_t>* tessaro_kit_banded_rows(PageKit* kit, int picture, int band) {
  if (picture < 0 || picture >= tessaro_kit_banded_pictures(kit)) return nullptr;
  try {
    return new std::vector<std::uint8_t>(kit->Banded()->RowsOf(static_cast<std::size_t>(picture), band));
  } catch (...) {
    return nullptr;
  }
}

// Adds the next band of picture `picture`, compressed: `size` bytes at
// `data`, the Adler-32 and length of what they compress. 1 when taken.
EMSCRIPTEN_KEEPALIVE int tessaro_kit_banded_add(PageKit* kit, int picture, int band, const std::uint8_t* data, int size,
                                                std::uint32_t adler, double length) {
  if (picture < 0 || picture >= tessaro_kit_banded_pictures(kit) || size < 0) return 0;
  try {
    tessaro::CompressedBand compressed{std::vector<std::uint8_t>(data, data + size), adler,
                                       static_cast<std::uint64_t>(length)};
    kit->Banded()->Add(static_cast<std::size_t>(picture), band, compressed);
    return 1;
  } catch (...) {
    return 0;
  }
}

// Every file of the tileset once every band was added; released with
// tessaro_release.
EMSCRIPTEN_KEEPALIVE PageConversion* tessaro_kit_banded_finish(PageKit* kit) {
  return kit != nullptr ? new PageConversion(kit->FinishBandedTileset()) : nullptr;
}

// Compresses band `band` of a picture of `width` x `height` at `effort` from
// the `size` bytes at `rows` (as tessaro_kit_banded_rows gives them); null
// when they are not that band's or there is no memory. Released with
// tessaro_band_release.
EMSCRIPTEN_KEEPALIVE tessaro::CompressedBand* tessaro_png_band(int width, int height, int effort, int band,
                                                              const std::uint8_t* rows, int size) {
  try {
    const tessaro::PngBands bands(width, height, effort == 1 ? tessaro::PngEffort::Fastest : tessaro::PngEffort::Smallest);
    if (band < 0 || band >= bands.Count() || size < 0) return nullptr;
    const std::span<const std::uint8_t> all(rows, static_cast<std::size_t>(size));
    const std::size_t split = static_cast<std::size_t>(bands.ContextRows(band)) * static_cast<std::size_t>(width) * 4;
    if (split > all.size()) return nullptr;
    return new tessaro::CompressedBand(bands.Compress(band, all.first(split), all.subspan(split)));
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

// What the tileset's sample map leaves out, or "".
EMSCRIPTEN_KEEPALIVE const char* tessaro_kit_left_out(const PageKit* kit) {
  return kit != nullptr ? kit->LeftOut().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE void tessaro_kit_release(PageKit* kit) { delete kit; }

// What the worker reports when the module stops mid-conversion and can say
// nothing more: read while the module still runs, worded as the page words
// errors.
EMSCRIPTEN_KEEPALIVE const char* tessaro_aborted_message() {
  static const std::string text = tessaro::messages::WithFullStop(tessaro::messages::kConverterStopped);
  return text.c_str();
}

}  // extern "C"
