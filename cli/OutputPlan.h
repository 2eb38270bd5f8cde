#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ConversionSettings.h"

namespace tessaro {

// The files one input becomes: NAME_rf.EXT, NAME_lf.EXT and, when asked,
// NAME_imported.EXT, in the output folder or beside the input.
struct PlannedInput {
  std::string input;
  std::filesystem::path rf;
  std::filesystem::path lf;
  std::optional<std::filesystem::path> imported;
};

// An input refused before anything is written: what the user sees after
// "tessaro-floors: INPUT: ".
struct Collision {
  std::string input;
  std::string message;
};

struct OutputPlan {
  std::vector<PlannedInput> inputs;
  std::vector<Collision> collisions;  // when any, nothing may be written
};

// Names every output and finds the inputs whose outputs would land on
// another input's outputs (same name, same folder) or on an input itself.
// Paths are compared after making them absolute and resolving what exists of
// them, so "a/x.bmp" and "./a/x.bmp" collide.
OutputPlan PlanOutputs(const std::vector<std::string>& inputs, const std::optional<std::string>& outDir,
                       const ConversionSettings& settings);

// For a tileset run: every input is planned without files of its own, and
// an input that one of the tileset's files would overwrite is refused.
OutputPlan PlanTilesetInputs(const std::vector<std::string>& inputs,
                             const std::vector<std::filesystem::path>& tilesetFiles);

}  // namespace tessaro
