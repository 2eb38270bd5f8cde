#include "TilesetFiles.h"

#include <memory>

#include "AtlasPicture.h"
#include "KitMessages.h"
#include "PngStreamWriter.h"
#include "RoomMap.h"
#include "SeamPreview.h"
#include "TerrainMap.h"
#include "TileStanding.h"
#include "TiledWriting.h"
#include "TilesetDescription.h"

namespace tessaro {
namespace {

// A picture file: its rows drawn by `picture`, which the file shares.
template <typename Picture>
TilesetFile PngOf(std::string name, Picture picture, PngEffort effort, const StopCheck& stopRequested,
                  const BandRunner& bands) {
  const auto drawn = std::make_shared<const Picture>(std::move(picture));
  PngPicture png{drawn->Width(), drawn->Height(), effort, [drawn, stopRequested](int y, std::span<std::uint8_t> rgba) {
                   if (stopRequested && stopRequested()) throw TilesetStopped{};
                   drawn->DrawRow(y, rgba);
                 }};
  auto write = [png, bands](std::ostream& out) { WriteRgbaPng(out, png.width, png.height, png.paint, png.effort, bands); };
  return TilesetFile{std::move(name), std::move(write), [png] { return png; }};
}

struct SampleMapChoice {
  tiled::Map map;
  std::optional<std::string> leftOut;
};

SampleMapChoice PaintedMap(const TileSet& tiles, const std::string& tilesetFile) {
  const TerrainMap painted = TerrainMap::WithinPreview(*tiles.Scheme(), static_cast<int>(tiles.Terrains().size()),
                                                       tiles.Side(), kMaxPreviewSide,
                                                       static_cast<int>(tiles.Paths().size()));
  SampleMapChoice choice{DescribeTerrainMap(painted, tiles, tilesetFile), std::nullopt};
  if (painted.PanelsShown() < painted.PanelCount())
    choice.leftOut = messages::SampleMapShowsPairs(painted.PanelsShown(), painted.PanelCount(), kMaxPreviewSide);
  return choice;
}

SampleMapChoice FloorsMap(const TileSet& tiles, const std::string& tilesetFile) {
  const SampleMap layout = SampleMap::WithinPreview(tiles.TileCount(), tiles.Side(), kMaxPreviewSide);
  SampleMapChoice choice{DescribeSampleMap(layout, tiles.Side(), tilesetFile), std::nullopt};
  if (layout.TileCount() < tiles.TileCount())
    choice.leftOut = messages::SampleMapShows(layout.TileCount(), tiles.TileCount(), kMaxPreviewSide);
  return choice;
}

SampleMapChoice RoomsMap(const TileSet& tiles, const std::string& tilesetFile) {
  const RoomMap rooms = RoomMap::WithinPreview(tiles.Tiles(), tiles.Side(), kMaxPreviewSide);
  SampleMapChoice choice{DescribeRoomMap(rooms, tiles.Side(), tilesetFile), std::nullopt};
  if (rooms.TileCount() < tiles.TileCount())
    choice.leftOut = messages::SampleMapShows(rooms.TileCount(), tiles.TileCount(), kMaxPreviewSide);
  return choice;
}

SampleMapChoice SampleMapOf(const TileSet& tiles, const std::string& tilesetFile) {
  if (!tiles.Terrains().empty()) return PaintedMap(tiles, tilesetFile);
  return HoldsStandingTiles(tiles.Tiles()) ? RoomsMap(tiles, tilesetFile) : FloorsMap(tiles, tilesetFile);
}

}  // namespace

std::vector<std::string> TilesetFileNames(const std::string& name, tiled::Form format) {
  const tiled::FormEntry& entry = tiled::EntryOf(format);
  return {name + ".png", name + "." + std::string(entry.tilesetExtension), name + "." + std::string(entry.mapExtension),
          name + "_preview.png"};
}

TilesetFiles::TilesetFiles(const TileSet& tiles, std::string name, tiled::Form format, StopCheck stopRequested,
                           BandRunner bands)
    : tiles_(tiles),
      name_(std::move(name)),
      format_(format),
      stopRequested_(std::move(stopRequested)),
      bands_(std::move(bands)) {
  SampleMapChoice choice = SampleMapOf(tiles_, TilesetFileNames(name_, format_)[1]);
  map_ = std::move(choice.map);
  leftOut_ = std::move(choice.leftOut);
}

std::vector<std::string> TilesetFiles::Names() const { return TilesetFileNames(name_, format_); }

std::vector<TilesetFile> TilesetFiles::Files() const {
  const std::vector<std::string> names = Names();
  // The tileset is described as it is written, so that its description of
  // every tile takes memory only then.
  return {PngOf(names[0], AtlasPicture(tiles_.Atlas(), tiles_), AtlasEffort(tiles_.Atlas()), stopRequested_, bands_),
          TilesetFile{names[1], [this, atlas = names[0]](std::ostream& out) {
                        tiled::WriteTileset(DescribeTileset(tiles_, name_, atlas), format_, out);
                      }},
          TilesetFile{names[2], [this](std::ostream& out) { tiled::WriteMap(map_, format_, out); }},
          // The preview is looked at, not shipped: always compressed for speed.
          PngOf(names[3], SeamPreview(map_, tiles_), PngEffort::Fastest, stopRequested_, bands_)};
}

}  // namespace tessaro
