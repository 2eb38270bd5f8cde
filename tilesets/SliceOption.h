#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "SheetSlicing.h"

namespace tessaro {

// "WxH", "WxH+SPACING" or "WxH+SPACING+MARGIN"; nothing when malformed or a
// cell side is 0 or any number above kMaxSliceNumber.
inline constexpr std::uint32_t kMaxSliceNumber = 1u << 20;
std::optional<SliceGrid> ParseSliceGrid(const std::string& text);

// "rROW_cCOL", the suffix a cell's texture name gets.
std::string CellName(std::uint64_t row, std::uint64_t column);

}  // namespace tessaro
