#pragma once

#include <functional>
#include <string>

#include "Picture.h"

namespace tessaro {

enum class ImportOutcome {
  NoFile,    // no existing file of that name (a folder does not count): nothing changed
  Imported,  // the picture was drawn, the Save buttons enabled, the tiles projected
};

// The import behind the window's Import button, after its dialog returned
// `path`: runs the floor pipeline's stages (FloorPipeline.h) on the window's
// own pictures. It reads the file, BMP only, sampled for the imported
// picture, stretches it into the imported picture by nearest neighbour,
// calls `enableSaveButtons`, then projects the tiles. A load failure throws
// ImageError before anything is drawn, so the pictures and the buttons stay
// as they were.
ImportOutcome ImportPicture(const std::string& path, TPicture& imported, TPicture& rf, TPicture& lf,
                            const std::function<void()>& enableSaveButtons);

// The same import with its last step, the projection, run by `drawImages`:
// the window projects through its own method, which also repaints the tiles.
ImportOutcome ImportPicture(const std::string& path, TPicture& imported,
                            const std::function<void()>& enableSaveButtons, const std::function<void()>& drawImages);

}  // namespace tessaro
