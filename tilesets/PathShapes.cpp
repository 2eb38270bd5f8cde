#include "PathShapes.h"

#include <algorithm>
#include <array>
#include <set>

#include "InternalError.h"
#include "KitMessages.h"

namespace tessaro {

PathBand PathBandOf(int cells) {
  if (cells < kLeastPathSide / 2) throw InternalError(messages::kPathNeedsCells);
  // A third rounded to the nearest count of the edge's parity, at least 1
  // or 2, so that as many cells lie on each side of it.
  int width = (cells + 1) / 3;
  if ((width - cells) % 2 != 0) width += (3 * width < cells) ? 1 : -1;
  width = std::max(width, 2 - cells % 2);
  return PathBand{(cells - width) / 2, width};
}

int PathOfCellOnEdges(const PathEdges& edges, int column, int row, int cells) {
  const PathBand band = PathBandOf(cells);
  const int low = band.first, high = band.first + band.width;  // the middle square's [low, high)
  const bool acrossRows = column >= low && column < high;      // in the band of the top and bottom edges
  const bool acrossColumns = row >= low && row < high;         // in that of the left and right edges
  if (acrossRows && acrossColumns) {
    int lowest = 0;
    for (const int path : {edges.top, edges.right, edges.bottom, edges.left})
      if (path != 0 && (lowest == 0 || path < lowest)) lowest = path;
    if (lowest == 0) throw InternalError(messages::kPathNeedsCells);
    return lowest;
  }
  if (acrossRows && row < low) return edges.top;
  if (acrossRows && row >= high) return edges.bottom;
  if (acrossColumns && column < low) return edges.left;
  if (acrossColumns && column >= high) return edges.right;
  return 0;
}

std::vector<PathPattern> EveryPathPattern(int paths) {
  std::vector<PathPattern> patterns;
  const int base = paths + 1;
  const int all = base * base * base * base;
  for (int number = 1; number < all; ++number) {
    std::array<int, 4> digits{};
    for (int edge = 3, rest = number; edge >= 0; --edge, rest /= base) digits[static_cast<std::size_t>(edge)] = rest % base;
    const std::set<int> held(digits.begin(), digits.end());
    std::vector<int> named;
    for (const int path : held)
      if (path != 0) named.push_back(path);
    std::string code;
    for (const int path : digits)
      code += static_cast<char>('0' + (path == 0 ? 0 : 1 + std::find(named.begin(), named.end(), path) - named.begin()));
    patterns.push_back(PathPattern{PathEdges{digits[0], digits[1], digits[2], digits[3]}, std::move(named), code});
  }
  return patterns;
}

}  // namespace tessaro
