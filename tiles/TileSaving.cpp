#include "TileSaving.h"

#include <random>

#include "BmpWriter.h"
#include "StagedFile.h"
#include "Utf8Path.h"

namespace tessaro {

void SaveTile(const TBitmap& tile, const std::string& path) {
  std::random_device random;
  const std::uint64_t tag = (static_cast<std::uint64_t>(random()) << 32) | random();
  StagedFile(Utf8Path(path), EncodeBmp(tile), tag).Commit();
}

}  // namespace tessaro
