#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ByteSource.h"
#include "PageKit.h"

namespace tessaro::testing {

// Files a user chose on the page, held in memory: their names in order and
// an opener like the worker's.
struct ChosenFiles {
  using Files = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

  explicit ChosenFiles(Files chosen) : files(std::move(chosen)) {}

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    return names;
  }
  SourceOpener Opener() const {
    return [this](std::size_t index) { return std::make_unique<MemorySource>(files.at(index).second); };
  }

  Files files;
};

}  // namespace tessaro::testing
