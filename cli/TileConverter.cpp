#include "TileConverter.h"

#include <algorithm>

#include "ImageError.h"
#include "InternalError.h"
#include "Messages.h"
#include "StagedFile.h"
#include "Texture.h"
#include "TileFiles.h"
#include "TileMaking.h"

namespace tessaro {
namespace {

// The plan named the files from the same model that made them; a file it
// did not name is the program's fault, never written.
void CheckPlanned(const PlannedInput& planned, const std::filesystem::path& file) {
  if (std::find(planned.outputs.begin(), planned.outputs.end(), file) == planned.outputs.end())
    throw InternalError(messages::kUnplannedOutput);
}

// A side texture that cannot be read fails its texture, saying which file
// it was: the texture itself may be fine.
InputTextures ReadSide(const std::string& side, const ConversionSettings& settings) {
  try {
    return ReadTextures(side, settings);
  } catch (const ImageError& error) {
    throw ImageError(messages::InSideTexture(side, error.what()), error.Reason());
  }
}

}  // namespace

TileConverter::TileConverter(const ConversionSettings& settings) : settings_(settings), tags_(std::random_device{}()) {}

std::vector<Tile> TileConverter::MakeTiles(const PlannedInput& planned) {
  lastPartialCells_ = 0;
  InputTextures textures = ReadTextures(planned.input, settings_);
  if (planned.side) AttachSides(textures, ReadSide(*planned.side, settings_), *planned.side);
  lastPartialCells_ = textures.partialCells;
  return tessaro::MakeTiles(textures, settings_);
}

void TileConverter::Convert(const PlannedInput& planned) {
  std::vector<StagedFile> staged;
  for (TileFile& file : EncodeTileFiles(MakeTiles(planned), settings_)) {
    const std::filesystem::path target = planned.folder / file.name;
    CheckPlanned(planned, target);
    staged.emplace_back(target, file.bytes, tags_(), Durability::EndOfRun);
  }
  for (StagedFile& file : staged) file.Commit();
}

}  // namespace tessaro
