#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The JSON form's text parsed into a document whose size and depth the text
// cannot drive past what a map needs: values nest at most kMaxJsonDepth
// deep, an array of tile numbers under "data" (a layer's or a chunk's
// cells) is held as 4 bytes a cell, and everything else is held within
// kMaxJsonValueBytes. Nothing that reads or prints the document needs to
// recurse further than that depth.
namespace tessaro::tiled {

using JsonValue = nlohmann::json;

// Groups of layers nested kMaxNesting deep take two levels each (the group
// and its list of layers); class properties, their list and value, fewer.
inline constexpr int kMaxJsonDepth = 2 * 64 + 16;
// What the document's values other than cells may take, as counted by
// JsonBudget: a map's objects, properties and tilesets.
inline constexpr std::uint64_t kMaxJsonValueBytes = std::uint64_t{256} << 20;

// Throws ImageError naming the byte where the text stops being valid JSON,
// the number too large for a double, the value nested too deeply, or the
// budget that ran out.
JsonValue ParseBoundedJson(std::string_view text);

// Cells held packed, as ParseBoundedJson holds a "data" array of tile
// numbers: little-endian 4 bytes each.
bool IsPackedCells(const JsonValue& value);
std::size_t PackedCellCount(const JsonValue& value);
std::uint32_t PackedCell(const JsonValue& value, std::size_t cell);

// A value as a message quotes it: a string quoted and escaped as JSON
// writes it (the start of a long one), a number or literal
// as the file writes it, an array or object as "[...]" or "{...}". Never
// looks inside an array or object, so a value nested however deeply costs
// nothing to show.
std::string ShownJson(const JsonValue& value);

}  // namespace tessaro::tiled
