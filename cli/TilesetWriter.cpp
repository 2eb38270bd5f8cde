#include "TilesetWriter.h"

#include <vector>

#include "AtlasPicture.h"
#include "ImageError.h"
#include "Messages.h"
#include "PngStreamWriter.h"
#include "SampleMap.h"
#include "SeamPreview.h"
#include "StagedFile.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

template <typename Picture>
StagedFile StagePicture(const fs::path& target, const Picture& picture, PngEffort effort, std::mt19937_64& tags,
                        const std::function<bool()>& stopRequested) {
  return StagedFile(
      target,
      [&](std::ostream& out) {
        WriteRgbaPng(out, picture.Width(), picture.Height(), [&](int y, std::span<std::uint8_t> rgba) {
          if (stopRequested()) throw TilesetStopped{};
          picture.DrawRow(y, rgba);
        }, effort);
      },
      tags(), Durability::EndOfRun);
}

}  // namespace

TilesetFiles PlanTilesetFiles(const std::string& name, const std::optional<std::string>& outDir, TiledFormat format) {
  const fs::path folder = outDir ? fs::path(*outDir) : fs::path();
  const TiledFormatEntry& entry = EntryOf(format);
  return TilesetFiles{name,
                      format,
                      folder / (name + ".png"),
                      folder / (name + "." + std::string(entry.tilesetExtension)),
                      folder / (name + "." + std::string(entry.mapExtension)),
                      folder / (name + "_preview.png")};
}

void WriteTileset(const TilesetFiles& files, const TilesetTiles& tiles, std::mt19937_64& tags,
                  const std::function<bool()>& stopRequested) {
  const AtlasLayout layout = LayOutAtlas(tiles.TileWidth(), tiles.TileHeight(), tiles.TileCount());
  const SampleMap map(tiles.TileCount());
  const TiledFormatEntry& entry = EntryOf(files.format);
  const TilesetDescription tileset{files.name, files.atlas.filename().string(), layout, tiles.Side(), &tiles.Textures()};
  const MapDescription sample{files.tileset.filename().string(), tiles.Side(), &map};

  // A rename onto a folder fails only when committing, after the files
  // before it are in place: refuse such a target before anything is staged.
  for (const fs::path& target : {files.atlas, files.tileset, files.map, files.preview}) {
    std::error_code ignored;
    if (fs::is_directory(target, ignored)) throw ImageError(messages::CannotCreateFile(target.string()));
  }
  std::vector<StagedFile> staged;
  staged.reserve(4);
  staged.push_back(StagePicture(files.atlas, AtlasPicture(layout, tiles), PngEffort::Smallest, tags, stopRequested));
  // The tool syncs the four files once at the end of the run (ToolMain).
  staged.emplace_back(files.tileset, Bytes(entry.tilesetText(tileset)), tags(), Durability::EndOfRun);
  staged.emplace_back(files.map, Bytes(entry.mapText(sample)), tags(), Durability::EndOfRun);
  // The preview of a large batch runs to hundreds of megapixels: written
  // for speed rather than size.
  staged.push_back(StagePicture(files.preview, SeamPreview(map, tiles), PngEffort::Fastest, tags, stopRequested));
  for (StagedFile& file : staged) file.Commit();
}

}  // namespace tessaro
