#pragma once

#include <memory>
#include <optional>
#include <string>

#include "MapFileProvider.h"
#include "TiledForms.h"

namespace tessaro {

// The files of a map conversion, read from the disk by their paths.
class DiskMapFiles final : public maps::MapFileProvider {
 public:
  std::string ReadText(const std::string& path) override;
  std::unique_ptr<ByteSource> OpenPicture(const std::string& path) override;
};

// What an input is, told by its first bytes: a Tiled file (in which form),
// a picture, or a file that cannot be read (whose conversion says why).
struct InputKind {
  bool readable = false;
  std::optional<tiled::Form> tiledForm;
};
InputKind KindOfInput(const std::string& path);

}  // namespace tessaro
