#pragma once

#include <string>

namespace tessaro {

enum class Option;

// What is wrong with what a run was asked, as facts: which option, the
// value given, what it must be. Each front end words it in its own terms,
// the tool with its options, the page with its controls (ToolWording,
// PageWording), so the core names neither.
enum class Problem {
  UnknownOption,      // `value`: the argument as given
  NeedsValue,         // `option` was given no value
  ValueMustBe,        // `option`'s `value` is none; `facts`: what it must be
  NameHasFolder,      // the tileset name `value` holds a folder or is none
  NeedsFolder,        // `option` was given an empty folder
  NoInputs,
  NeedsOption,        // `option` applies only with `other`
  NotWith,            // `option` does not apply with `other`; `facts`: why, or ""
  NotForTiledFiles,   // `option` does not apply to Tiled maps and tilesets
  OnlyForMaps,        // `option` applies only to Tiled maps
  TransparentNeedsFormat,  // `facts`: the formats that keep transparency
  NeedsInputs,        // `option` needs `facts` ("two inputs or more, …")
  TerrainsNeedTextures,    // fewer than two textures, side files apart
  About,              // `facts` about what `option` asks ("3 terrains make …")
};

struct RunProblem {
  Problem kind;
  Option option{};
  Option other{};
  std::string value;
  std::string facts;
};

}  // namespace tessaro
