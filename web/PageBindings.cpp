// The functions the page's worker calls in the page's module: tell the
// chosen Tiled files (which the maps' module converts, see MapBindings);
// make a kit of the chosen textures with the page's options, convert its
// inputs one by one, make its tileset; each result is read through
// OutputBindings. Only marshalling lives here; PageKit does the work.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BlobSource.h"
#include "ChosenFileNames.h"
#include "ChosenTiledFiles.h"
#include "ImagingMessages.h"
#include "PageKit.h"
#include "PageTables.h"
#include "PageMessages.h"
#include "WarmUp.h"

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

// The tileset's pictures, to paint and join band by band (BandBindings);
// null before tessaro_kit_banded_begin.
EMSCRIPTEN_KEEPALIVE tessaro::BandedFiles* tessaro_kit_banded(PageKit* kit) {
  return kit != nullptr ? kit->Banded() : nullptr;
}

// Every file of the tileset once every band was added; released with
// tessaro_release.
EMSCRIPTEN_KEEPALIVE PageConversion* tessaro_kit_banded_finish(PageKit* kit) {
  return kit != nullptr ? new PageConversion(kit->FinishBandedTileset()) : nullptr;
}

// What the tileset's sample map leaves out, or "".
EMSCRIPTEN_KEEPALIVE const char* tessaro_kit_left_out(const PageKit* kit) {
  return kit != nullptr ? kit->LeftOut().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE void tessaro_kit_release(PageKit* kit) { delete kit; }

// Runs a small made-up batch once, so that the browser has the code of a
// batch compiled optimised before the first one (WarmUp.h); 0 when there
// was no memory for it.
EMSCRIPTEN_KEEPALIVE int tessaro_warm_up() {
  try {
    tessaro::WarmUp();
    return 1;
  } catch (...) {
    return 0;
  }
}

// What the worker reports when the module stops mid-conversion and can say
// nothing more: read while the module still runs, worded as the page words
// errors.
EMSCRIPTEN_KEEPALIVE const char* tessaro_aborted_message() {
  static const std::string text = tessaro::messages::WithFullStop(tessaro::messages::kConverterStopped);
  return text.c_str();
}

}  // extern "C"
