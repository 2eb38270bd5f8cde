#include "TileSaving.h"

#include "BmpWriter.h"

namespace tessaro {

void SaveTile(const TPicture& tile, const std::string& path) {
  if (const TBitmap* bitmap = tile.Bitmap()) SaveBmpFile(*bitmap, path);
}

}  // namespace tessaro
