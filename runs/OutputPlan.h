#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ConversionSettings.h"
#include "RunFiles.h"
#include "Tile.h"
#include "TileFiles.h"

namespace tessaro {

// The files one input becomes, in the output folder or beside the input:
// each texture's tiles (a sheet's cells each a texture), named as the tile
// model names them.
struct PlannedInput {
  std::string input;
  std::filesystem::path folder;
  std::vector<std::filesystem::path> outputs;
  std::optional<std::string> side;  // with --blocks: its side texture (SidePairing)
};

// An input refused before anything is written, and why: each front end
// words it (the tool says where else to write).
enum class CollisionKind {
  OverwritesInputs,       // its tiles would overwrite inputs
  SameNamesAs,            // its files have the names of `other`'s
  TilesetFileOverwrites,  // the tileset's file `other` would overwrite it
  ReplacesInput,          // its files would replace `other`, which the run reads
};

struct Collision {
  std::string input;
  CollisionKind kind;
  std::string other;
};

struct OutputPlan {
  std::vector<PlannedInput> inputs;
  std::vector<Collision> collisions;  // when any, nothing may be written
};

// Names every output (a sheet's cells are counted from its header, before
// any pixel is read) and finds the inputs whose outputs would land on
// another input's outputs (same name, same folder) or on an input itself.
// Paths are compared after making them absolute and resolving what exists of
// them, so "a/x.bmp" and "./a/x.bmp" collide. A sheet whose header cannot be
// read is planned without outputs: its conversion reports why. With
// --blocks, inputs are paired with their side textures first, and a side
// file that goes with a texture is planned as part of it.
OutputPlan PlanOutputs(const std::vector<std::string>& inputs, const std::optional<std::string>& outDir,
                       const ConversionSettings& settings, const RunFiles& files = DiskRunFiles());

// The files of a planned input's tiles in the plan's folder; a name the plan
// did not give is the program's fault (InternalError), and nothing is made.
std::vector<TileFile> PlannedTileFiles(const PlannedInput& planned, const std::vector<Tile>& tiles,
                                       const ConversionSettings& settings);

// For a tileset run: every input is planned without files of its own
// (paired with its side texture as above), and an input that one of the
// tileset's files would overwrite, or whose side texture it would, is
// refused.
OutputPlan PlanTilesetInputs(const std::vector<std::string>& inputs,
                             const std::vector<std::filesystem::path>& tilesetFiles,
                             const ConversionSettings& settings, const FileLookup& files = DiskFiles());

// For a run of Tiled maps and tilesets: each input's files, the names of
// those it writes and the paths of those it reads.
struct FilesOfInput {
  std::string input;
  std::vector<std::filesystem::path> outputs;
  std::vector<std::string> reads;
};

// The inputs one of whose files would replace a file the run reads, or a
// file of an input before it.
std::vector<Collision> FileCollisions(const std::vector<FilesOfInput>& inputs);

}  // namespace tessaro
