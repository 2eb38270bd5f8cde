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

int SideOf(int terrains, const LandscapeShape& shape) {
  const int islandsAlongTheFirst = std::max(terrains - 2, 0);
  return std::max({shape.leastSide, terrains * shape.bandCells,
                   2 * shape.margin + islandsAlongTheFirst * shape.islandPitch});
}

class Landscape {
 public:
  Landscape(int terrains, const LandscapeShape& shape)
      : terrains_(terrains), shape_(shape), side_(SideOf(terrains, shape)) {
    panel_.side = side_;
    panel_.vertices.assign(static_cast<std::size_t>((side_ + 1) * (side_ + 1)), 1);
    panel_.standing.assign(static_cast<std::size_t>(side_ * side_), std::nullopt);
  }

  TerrainPanel Painted() {
    PaintBands();
    for (int band = 1; band < terrains_ - 1; ++band) PaintIslandsBelow(band);
    if (shape_.bends)
      for (int band = 1; band <= terrains_; ++band) PaintIsletsIn(band);
    StandPieces();
    return std::move(panel_);
  }

 private:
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
  const LandscapeShape& shape_;
  int side_;
  TerrainPanel panel_;
};

}  // namespace

TerrainPanel PaintLandscape(int terrains, bool compact) { return Landscape(terrains, ShapeOf(compact)).Painted(); }

int LandscapeSide(int terrains, bool compact) { return SideOf(terrains, ShapeOf(compact)); }

}  // namespace tessaro
