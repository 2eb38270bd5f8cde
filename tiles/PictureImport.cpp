/*
 * Imports a BMP file into a picture the caller owns, then enables saving and has the tiles drawn,
 * in that order. The existence check comes first and returns quietly, while a file that exists but
 * cannot be loaded throws.
 */
#include "PictureImport.h"

#include <filesystem>

#include "BmpReader.h"
#include "Utf8Path.h"
#include "FloorProjection.h"

namespace tessaro {
namespace {

bool IsExistingFile(const std::string& path) {
  std::error_code error;
  // A pipe passes this check too; the loader refuses it.
  const auto status = std::filesystem::status(Utf8Path(path), error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

ImportOutcome ImportPicture(const std::string& path, TPicture& imported, TPicture& rf, TPicture& lf,
                            const std::function<void()>& enableSaveButtons) {
  return ImportPicture(path, imported, enableSaveButtons, [&] { DrawImages(imported, rf, lf); });
}

ImportOutcome ImportPicture(const std::string& path, TPicture& imported,
                            const std::function<void()>& enableSaveButtons, const std::function<void()>& drawImages) {
  if (!IsExistingFile(path)) return ImportOutcome::NoFile;
  // The temporary picture lives in this scope and is freed on every path.
  const TBitmap temporary = LoadBmpFile(path, SampleLimit{imported.Width(), imported.Height()});
  // Asked for only after the load, so a failed first import leaves the picture without a bitmap.
  TCanvas canvas = imported.Canvas();
  canvas.StretchDraw(imported.ClientRect(), temporary);
  // Calling an empty std::function would throw, hence the tests.
  if (enableSaveButtons) enableSaveButtons();
  if (drawImages) drawImages();
  return ImportOutcome::Imported;
}

}  // namespace tessaro
