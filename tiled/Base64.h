#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::tiled {

// Base64 as RFC 4648 gives it (the standard alphabet, "=" padding), the
// form the map editor writes a layer's bytes in. Whitespace anywhere is
// skipped, as the editor puts the text on lines of its own; anything else
// outside the alphabet, or padding that does not end the text, makes it
// not base64: nullopt.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

std::string EncodeBase64(std::span<const std::uint8_t> bytes);

}  // namespace tessaro::tiled
