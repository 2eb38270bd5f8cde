// The functions the page's worker calls in the maps' module, which it
// loads only once a Tiled file is chosen: tell the chosen files' roles,
// convert the Tiled ones whole, and read the lines to show; the files are
// read through OutputBindings. Only marshalling lives here; PageMaps does
// the work.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "BlobSource.h"
#include "ChosenFileNames.h"
#include "PageMaps.h"

using tessaro::PageConversion;
using tessaro::PageMaps;

namespace {

const tessaro::PageMapLine* LineAt(const PageMaps* maps, int index) {
  if (maps == nullptr || index < 0 || static_cast<std::size_t>(index) >= maps->Lines().size()) return nullptr;
  return &maps->Lines()[static_cast<std::size_t>(index)];
}

}  // namespace

extern "C" {

// The Tiled files among the `count` chosen files named in `names` (UTF-8,
// each ending in a zero byte), told by their first bytes and read whole
// with their tilesets. Released with tessaro_maps_release.
EMSCRIPTEN_KEEPALIVE PageMaps* tessaro_maps_new(const char* names, int count) {
  const tessaro::SourceOpener open = [](std::size_t file) { return std::make_unique<tessaro::BlobSource>(file); };
  return new PageMaps(tessaro::ChosenFileNames(names, count), open);
}

// 1 when any chosen file is a map or tileset of Tiled.
EMSCRIPTEN_KEEPALIVE int tessaro_maps_any(const PageMaps* maps) { return maps != nullptr && maps->Any() ? 1 : 0; }

// What chosen file `file` is: 0 a texture, 1 a Tiled file, 2 a picture a
// chosen tileset shows.
EMSCRIPTEN_KEEPALIVE int tessaro_maps_role(const PageMaps* maps, int file) {
  if (maps == nullptr || file < 0 || static_cast<std::size_t>(file) >= maps->Roles().size()) return 0;
  return static_cast<int>(maps->Roles()[static_cast<std::size_t>(file)]);
}

// The chosen maps' layers that could stand: how many, each one's name, and
// 1 when its own property stands it already.
EMSCRIPTEN_KEEPALIVE int tessaro_maps_layer_count(const PageMaps* maps) {
  return maps != nullptr ? static_cast<int>(maps->Layers().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tessaro_maps_layer_name(const PageMaps* maps, int index) {
  if (maps == nullptr || index < 0 || static_cast<std::size_t>(index) >= maps->Layers().size()) return "";
  return maps->Layers()[static_cast<std::size_t>(index)].name.c_str();
}

EMSCRIPTEN_KEEPALIVE int tessaro_maps_layer_stands(const PageMaps* maps, int index) {
  if (maps == nullptr || index < 0 || static_cast<std::size_t>(index) >= maps->Layers().size()) return 0;
  return maps->Layers()[static_cast<std::size_t>(index)].standsByItself ? 1 : 0;
}

// The `count` layers chosen to stand, named in `names` (UTF-8, each ending
// in a zero byte), as the tool's --stand names them.
EMSCRIPTEN_KEEPALIVE void tessaro_maps_stand(PageMaps* maps, const char* names, int count) {
  if (maps != nullptr) maps->Stand(tessaro::ChosenFileNames(names, count));
}

// Every file of the maps and tilesets; released with tessaro_release.
EMSCRIPTEN_KEEPALIVE PageConversion* tessaro_maps_convert(PageMaps* maps) {
  return maps != nullptr ? new PageConversion(maps->Convert()) : nullptr;
}

// The same conversion made with the page's workers
// (PageMaps::BeginBandedConvert): its failure, or nothing; released with
// tessaro_release. Then each picture's bands: painted here, compressed by
// any worker's module, added here in order (BandBindings); then every file.
EMSCRIPTEN_KEEPALIVE PageConversion* tessaro_maps_banded_begin(PageMaps* maps) {
  return maps != nullptr ? new PageConversion(maps->BeginBandedConvert()) : nullptr;
}

// The conversion's pictures, to paint and join band by band; null before
// tessaro_maps_banded_begin.
EMSCRIPTEN_KEEPALIVE tessaro::BandedFiles* tessaro_maps_banded(PageMaps* maps) {
  return maps != nullptr ? maps->Banded() : nullptr;
}

// Every file once every band was added; released with tessaro_release.
EMSCRIPTEN_KEEPALIVE PageConversion* tessaro_maps_banded_finish(PageMaps* maps) {
  return maps != nullptr ? new PageConversion(maps->FinishBandedConvert()) : nullptr;
}

// Once converted: the zip's name without ".zip", and the lines to show.
EMSCRIPTEN_KEEPALIVE const char* tessaro_maps_name(const PageMaps* maps) {
  return maps != nullptr ? maps->Name().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int tessaro_maps_line_count(const PageMaps* maps) {
  return maps != nullptr ? static_cast<int>(maps->Lines().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tessaro_maps_line_file(const PageMaps* maps, int index) {
  const tessaro::PageMapLine* line = LineAt(maps, index);
  return line != nullptr ? line->file.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE const char* tessaro_maps_line_text(const PageMaps* maps, int index) {
  const tessaro::PageMapLine* line = LineAt(maps, index);
  return line != nullptr ? line->text.c_str() : "";
}

// 1 when the line says why its file converted to nothing, 0 when it says
// what the conversion leaves out.
EMSCRIPTEN_KEEPALIVE int tessaro_maps_line_failure(const PageMaps* maps, int index) {
  const tessaro::PageMapLine* line = LineAt(maps, index);
  return line != nullptr && line->failure ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tessaro_maps_release(PageMaps* maps) { delete maps; }

}  // extern "C"
