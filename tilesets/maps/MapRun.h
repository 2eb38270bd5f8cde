#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MapFileProvider.h"
#include "ReadRules.h"
#include "StandingObjects.h"
#include "StandingPictures.h"
#include "TileVariants.h"
#include "TiledForms.h"
#include "TiledModel.h"
#include "TiledReading.h"
#include "TilesetConversion.h"
#include "TilesetFiles.h"

namespace tessaro::maps {

// The pixels of tiles a run keeps from converting its tilesets to writing
// their atlases: 16 MB, the tiles of a few ordinary tilesets. Those of the
// tilesets past it are read again from their pictures as their atlases are
// written.
inline constexpr std::uint64_t kKeptTilePixels = std::uint64_t{1} << 22;

struct MapRunOptions {
  std::optional<int> side;          // N; by default each map's tile side (a tileset's on its own)
  std::optional<tiled::Form> form;  // by default each file's own
  ReadRules read;                   // for the tilesets' pictures
  std::uint64_t keptTilePixels = kKeptTilePixels;
  // The layers whose cells and tile objects stand up, by name, besides
  // those a map's own `stand` properties name.
  std::vector<std::string> standing = {};
  // Whether a map without one of those layers is refused (the tool's user
  // named them) or stands what it has of them (the page offers every
  // chosen map's layers at once).
  bool everyMapHasTheStandingLayers = true;
  // How the pictures' bands are compressed (PngStreamWriter.h): by default
  // one after another.
  BandRunner bands = {};
};

// What the run's options could do for an input that failed, which each front
// end words with its own controls: a tile side given for every map.
enum class Mend { None, GiveSide, ApartOrGiveSide };

// What became of one input.
struct MapRunInput {
  std::string path;
  bool map = false;                    // a map, not a tileset on its own
  std::optional<std::string> failure;  // why nothing was written for it
  std::vector<std::string> leftOut;    // what its conversion leaves out, in the user's words
  // The names of the files it writes (a tileset shared by several inputs
  // with the first of them) and the paths of every file it reads.
  std::vector<std::string> outputs;
  std::vector<std::string> reads;
  Mend mend = Mend::None;  // for a failure
  // The layers asked to stand that the map does not have: a request no
  // front end may carry out (it failed too).
  std::vector<std::string> unknownLayers = {};
  // A map's layers that could stand, for a front end to offer.
  std::vector<LayerToStand> layers = {};
};

// Square maps and tilesets converted as a whole, all their files written
// into one folder: every map under its own name, every external tileset
// under its own (made unique when two share one), each with its atlas; a
// map's embedded tilesets stay embedded. A tileset that several inputs use
// is converted once, with every variant they show. An input that fails
// (its file, a tileset, a picture) writes nothing; the others go on.
//
// In two steps, so that a front end can check the names before anything
// is made: the constructor reads every map and tileset file (no picture)
// and names the outputs; Convert reads the pictures and makes the floors.
class MapRun {
 public:
  MapRun(const std::vector<std::string>& inputs, MapFileProvider& files, MapRunOptions options);

  const std::vector<MapRunInput>& Inputs() const { return reports_; }

  void Convert();

  // The files of every input that converted, written by what they read of
  // this run, which must outlive them. The atlases ask `stopRequested`
  // between rows and throw TilesetStopped once it answers true.
  //
  // An atlas's floors are made by its writer and go once it is written, so
  // a run holds the floors of the atlases being written, and the tiles it
  // kept, however many tilesets it has. A tileset whose tiles were not kept
  // has its picture read again. The writers may run at the same time, each
  // opening its own picture through the file provider.
  std::vector<TilesetFile> Files(const StopCheck& stopRequested = {}) const;

  std::size_t Converted() const;
  std::size_t Failed() const;

 private:
  // A tileset once converted: its description, how many of its picture's
  // tiles its atlas takes, and the tiles read, while the run's budget holds
  // them.
  struct ConvertedTileset {
    tiled::Tileset description;
    std::uint32_t tileCount = 0;
    std::optional<TilesetTiles> kept;
  };
  struct RunTileset {
    std::string label;     // how messages name it
    std::string document;  // the file it is in, which its picture is relative to
    std::string path;      // an external one's file; empty when embedded
    tiled::Form form = tiled::Form::Xml;
    tiled::Tileset square;
    std::optional<std::string> failure;
    std::optional<int> side;
    TileVariants variants;
    std::vector<std::size_t> users;
    std::string outputName;
    std::string atlasName;
    std::optional<ConvertedTileset> converted;
  };
  struct RunInput {
    tiled::Form form = tiled::Form::Xml;
    std::optional<tiled::Map> map;
    std::vector<std::size_t> tilesets;  // a map's, in its order; a tileset input's own
    int side = 0;
    std::string outputName;
    std::optional<StandingPlan> standing;  // none when nothing stands
    std::string standingAtlasName;
    std::optional<StandingAtlas> standingAtlas;
  };

  void ReadInput(std::size_t input);
  void ReadMap(std::size_t input, tiled::Map map);
  void ReadTilesetInput(std::size_t input, const std::string& path, tiled::TiledFile file);
  std::size_t ExternalTileset(const std::string& path);
  void FixSidesOfTilesetInputs();
  void NameOutputs();
  std::string UniqueName(const std::string& wanted);
  void ConvertTileset(RunTileset& tileset);
  std::optional<TilesetTiles> KeptWithinBudget(TilesetTiles tiles);
  std::string PictureOf(const RunTileset& tileset) const;
  TileSet FloorsOf(const RunTileset& tileset) const;
  void ConvertMap(std::size_t input);
  void StandUpObjects(RunInput& run, const std::vector<TilesetPlacement>& placements, const std::vector<std::uint32_t>& counts,
                      int squareTileSide);
  MapSurvey TakeStandingOf(std::size_t input, tiled::Map& map, const std::vector<std::size_t>& used,
                           const std::vector<TilesetPlacement>& placements, MapSurvey survey);
  void Fail(std::size_t input, const std::string& message, Mend mend = Mend::None);
  bool Alive(std::size_t input) const { return !reports_[input].failure; }
  bool InUse(const RunTileset& tileset) const;
  tiled::Form FormFor(tiled::Form own) const { return options_.form.value_or(own); }

  MapFileProvider& files_;
  MapRunOptions options_;
  std::vector<MapRunInput> reports_;
  std::vector<RunInput> inputs_;
  std::vector<RunTileset> tilesets_;
  std::map<std::string, std::size_t> externalTilesets_;
  std::map<std::string, std::size_t> takenNames_;
  std::uint64_t keptPixelsLeft_;
};

}  // namespace tessaro::maps
