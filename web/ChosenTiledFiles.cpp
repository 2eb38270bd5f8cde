#include "ChosenTiledFiles.h"

#include <array>
#include <cstdint>
#include <exception>

#include "TiledForms.h"

namespace tessaro {
namespace {

// As many first bytes as the tool looks at.
constexpr std::size_t kFirstBytes = 64;

}  // namespace

bool IsChosenTiledFile(const SourceOpener& open, std::size_t index) {
  try {
    std::array<std::uint8_t, kFirstBytes> first{};
    const std::size_t read = open(index)->ReadAt(0, first);
    return tiled::FormOf(std::span(first.data(), read)).has_value();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tessaro
