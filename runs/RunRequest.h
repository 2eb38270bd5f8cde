#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ConversionSettings.h"
#include "Form.h"

namespace tessaro {

// What a run is asked to do of its inputs, whichever front end asked: the
// options' values (OptionTable.h) once read.
enum class Option;

struct RunRequest {
  ConversionSettings settings;
  std::optional<std::string> outDir;  // none: beside each input
  unsigned jobs = 0;                  // 0: the number of cores
  bool quiet = false;
  // The name of the one tileset written in place of the per-file tiles.
  std::optional<std::string> tileset;
  tiled::Form tiledFormat = tiled::Form::Xml;
  // The layers of a map whose cells and tile objects stand up.
  std::vector<std::string> standing;
  // Every option given, switches included: what applies depends on the
  // run, which the inputs' content tells only once it starts.
  std::set<Option> given;

  bool Given(Option option) const { return given.contains(option); }
};

}  // namespace tessaro
