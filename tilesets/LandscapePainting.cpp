#include "LandscapePainting.h"

#include <algorithm>
#include <array>

namespace tessaro {
namespace {

// How large the landscape's features are, in vertices.
struct LandscapeShape {
  int bandCells;    // the least height of a band
  int islandWidth;  // each island's, along the boundary
  int islandRows;   // from the row above the boundary down
  int islandPitch;  // from one island's start to the next's
  int margin;       // before the first island
  int leastSide;
  bool bends;       // boundaries that bend, islets in the bands, blocks
};

constexpr LandscapeShape kLarge{6, 3, 3, 6, 2, 12, true};
constexpr LandscapeShape kCompact{2, 2, 2, 4, 1, 4, false};

const LandscapeShape& ShapeOf(bool compact) { return compact ? kCompact : kLarge; }

// How far a boundary bends at each column, repeated along it and shifted
// from one boundary to the next.
constexpr std::array<int, 10> kBend{0, 0, 1, 1, 1, 0, 0, -1, -1, -1};

// Room for the paths: their lines two cells apart between the branch and
// the bend.
int SideForPaths(int paths, const LandscapeShape& shape) {
  if (paths == 0) return 0;
  if (shape.bends) return std::max(12, 4 * paths + 6);
  return paths == 1 ? 4 : std::max(8, 4 * paths);
}

int SideOf(int terrains, int paths, const LandscapeShape& shape) {
  const int islandsAlongTheFirst = std::max(terrains - 2, 0);
  return std::max({shape.leastSide, terrains * shape.bandCells,
                   2 * shape.margin + islandsAlongTheFirst * shape.islandPitch, SideForPaths(paths, shape)});
}

class Landscape {
 public:
  Landscape(int terrains, int paths, const LandscapeShape& shape)
      : terrains_(terrains), paths_(paths), shape_(shape), side_(SideOf(terrains, paths, shape)) {
    panel_.side = side_;
    panel_.vertices.assign(static_cast<std::size_t>((side_ + 1) * (side_ + 1)), 1);
    panel_.standing.assign(static_cast<std::size_t>(side_ * side_), std::nullopt);
    if (paths_ > 0) panel_.paths.assign(static_cast<std::size_t>(side_ * side_), PathEdges{});
  }

  TerrainPanel Painted() {
    PaintBands();
    for (int band = 1; band < terrains_ - 1; ++band) PaintIslandsBelow(band);
    if (shape_.bends)
      for (int band = 1; band <= terrains_; ++band) PaintIsletsIn(band);
    if (paths_ > 0) LayPaths();
    StandPieces();
    return std::move(panel_);
  }

 private:
  PathEdges& PathsAt(int x, int y) { return panel_.paths[static_cast<std::size_t>(y * side_ + x)]; }

  // Path `path` from cell (x, y) to the next one across, and down: both
  // cells' shared edge, so that neighbours always agree.
  void LinkAcross(int path, int x, int y) {
    PathsAt(x, y).right = path;
    PathsAt(x + 1, y).left = path;
  }
  void LinkDown(int path, int x, int y) {
    PathsAt(x, y).bottom = path;
    PathsAt(x, y + 1).top = path;
  }
  void LineDown(int path, int x, int fromY, int toY) {
    for (int y = fromY; y < toY; ++y) LinkDown(path, x, y);
  }

  // One path within the four cells at the top: crossing itself at (1, 1),
  // ends above and to the left of it, bends right and below it that meet
  // again in a T, and an end below that.
  void LayOnePathSmall() {
    LinkAcross(1, 0, 1);
    LinkDown(1, 1, 0);
    LinkAcross(1, 1, 1);
    LinkDown(1, 1, 1);
    LinkDown(1, 2, 1);
    LinkAcross(1, 1, 2);
    LinkDown(1, 2, 2);
  }

  void LayPaths() {
    if (!shape_.bends && paths_ == 1) {
      LayOnePathSmall();
      return;
    }
    const int middle = side_ / 2, last = side_ - 2, reach = std::max(1, side_ / 6);
    // The first: an end at the left, across the middle to a bend down to
    // an end near the bottom, and a branch up off it.
    for (int x = 1; x < last; ++x) LinkAcross(1, x, middle);
    LineDown(1, last, middle, last);
    const int branch = std::max(2, side_ / 4);
    LineDown(1, branch, middle - reach, middle);
    if (paths_ == 1) {
      LineDown(1, middle, middle - reach, middle + reach);
      return;
    }
    for (int path = 2; path <= paths_; ++path) LineDown(path, middle + 2 * (path - 2), 1, last);
  }

  // The first vertex row of band `band` + 1 at column x.
  int BoundaryBelow(int band, int x) const {
    const int vertices = side_ + 1;
    const int straight = (band * vertices + terrains_ / 2) / terrains_;
    if (!shape_.bends) return straight;
    return straight + kBend[static_cast<std::size_t>((x + 3 * band) % static_cast<int>(kBend.size()))];
  }

  int& At(int x, int y) { return panel_.vertices[static_cast<std::size_t>(y * (side_ + 1) + x)]; }

  void PaintBands() {
    for (int y = 0; y <= side_; ++y)
      for (int x = 0; x <= side_; ++x) {
        int terrain = 1;
        for (int band = 1; band < terrains_; ++band)
          if (y >= BoundaryBelow(band, x)) terrain = band + 1;
        At(x, y) = terrain;
      }
  }

  // Band `band` meets the next along its boundary; every terrain after
  // that has an island across it.
  void PaintIslandsBelow(int band) {
    for (int island = band + 2, n = 0; island <= terrains_; ++island, ++n) {
      const int start = shape_.margin + n * shape_.islandPitch;
      for (int x = start; x < start + shape_.islandWidth && x <= side_; ++x)
        for (int row = 0; row < shape_.islandRows; ++row) {
          const int y = BoundaryBelow(band, x) - 1 + row;
          if (y >= 0 && y <= side_) At(x, y) = island;
        }
    }
  }

  int MiddleRowOf(int band) const {
    const int top = band == 1 ? 0 : BoundaryBelow(band - 1, 0);
    const int bottom = band == terrains_ ? side_ : BoundaryBelow(band, 0);
    return (top + bottom) / 2;
  }

  // Two islets of the next terrain touching at a corner, near the band's
  // right end, past the islands.
  void PaintIsletsIn(int band) {
    const int islet = band % terrains_ + 1;
    const int y = MiddleRowOf(band);
    At(side_ - 4, y) = islet;
    At(side_ - 3, y + 1) = islet;
  }

  void Stand(int x, int y, std::string_view sort) {
    panel_.standing[static_cast<std::size_t>(y * side_ + x)] = StandingPiece{At(x, y), sort};
  }

  void StandPieces() {
    for (int y = 0; y < side_; ++y) Stand(0, y, kLeftWall.suffix);
    for (int x = 1; x < side_; ++x) Stand(x, 0, kRightWall.suffix);
    if (shape_.bends)
      for (int band = 1; band <= terrains_; ++band) Stand(1, MiddleRowOf(band), kLfBlock.suffix);
  }

  int terrains_;
  int paths_;
  const LandscapeShape& shape_;
  int side_;
  TerrainPanel panel_;
};

}  // namespace

TerrainPanel PaintLandscape(int terrains, int paths, bool compact) {
  return Landscape(terrains, paths, ShapeOf(compact)).Painted();
}

int LandscapeSide(int terrains, int paths, bool compact) { return SideOf(terrains, paths, ShapeOf(compact)); }

}  // namespace tessaro
