#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Bitmap.h"

namespace tessaro {

// The picture formats the tool writes its per-file tiles in. Adding one is
// an enumerator here, its entry in EntryOf (the compiler asks for the case)
// and its place in AllOutputFormats; parsing --format, the files' extension,
// the check of --ground transparent, the encoding and the usage text all
// follow from the table.
enum class OutputFormat { Bmp, Png };

struct OutputFormatEntry {
  std::string_view name;  // as --format takes it, and the files' extension
  bool keepsTransparency;  // whether --ground transparent can be written
  // The file's bytes; with `keepTransparency` (only asked of a format that
  // keeps it) every pixel keeps its own.
  std::vector<std::uint8_t> (*encode)(const TBitmap& picture, bool keepTransparency);
};

const OutputFormatEntry& EntryOf(OutputFormat format);

// Every format, in the order the usage text gives them.
std::span<const OutputFormat> AllOutputFormats();

std::optional<OutputFormat> OutputFormatNamed(std::string_view name);

// The names of the formats that `keep` accepts, joined by `separator`:
// "bmp|png", "bmp or png".
std::string OutputFormatNames(std::string_view separator, bool (*keep)(const OutputFormatEntry&) = nullptr);

}  // namespace tessaro
