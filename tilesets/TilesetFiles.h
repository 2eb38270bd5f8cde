#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PngStreamWriter.h"
#include "SampleMap.h"
#include "TileSet.h"
#include "TiledForms.h"

namespace tessaro {

// The pictures a tileset's files show stay within what image viewers and
// graphics cards open: beyond this many pixels a side the sample map shows
// the first tiles only.
inline constexpr int kMaxPreviewSide = 8192;

// One file of a tileset: its name and how to write it onto a stream. The
// pictures are drawn and compressed band by band, so their memory stays at
// a few bands however large they are; a picture can also be had apart, its
// size and its rows (`picture`, empty for a text), for a front end that
// compresses its bands itself.
struct TilesetFile {
  std::string name;
  std::function<void(std::ostream&)> write;
  std::function<PngPicture()> picture = {};
};

// Asked between rows of the pictures; once it answers true, the writing
// throws TilesetStopped.
using StopCheck = std::function<bool()>;
struct TilesetStopped {};

// The four files of a tileset over `tiles`: NAME.png (the atlas), the
// tileset and the sample map in the chosen form, and NAME_preview.png (the
// sample map drawn as the editor draws it). The sample map of a set of
// terrains is painted with them (TerrainMap, its blocks and walls standing
// on it), that of blocks and walls is a room of each texture (RoomMap), that
// of floors lays each tile as a small floor (SampleMap). The files' writers
// only read the tiles, so they may run at the same time, each on its own
// stream.
class TilesetFiles {
 public:
  // The pictures' bands are compressed by `bands` (PngStreamWriter.h), so
  // `stopRequested` may be asked from several threads at once.
  TilesetFiles(const TileSet& tiles, std::string name, tiled::Form format, StopCheck stopRequested = {},
               BandRunner bands = {});

  // Atlas, tileset, map and preview, in that order. The writers read this
  // object and the tiles, which must outlive them.
  std::vector<TilesetFile> Files() const;
  std::vector<std::string> Names() const;

  // What the sample map leaves out so that its preview stays within
  // kMaxPreviewSide pixels a side, in the user's words; none when it shows
  // everything.
  const std::optional<std::string>& LeftOut() const { return leftOut_; }

 private:
  const TileSet& tiles_;
  std::string name_;
  tiled::Form format_;
  StopCheck stopRequested_;
  BandRunner bands_;
  tiled::Map map_;
  std::optional<std::string> leftOut_;
};

// The names of the files, for planning before any tile is made.
std::vector<std::string> TilesetFileNames(const std::string& name, tiled::Form format);

}  // namespace tessaro
