#pragma once

#include "Tile.h"

namespace tessaro {

// How the two terrains of a pair meet inside one floor tile (PairScheme.h).
// A transition is an LF floor whose every 2x2 cell is copied whole from the
// floor of one of its corner terrains; its corners are those of the map's
// tile space, which an isometric map puts at the diamond's vertices:
// top-left at the top, top-right at the right, bottom-right at the bottom,
// bottom-left at the left.

// The terrain cell (column, row) takes in a tile with these corners, cells
// counted as in the square (LfCellAt), `cells` a side. Each cell is weighed
// by its place between the four vertices (a bilinear blend of the corners,
// the vertex cells wholly their vertex's), the place moved a little inside
// the tile so that boundaries bend; where the two terrains hold opposite
// corners the lower-numbered one runs through the centre, and a tie goes to
// it too. Both fade to nothing at the diamond's edges, so the cells along
// an edge depend on that edge's two corners alone, and two tiles laid side
// by side continue each other's boundary. Corners of more than two
// terrains, or fewer than two cells a side, are the caller's fault:
// InternalError.
int TerrainOfCellBetweenTwo(const TerrainCorners& corners, int column, int row, int cells);

// The same for a tile whose corners hold three or four terrains (any
// corners, two terrains or one too, though those are drawn by
// TerrainOfCellBetweenTwo): each terrain weighs the sum of its corners'
// bilinear weights at the cell's warped place, and the heaviest wins, a tie
// going to the lower-numbered terrain. The warp fades out at the edges,
// where the corners off an edge weigh nothing, so a cell on an edge is
// decided by that edge's two ends alone and just as TerrainOfCellBetweenTwo
// decides it: tiles of any terrains continue each other's boundaries. A
// corner of no terrain (below 1), or fewer than two cells a side, is the
// caller's fault: InternalError.
int TerrainOfCellAmongSeveral(const TerrainCorners& corners, int column, int row, int cells);

}  // namespace tessaro
