#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TiledModel.h"

namespace tessaro::tiled {

// The cells of a tile layer (or of a chunk) as the map editor stores them:
// `count` global tile ids, row by row. Each reader takes exactly `count`
// cells, no more and no fewer; anything else is the layer's broken data
// (ImageError naming `layer`). The caller bounds `count` before calling, as
// the cells are allocated from it.

// "1,2,0,\n3,...": decimal numbers separated by commas, whitespace around
// them allowed.
std::vector<std::uint32_t> CellsFromCsv(std::string_view text, std::size_t count, const std::string& layer);

// Base64 of the cells as 32-bit little-endian numbers, compressed or not.
std::vector<std::uint32_t> CellsFromBase64(std::string_view text, LayerCompression compression, std::size_t count,
                                           const std::string& layer);

// How a layer's cells are stored, from the names its file gives. The
// encoding: "csv" or "base64", or the empty name for `unnamed` where the
// form has one. The compression: "zlib", "gzip", "zstd", or empty for none,
// and only of base64 (`layer`'s encoding, set first). A name not known, or
// compressed data that is not base64, is the layer's broken data (ImageError
// naming it).
LayerEncoding LayerEncodingNamed(const std::string& name, const std::string& layer,
                                 std::optional<LayerEncoding> unnamed = std::nullopt);
LayerCompression LayerCompressionNamed(const std::string& name, const Layer& layer);

// The printers' forms: CSV with a row a line, as the editor writes it, and
// base64 compressed as asked at `level` (-1 for the codec's default).
std::string CsvOfCells(const std::vector<std::uint32_t>& cells, int width);
std::string Base64OfCells(const std::vector<std::uint32_t>& cells, LayerCompression compression, int level);

}  // namespace tessaro::tiled
