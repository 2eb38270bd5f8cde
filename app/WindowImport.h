#pragma once

#include <functional>
#include <string>

#include "TPicture.h"

namespace tessaro {

enum class ImportOutcome {
  NoFile,    // no existing file of that name (a folder does not count): nothing changed
  Imported,  // the picture was drawn, the Save buttons enabled, the tiles projected
};

// The import behind the window's Import button, after its dialog returned
// `path`: runs the floor pipeline's first stages (FloorPipeline.h) on the
// window's imported picture. It reads the file, BMP only, sampled for the
// imported picture, stretches it into the imported picture by nearest
// neighbour, calls `enableSaveButtons`, then `drawImages`, which projects the
// tiles and repaints. A load failure throws ImageError before anything is
// drawn, so the pictures and the buttons stay as they were.
ImportOutcome ImportPicture(const std::string& path, TPicture& imported,
                            const std::function<void()>& enableSaveButtons, const std::function<void()>& drawImages);

}  // namespace tessaro
