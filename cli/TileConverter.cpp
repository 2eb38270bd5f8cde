/*
 * Makes one input's tiles and writes their files in two passes, staging all of them before
 * committing any.
 */
#include "TileConverter.h"

#include "InputTiles.h"
#include "StagedFile.h"
#include "Utf8Path.h"

namespace tessaro {

TileConverter::TileConverter(const ConversionSettings& settings) : settings_(settings), tags_(std::random_device{}()) {}

std::vector<Tile> TileConverter::MakeTiles(const PlannedInput& planned) {
  // Cleared first, so that after an input that throws the count is zero, not the previous sheet's.
  lastPartialCells_ = 0;
  InputTiles made = MakeInputTiles(planned.input, planned.side, DiskRunFiles(), settings_);
  lastPartialCells_ = made.partialCells;
  return std::move(made.tiles);
}

void TileConverter::Convert(const PlannedInput& planned) {
  std::vector<StagedFile> staged;
  for (TileFile& file : PlannedTileFiles(planned, MakeTiles(planned), settings_))
    staged.emplace_back(planned.folder / Utf8Path(file.name), file.bytes, tags_(), Durability::EndOfRun);
  for (StagedFile& file : staged) file.Commit();
}

}  // namespace tessaro
