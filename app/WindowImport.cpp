#include "WindowImport.h"

#include <filesystem>

#include "FloorPipeline.h"
#include "Utf8Path.h"

namespace tessaro {
namespace {

bool IsExistingFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(Utf8Path(path), error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

ImportOutcome ImportPicture(const std::string& path, TPicture& imported,
                            const std::function<void()>& enableSaveButtons, const std::function<void()>& drawImages) {
  if (!IsExistingFile(path)) return ImportOutcome::NoFile;
  // The temporary picture lives in this scope and is freed on every path.
  // It is read before the imported picture is touched, so a refused file
  // leaves the pictures and the buttons as they were.
  const TBitmap temporary =
      ReadForSquare(path, SampleLimit{imported.Width(), imported.Height()}, PictureFormats::BmpOnly);
  TCanvas canvas = imported.Canvas();
  StretchIntoSquare(temporary, canvas);
  if (enableSaveButtons) enableSaveButtons();
  if (drawImages) drawImages();
  return ImportOutcome::Imported;
}

}  // namespace tessaro
