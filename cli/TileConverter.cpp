#include "TileConverter.h"

#include <algorithm>

#include "InternalError.h"
#include "KitMessages.h"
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

}  // namespace

TileConverter::TileConverter(const ConversionSettings& settings) : settings_(settings), tags_(std::random_device{}()) {}

std::vector<Tile> TileConverter::MakeTiles(const PlannedInput& planned) {
  lastPartialCells_ = 0;
  InputTextures textures = ReadTextures(planned.input, settings_);
  if (planned.side) AttachSideFile(textures, *planned.side, [&] { return ReadTextures(*planned.side, settings_); });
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
