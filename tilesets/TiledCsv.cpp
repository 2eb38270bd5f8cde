#include "TiledCsv.h"

namespace tessaro {

std::string CsvCells(const TiledLayer& layer) {
  std::string text;
  text.reserve(layer.cells.size() * 2);
  std::size_t at = 0;
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x, ++at) {
      text += std::to_string(layer.cells[at]);
      if (x + 1 < layer.width) text += ',';
    }
    if (y + 1 < layer.height) text += ',';
    text += '\n';
  }
  return text;
}

}  // namespace tessaro
