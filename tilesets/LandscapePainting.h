#pragma once

#include "TerrainScheme.h"

namespace tessaro {

// The sample map of a landscape of `terrains` terrains (two or more),
// painted at its vertices as the editor's terrain brush paints: the
// terrains lie in bands from the map's top down in their order, each
// meeting the next along a boundary, and an island of every later terrain
// sits across the boundary of each band with the next, so that every two
// terrains meet and three meet where an island crosses a boundary. The
// larger landscape bends its boundaries and puts two islets of the next
// terrain touching at a corner in each band. When the terrains have
// blocks and walls, each cell along the map's back edges has its terrain's
// wall, and in the larger landscape each band its terrain's block.
// `paths` paths (none or more) cross it on their own layer: the first runs
// across the middle from an end to a bend, with a branch off it (a T); the
// second crosses it from top to bottom, and so do the others beside it; a
// single path crosses itself instead, in the compact landscape within its
// top four cells.
TerrainPanel PaintLandscape(int terrains, int paths, bool compact);

// The landscape's side in cells: the compact one the smaller.
int LandscapeSide(int terrains, int paths, bool compact);

}  // namespace tessaro
