#pragma once

#include <vector>

#include "TerrainScheme.h"
#include "Tile.h"

namespace tessaro {

// How a path runs through a floor tile: it enters through the middle of
// each edge it names and they join in the middle. Cells are counted as in
// the square (LfCellAt), `cells` a side; the top edge is row 0, the right
// edge the last column, the bottom edge the last row, the left edge column
// 0. Where a path crosses an edge it covers one run of whole cells through
// the edge's middle, about a third of the edge and the same in every tile,
// so that paths continue from tile to tile; the arms of the edges run in
// from there to the middle square those runs cross in.

// The run of cells a path covers across an edge: [first, first + width).
struct PathBand {
  int first = 0;
  int width = 0;
};

// Of an edge of `cells` cells: about a third of it, as many more than half
// of it as below half, so that it lies in the middle. Needs 4 cells or more
// (a side of 8), where it leaves each edge's vertex cells clear:
// InternalError otherwise.
PathBand PathBandOf(int cells);

// The path cell (column, row) takes, 0 where it is clear: an arm's path,
// and in the middle square the lowest-numbered of the paths that meet
// there. Edges of no path at all are the caller's fault: InternalError.
int PathOfCellOnEdges(const PathEdges& edges, int column, int row, int cells);

// Every pattern of `paths` paths on the four edges but the one of none:
// (paths + 1)^4 - 1, counted up with the top edge's path the highest digit
// and the left's the lowest; each named after its paths in their order, a
// digit for each edge (top, right, bottom, left) its path's place among
// them from 1, 0 for none: "road_river_1020".
std::vector<PathPattern> EveryPathPattern(int paths);

// The least side of the square whose tiles can hold paths.
inline constexpr int kLeastPathSide = 8;

}  // namespace tessaro
