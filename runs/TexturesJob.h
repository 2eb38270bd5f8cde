#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AtlasRoom.h"
#include "InputTiles.h"
#include "OutputPlan.h"
#include "RunFiles.h"
#include "RunMode.h"
#include "RunProblem.h"
#include "RunRequest.h"
#include "TileFiles.h"
#include "TileSet.h"
#include "TilesetFiles.h"

namespace tessaro {

// What one input came to: its tiles, or the message it failed with in the
// words every front end shows.
struct InputResult {
  std::optional<std::string> failure;
  std::vector<Tile> tiles;
  std::uint64_t partialCells = 0;
};

// What a tileset run makes of each input: only the tileset's tiles (the
// tool), or every loose tile too, the tileset keeping copies of its own (the
// page, which offers each input's loose files beside the tileset).
enum class TilesetTiles { Only, AndLooseTiles };

// A run of textures, the same for every front end: loose tiles of each
// input, or one tileset of them all. It plans the run when made (pairs side
// files, names every output, finds collisions, refuses a tileset that could
// never fit), converts one input at a time (any number at once, on distinct
// inputs) and hands back named files: the front end writes them where it
// writes (the tool to the disk, the page into zips).
class TexturesJob {
 public:
  // `mode` is Tiles or Tileset; `folder` is where a tileset's files go.
  TexturesJob(const RunRequest& request, RunMode mode, const std::vector<std::string>& inputs, RunFiles files,
              const std::string& folder = {}, TilesetTiles made = TilesetTiles::Only);
  TexturesJob(const TexturesJob&) = delete;
  TexturesJob& operator=(const TexturesJob&) = delete;

  RunMode Mode() const { return mode_; }
  const ConversionSettings& Settings() const { return settings_; }
  // Every input to convert, and those refused before anything is written.
  const OutputPlan& Plan() const { return plan_; }
  // A tileset's files, in its folder: planned before any tile is made.
  const std::vector<std::filesystem::path>& TilesetPaths() const { return tilesetPaths_; }
  // Why the tileset cannot be made of these inputs whatever they hold.
  const std::optional<RunProblem>& Refusal() const { return refusal_; }

  // Converts planned input `index`: its tiles, or in a tileset run those
  // the tileset does not keep. The tileset's are kept for Tileset(), the
  // room in the atlas taken at once, so the input that would overfill it is
  // the one that fails. Never throws.
  InputResult Convert(std::size_t index);

  // The loose files of input `index`'s tiles, named as planned; a name the
  // plan did not give is the program's fault (InternalError).
  std::vector<TileFile> FilesOf(std::size_t index, const std::vector<Tile>& tiles) const;

  // Once every input was converted: the tileset of the kept tiles, which
  // stays here while its files are written, its pictures' bands compressed
  // by `bands`. Throws ImageError saying why none is made (no input
  // converted; a terrain failed).
  const TilesetFiles& Tileset(StopCheck stopRequested = {}, BandRunner bands = {});
  const std::optional<std::string>& TilesetName() const { return tilesetName_; }

 private:
  bool InTileset(const Tile& tile) const;
  void Keep(std::size_t index, std::vector<Tile>& tiles);

  RunMode mode_;
  TilesetTiles made_;
  ConversionSettings settings_;
  ConversionSettings tilesetSettings_;
  std::optional<std::string> tilesetName_;
  tiled::Form tiledFormat_;
  RunFiles files_;
  OutputPlan plan_;
  std::vector<std::filesystem::path> tilesetPaths_;
  std::optional<RunProblem> refusal_;
  std::optional<AtlasRoom> room_;
  std::vector<TileVariant> tilesetVariants_;
  std::vector<std::optional<std::vector<Tile>>> kept_;  // one slot per input, written by its converter
  std::optional<TileSet> tileset_;
  std::optional<TilesetFiles> tilesetFiles_;
};

}  // namespace tessaro
