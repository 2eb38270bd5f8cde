#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessaro {

// A folder the run cannot write its tiles into, found before any input is
// converted, so that it is reported once instead of once per input.
struct UnwritableFolder {
  std::filesystem::path folder;
  std::string message;  // what the user sees after "tessaro-floors: FOLDER: "
};

// Creates the output folder when one is given (with its parents), then
// checks that a file can be created in every folder `outputs` go to, each
// folder once. A folder beside an input that does not exist is left to that
// input's own error. Each check creates and removes a hidden file.
std::vector<UnwritableFolder> PrepareOutputFolders(const std::optional<std::string>& outDir,
                                                   const std::vector<std::filesystem::path>& outputs);

}  // namespace tessaro
