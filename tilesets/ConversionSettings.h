#pragma once

#include <optional>

#include "Colour.h"
#include "OutputFormats.h"
#include "SliceOption.h"

namespace tessaro {

// The colour outside the diamond: a colour, or (PNG only) no colour at all.
struct Ground {
  bool transparent = false;
  TColor colour = clWhite;
};

// The colour the tiles are laid on: clear for a transparent ground.
constexpr TColor GroundColour(const Ground& ground) { return ground.transparent ? clClear : ground.colour; }

// How dark a block's visible faces are: each colour channel of the left
// face is multiplied by left / 100, of the right face by right / 100.
struct FaceShade {
  int left = 80;
  int right = 60;
};

// What every input of one run becomes; the same for all inputs.
struct ConversionSettings {
  int side = 32;  // the imported square's side; the tiles are (2N - 2) x N
  OutputFormat format = OutputFormat::Bmp;
  Ground ground;
  bool writeImported = false;
  // Take files that are empty or whose picture data ends early as the window
  // does (an empty picture, missing pixels) instead of refusing them.
  bool allowShort = false;
  // --slice: each input is a sheet cut into cells, each cell a texture.
  std::optional<SliceGrid> slice;
  // --blocks: each texture also becomes two blocks and two walls.
  bool blocks = false;
  FaceShade shade;
  // --terrains: each input is a terrain, laid as one floor from which the
  // transitions between terrains are drawn (TerrainTiles.h).
  bool terrains = false;
};

}  // namespace tessaro
