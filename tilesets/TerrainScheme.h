#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Bitmap.h"
#include "ConversionSettings.h"
#include "Tile.h"

namespace tessaro {

// One tile of a set of terrains beyond their pure floors: the terrains at
// its corners, and what its name and source are made of.
struct TerrainPattern {
  TerrainCorners corners;
  // The terrains its name and its `source` list, in their order: the tile
  // is named NAME_NAME_..._CODE after their names and its source lists
  // their files, ", " between them.
  std::vector<int> namedAfter;
  std::string code;
};

// One tile of a set's paths: the path on each of its edges, and what its
// name and source are made of, as for a TerrainPattern; a digit of `code`
// is 0 for an edge without a path.
struct PathPattern {
  PathEdges edges;
  std::vector<int> namedAfter;
  std::string code;
};

// A block or wall standing on a cell of a set's sample map: its terrain's
// number and its sort (the suffix of kLfBlock, kLeftWall or kRightWall).
struct StandingPiece {
  int terrain = 0;
  std::string_view sort;
};

// One panel of a set's sample map: a square of `side` cells painted at its
// vertices as the editor's terrain brush paints, so that every corner is
// shared by the cells around it, and what stands on its cells when the
// terrains have blocks and walls. Vertices and cells run row by row from
// the map's top vertex.
struct TerrainPanel {
  int side = 0;
  std::vector<int> vertices;                           // (side + 1)^2 terrains
  std::vector<std::optional<StandingPiece>> standing;  // side^2 cells
  std::vector<PathEdges> paths;                        // side^2 cells, or none without paths

  int VertexAt(int x, int y) const { return vertices[static_cast<std::size_t>(y * (side + 1) + x)]; }
  const std::optional<StandingPiece>& StandingAt(int x, int y) const {
    return standing[static_cast<std::size_t>(y * side + x)];
  }
  PathEdges PathsAt(int x, int y) const {
    return paths.empty() ? PathEdges{} : paths[static_cast<std::size_t>(y * side + x)];
  }
};

// What a set of terrains is: the tiles it holds beside each terrain's pure
// floor (how many, which corners each has, their order), how each is drawn
// from the terrains' floors, the sort of Wang set the editor's terrain
// brush knows them by, and the panels of the sample map that shows them.
// Terrains are numbered from 1 in the set's order, as TerrainCorners names
// them; a tile is known by the terrains at its four corners. SchemeFor
// chooses a run's scheme; nothing else knows which one it is.
class TerrainScheme {
 public:
  virtual ~TerrainScheme() = default;

  // Tiles a set of `terrains` terrains holds: `tilesPerTerrain` each (its
  // pure floor, and with blocks its block and walls) and its patterns; exact
  // for any number of terrains whose tiles an atlas could hold.
  virtual std::uint64_t TileCount(std::uint64_t terrains, std::uint64_t tilesPerTerrain) const = 0;

  // The most terrains whose tiles fit in `capacity` tiles, for any capacity.
  virtual std::uint64_t TerrainsThatFit(std::uint64_t capacity, std::uint64_t tilesPerTerrain) const = 0;

  // Tiles the set holds beside its terrains' (TileCount): those of `paths`
  // paths and `variants` more pure floors of its terrains, one each; for any
  // counts, the most a std::uint64_t holds standing for more.
  virtual std::uint64_t TilesBesideTerrains(std::uint64_t paths, std::uint64_t variants) const = 0;

  // The tiles of `terrains` terrains that follow their pure floors, in the
  // set's order.
  virtual std::vector<TerrainPattern> Patterns(int terrains) const = 0;

  // The terrain cell (column, row) takes in a tile with these corners, cells
  // counted as in the square (LfCellAt), `cells` a side. Corners no pattern
  // of the scheme has, or too few cells, are the caller's fault:
  // InternalError.
  virtual int TerrainOfCell(const TerrainCorners& corners, int column, int row, int cells) const = 0;

  // The tiles of `paths` paths, which follow the terrains' tiles and their
  // variants, in the set's order: each with a path on one edge or more.
  virtual std::vector<PathPattern> PathPatterns(int paths) const = 0;

  // The path cell (column, row) takes in a path tile with these edges, 0
  // where it is clear, cells counted as for TerrainOfCell. Edges no pattern
  // has, or too few cells, are the caller's fault: InternalError.
  virtual int PathOfCell(const PathEdges& edges, int column, int row, int cells) const = 0;

  // The `type` of the set's Wang set, as the editor names it: "corner",
  // "edge" or "mixed". Its paths' set is an edge set.
  virtual std::string_view WangType() const = 0;

  // The corners of the tile the Wang set stands for itself with.
  virtual TerrainCorners CornersShowingTheSet() const = 0;

  // The sample map of `terrains` terrains and `paths` paths is made of this
  // many panels, each PanelSide cells a side; `compact` takes the smaller
  // panels the largest squares need to keep one within a preview.
  virtual std::size_t PanelCount(int terrains) const = 0;
  virtual int PanelSide(int terrains, int paths, bool compact) const = 0;
  // Panel `index` of those, from 0.
  virtual TerrainPanel Panel(int terrains, int paths, std::size_t index, bool compact) const = 0;

  // The tile with these corners drawn from `floors`, the LF floors of the
  // terrains in their numbers' order, all of one size with the square of
  // side `side` laid at their bottom: each 2x2 cell copied whole from the
  // floor of its terrain (TerrainOfCell). Everything outside the diamond is
  // as the floors have it. `rims`, when not empty, holds for each terrain
  // its rim's LF floor or null: a cell of a terrain with a rim that has a
  // cell of another terrain within RimWidth cells across and down (touching
  // it, side or corner, at a width of 1) is copied from the rim. The cells
  // beyond the tile's edges are taken to be those on them, which are the
  // neighbouring tiles' next to them by the seam rule, so a rim runs on
  // unbroken from tile to tile.
  TBitmap DrawTile(const TerrainCorners& corners, std::span<const TBitmap* const> floors, int side,
                   std::span<const TBitmap* const> rims = {}) const;

  // The path tile with these edges drawn from `floors`, the paths' LF
  // floors in their numbers' order, as DrawTile lays them: each cell clear
  // or copied whole from its path's floor (PathOfCell), every pixel off
  // them clear.
  TBitmap DrawPathTile(const PathEdges& edges, std::span<const TBitmap* const> floors, int side) const;
};

// How many cells wide a rim is in tiles of `cells` cells a side: 1, and 2
// from 16 cells (a side of 32).
int RimWidth(int cells);

// The scheme a run's terrains follow; none when the run makes no terrains.
// The one place a scheme is chosen.
const TerrainScheme* SchemeFor(const ConversionSettings& settings);

}  // namespace tessaro
