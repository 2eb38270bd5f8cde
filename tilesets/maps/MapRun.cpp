#include "MapRun.h"

#include <algorithm>
#include <memory>

#include "AtlasPicture.h"
#include "ErrorMessage.h"
#include "FloorPipeline.h"
#include "ImageError.h"
#include "KitMessages.h"
#include "MapConversion.h"
#include "MarkupText.h"
#include "PngStreamWriter.h"
#include "TiledWriting.h"

namespace tessaro::maps {
namespace {

// A failure the run's options could mend, and how.
struct MendableError : ImageError {
  MendableError(const std::string& message, Mend how) : ImageError(message), mend(how) {}
  Mend mend;
};

// A file keeps its name in its own form, and takes the other form's
// extension when converted to it.
std::string OutputNameOf(const std::string& path, tiled::Form own, tiled::Form written, std::string_view extension) {
  const std::string name = FileNameOf(path);
  return own == written ? name : StemOf(name) + "." + std::string(extension);
}

// A tileset's atlas, its tiles laid down when it is first asked for and
// kept by the painter.
PngPicture AtlasOf(TileSet floors, const StopCheck& stopRequested) {
  const auto laid = std::make_shared<const TileSet>(std::move(floors));
  const auto picture = std::make_shared<const AtlasPicture>(laid->Atlas(), *laid);
  return PngPicture{picture->Width(), picture->Height(), AtlasEffort(laid->Atlas()),
                    [laid, picture, stopRequested](int y, std::span<std::uint8_t> rgba) {
                      if (stopRequested && stopRequested()) throw TilesetStopped{};
                      picture->DrawRow(y, rgba);
                    }};
}

PngPicture StandingAtlasOf(const StandingAtlas& atlas, const StopCheck& stopRequested) {
  return PngPicture{atlas.Width(), atlas.Height(), PngEffort::Smallest,
                    [&atlas, stopRequested](int y, std::span<std::uint8_t> rgba) {
                      if (stopRequested && stopRequested()) throw TilesetStopped{};
                      atlas.DrawRow(y, rgba);
                    }};
}

// A picture file: written band by band by `bands`, or had apart.
TilesetFile PictureFile(std::string name, std::function<PngPicture()> picture, const BandRunner& bands) {
  auto write = [picture, bands](std::ostream& out) {
    const PngPicture png = picture();
    WriteRgbaPng(out, png.width, png.height, png.paint, png.effort, bands);
  };
  return TilesetFile{std::move(name), std::move(write), std::move(picture)};
}

// The picture, or why it cannot be had, naming it as the tileset does.
std::unique_ptr<ByteSource> OpenPicture(MapFileProvider& files, const std::string& picture) {
  try {
    return files.OpenPicture(picture);
  } catch (const ImageError& error) {
    throw ImageError(messages::TilesetPictureUnreadable(picture, error.what()), error.Reason());
  }
}

}  // namespace

MapRun::MapRun(const std::vector<std::string>& inputs, MapFileProvider& files, MapRunOptions options)
    : files_(files), options_(std::move(options)), inputs_(inputs.size()), keptPixelsLeft_(options_.keptTilePixels) {
  for (const std::string& path : inputs) reports_.push_back(MapRunInput{path, false, std::nullopt, {}, {}, {path}, Mend::None, {}, {}});
  for (std::size_t input = 0; input < inputs.size(); ++input) {
    try {
      ReadInput(input);
    } catch (const MendableError& error) {
      Fail(input, UserMessageWithReasonOf(error), error.mend);
    } catch (const std::exception& error) {
      Fail(input, UserMessageWithReasonOf(error));
    }
  }
  FixSidesOfTilesetInputs();
  NameOutputs();
}

void MapRun::Fail(std::size_t input, const std::string& message, Mend mend) {
  if (reports_[input].failure) return;
  reports_[input].failure = message;
  reports_[input].mend = mend;
}

bool MapRun::InUse(const RunTileset& tileset) const {
  return !tileset.failure &&
         std::any_of(tileset.users.begin(), tileset.users.end(), [&](std::size_t user) { return Alive(user); });
}

void MapRun::ReadInput(std::size_t input) {
  const std::string& path = reports_[input].path;
  tiled::TiledFile file = tiled::ReadTiledFile(files_.ReadText(path));
  inputs_[input].form = file.form;
  if (auto* map = std::get_if<tiled::Map>(&file.content)) {
    reports_[input].map = true;
    ReadMap(input, std::move(*map));
    return;
  }
  ReadTilesetInput(input, path, std::move(file));
}

void MapRun::ReadMap(std::size_t input, tiled::Map map) {
  CheckSquareGrid(map);
  reports_[input].layers = LayersToStand(map);
  const int side = options_.side.value_or(map.tileWidth);
  if (!IsOfferedSide(side)) throw MendableError(messages::SideNeedsSize(map.tileWidth), Mend::GiveSide);
  const std::string& path = reports_[input].path;
  std::vector<std::size_t> used;
  std::vector<TilesetPlacement> placements;
  for (tiled::MapTileset& reference : map.tilesets) {
    std::size_t at = 0;
    if (!reference.source.empty()) {
      at = ExternalTileset(ResolvedReference(path, reference.source));
      if (tilesets_[at].failure) throw ImageError(*tilesets_[at].failure);
    } else {
      at = tilesets_.size();
      const std::string label = messages::EmbeddedTileset(reference.tileset.name);
      CheckTilesetConvertible(reference.tileset, label);
      tilesets_.push_back(RunTileset{label, path, {}, inputs_[input].form, std::move(reference.tileset), {}, {}, {}, {}, {}, {}, {}});
    }
    const tiled::Tileset& square = tilesets_[at].square;
    if (tilesets_[at].side && *tilesets_[at].side != side) throw MendableError(messages::TilesetAtTwoSizes(tilesets_[at].label), Mend::ApartOrGiveSide);
    used.push_back(at);
    placements.push_back(TilesetPlacement{reference.firstGid, DeclaredTileCount(square), square.tileWidth, 0, nullptr});
  }
  const MapSurvey survey = TakeStandingOf(input, map, used, placements, SurveyMap(map, placements));
  // Only a map that will convert leaves its marks on the tilesets.
  for (std::size_t k = 0; k < used.size(); ++k) {
    RunTileset& tileset = tilesets_[used[k]];
    tileset.side = side;
    tileset.variants.Use(survey.variants[k]);
    if (std::find(tileset.users.begin(), tileset.users.end(), input) == tileset.users.end()) tileset.users.push_back(input);
  }
  reports_[input].leftOut = survey.leftOut;
  inputs_[input].map = std::move(map);
  inputs_[input].tilesets = std::move(used);
  inputs_[input].side = side;
}

// What stands is taken out of the map's layers, which then show their
// flipped tiles only as far as they still lie flat.
MapSurvey MapRun::TakeStandingOf(std::size_t input, tiled::Map& map, const std::vector<std::size_t>& used,
                                 const std::vector<TilesetPlacement>& placements, MapSurvey survey) {
  std::vector<const tiled::Tileset*> squares;
  for (const std::size_t at : used) squares.push_back(&tilesets_[at].square);
  std::vector<std::string> layers = options_.standing;
  if (!options_.everyMapHasTheStandingLayers)
    std::erase_if(layers, [&](const std::string& name) {
      const std::vector<LayerToStand>& own = reports_[input].layers;
      return std::none_of(own.begin(), own.end(), [&](const LayerToStand& layer) { return layer.name == name; });
    });
  if (!MayStand(map, squares, layers)) return survey;
  StandingPlan plan = TakeStanding(map, placements, squares, layers);
  if (!plan.unknownLayers.empty()) {
    reports_[input].unknownLayers = plan.unknownLayers;
    throw ImageError(messages::StandingLayersUnknown(plan.unknownLayers));
  }
  if (plan.Empty()) return survey;
  inputs_[input].standing = std::move(plan);
  MapSurvey flat = SurveyMap(map, placements);
  flat.leftOut = std::move(survey.leftOut);
  return flat;
}

void MapRun::ReadTilesetInput(std::size_t input, const std::string& path, tiled::TiledFile file) {
  const std::string key = ResolvedReference(path, FileNameOf(path));
  auto known = externalTilesets_.find(key);
  if (known == externalTilesets_.end()) {
    CheckTilesetConvertible(std::get<tiled::Tileset>(file.content), key);
    known = externalTilesets_.emplace(key, tilesets_.size()).first;
    tilesets_.push_back(RunTileset{key, key, key, file.form, std::move(std::get<tiled::Tileset>(file.content)), {}, {}, {}, {}, {}, {}, {}});
  }
  RunTileset& tileset = tilesets_[known->second];
  if (tileset.failure) throw ImageError(*tileset.failure);
  tileset.users.push_back(input);
  inputs_[input].tilesets = {known->second};
}

std::size_t MapRun::ExternalTileset(const std::string& path) {
  if (const auto known = externalTilesets_.find(path); known != externalTilesets_.end()) return known->second;
  const std::size_t at = tilesets_.size();
  externalTilesets_.emplace(path, at);
  tilesets_.push_back(RunTileset{path, path, path, tiled::Form::Xml, {}, {}, {}, {}, {}, {}, {}, {}});
  RunTileset& tileset = tilesets_[at];
  try {
    tiled::TiledFile file = tiled::ReadTiledFile(files_.ReadText(path));
    if (!std::holds_alternative<tiled::Tileset>(file.content)) throw ImageError(messages::kMapWhereTilesetExpected);
    tileset.form = file.form;
    tileset.square = std::move(std::get<tiled::Tileset>(file.content));
  } catch (const std::exception& error) {
    tileset.failure = messages::TilesetUnreadable(path, UserMessageWithReasonOf(error));
    return at;
  }
  try {
    CheckTilesetConvertible(tileset.square, path);
  } catch (const std::exception& error) {
    tileset.failure = UserMessageWithReasonOf(error);
  }
  return at;
}

// A tileset converted on its own takes its own tile side, unless a map of
// the run set it already.
void MapRun::FixSidesOfTilesetInputs() {
  for (std::size_t input = 0; input < inputs_.size(); ++input) {
    if (!Alive(input) || inputs_[input].map) continue;
    RunTileset& tileset = tilesets_[inputs_[input].tilesets.front()];
    if (!tileset.side) {
      const int side = options_.side.value_or(tileset.square.tileWidth);
      if (!IsOfferedSide(side)) {
        Fail(input, messages::SideNeedsSize(tileset.square.tileWidth), Mend::GiveSide);
        continue;
      }
      tileset.side = side;
    }
    inputs_[input].side = *tileset.side;
  }
}

std::string MapRun::UniqueName(const std::string& wanted) {
  std::string name = wanted;
  for (int copy = 2; takenNames_.contains(name); ++copy) name = StemOf(wanted) + "_" + std::to_string(copy) + wanted.substr(StemOf(wanted).size());
  takenNames_.emplace(name, 0);
  return name;
}

void MapRun::NameOutputs() {
  // The maps first: their names are what the user asked for, and two maps
  // of one name are the front end's collision, never renamed.
  for (std::size_t input = 0; input < inputs_.size(); ++input) {
    if (!Alive(input) || !inputs_[input].map) continue;
    const tiled::Form form = inputs_[input].form;
    inputs_[input].outputName =
        OutputNameOf(reports_[input].path, form, FormFor(form), tiled::EntryOf(FormFor(form)).mapExtension);
    takenNames_.emplace(inputs_[input].outputName, input);
    reports_[input].outputs.push_back(inputs_[input].outputName);
  }
  for (std::size_t input = 0; input < inputs_.size(); ++input) {
    if (!Alive(input) || !inputs_[input].standing) continue;
    inputs_[input].standingAtlasName =
        UniqueName(tiled::CarriedFileName(StemOf(inputs_[input].outputName) + "_standing.png"));
    reports_[input].outputs.push_back(inputs_[input].standingAtlasName);
  }
  for (RunTileset& tileset : tilesets_) {
    if (!InUse(tileset)) continue;
    MapRunInput& first = reports_[*std::find_if(tileset.users.begin(), tileset.users.end(),
                                                [&](std::size_t user) { return Alive(user); })];
    std::string atlasStem;
    if (!tileset.path.empty()) {
      // A tileset's file and atlas are named in the files that use them:
      // their names are what those files can say.
      tileset.outputName = UniqueName(tiled::CarriedFileName(
          OutputNameOf(tileset.path, tileset.form, FormFor(tileset.form), tiled::EntryOf(FormFor(tileset.form)).tilesetExtension)));
      first.outputs.push_back(tileset.outputName);
      atlasStem = StemOf(tileset.outputName);
    } else {
      atlasStem = StemOf(FileNameOf(tileset.square.image->source));
    }
    tileset.atlasName = UniqueName(tiled::CarriedFileName(atlasStem + ".png"));
    first.outputs.push_back(tileset.atlasName);
    if (const auto leftOut = CollisionShapesLeftOut(tileset.square, tileset.label)) first.leftOut.push_back(*leftOut);
    for (const std::size_t user : tileset.users) {
      if (!tileset.path.empty()) reports_[user].reads.push_back(tileset.path);
      reports_[user].reads.push_back(PictureOf(tileset));
    }
  }
}

void MapRun::Convert() {
  for (RunTileset& tileset : tilesets_)
    if (InUse(tileset)) ConvertTileset(tileset);
  for (std::size_t input = 0; input < inputs_.size(); ++input)
    if (Alive(input) && inputs_[input].map) ConvertMap(input);
}

std::string MapRun::PictureOf(const RunTileset& tileset) const {
  return ResolvedReference(tileset.document, tileset.square.image->source);
}

// The whole picture is read here, so that an input whose picture fails is
// told before anything is written; its floors are left to its atlas.
void MapRun::ConvertTileset(RunTileset& tileset) {
  const std::string picture = PictureOf(tileset);
  try {
    tileset.variants.Number(tileset.square, DeclaredTileCount(tileset.square));
    const auto source = OpenPicture(files_, picture);
    TilesetTiles tiles = ReadTilesetTiles(tileset.square, *source, tileset.variants, *tileset.side,
                                          DeclaredTileCount(tileset.square), tileset.label, picture, options_.read);
    const std::uint32_t tileCount = tiles.tileCount;
    tileset.converted = ConvertedTileset{DescribeConvertedTileset(tileset.square, tileset.variants, tileCount,
                                                                  *tileset.side, tileset.atlasName, tileset.label),
                                         tileCount, KeptWithinBudget(std::move(tiles))};
  } catch (const std::exception& error) {
    tileset.failure = UserMessageWithReasonOf(error);
    for (const std::size_t user : tileset.users) Fail(user, *tileset.failure);
  }
}

std::optional<TilesetTiles> MapRun::KeptWithinBudget(TilesetTiles tiles) {
  const std::uint64_t pixels = tiles.Pixels();
  if (pixels > keptPixelsLeft_) return std::nullopt;
  keptPixelsLeft_ -= pixels;
  return tiles;
}

void MapRun::ConvertMap(std::size_t input) {
  RunInput& run = inputs_[input];
  try {
    std::vector<TilesetPlacement> placements;
    std::vector<std::uint32_t> counts;
    for (std::size_t k = 0; k < run.tilesets.size(); ++k) {
      const RunTileset& tileset = tilesets_[run.tilesets[k]];
      const tiled::MapTileset& reference = run.map->tilesets[k];
      placements.push_back(TilesetPlacement{reference.firstGid, DeclaredTileCount(tileset.square), tileset.square.tileWidth,
                                            0, &tileset.variants});
      counts.push_back(tileset.converted->description.tileCount);
    }
    PlaceTilesets(placements, counts);
    std::vector<tiled::MapTileset> converted;
    for (std::size_t k = 0; k < run.tilesets.size(); ++k) {
      const RunTileset& tileset = tilesets_[run.tilesets[k]];
      converted.push_back(tileset.path.empty()
                              ? tiled::MapTileset{placements[k].newFirstGid, {}, tileset.converted->description}
                              : tiled::MapTileset{placements[k].newFirstGid, tileset.outputName, {}});
    }
    const int squareTileSide = run.map->tileWidth;
    run.map = maps::ConvertMap(std::move(*run.map), placements, std::move(converted), run.side);
    if (run.standing) StandUpObjects(run, placements, counts, squareTileSide);
  } catch (const std::exception& error) {
    Fail(input, UserMessageWithReasonOf(error));
  }
}

// The tiles of the map's tilesets are those kept, or else read again, each
// tileset once, only as the standing objects need them.
void MapRun::StandUpObjects(RunInput& run, const std::vector<TilesetPlacement>& placements,
                            const std::vector<std::uint32_t>& counts, int squareTileSide) {
  std::uint64_t free = 1;
  for (std::size_t k = 0; k < placements.size(); ++k)
    free = std::max<std::uint64_t>(free, std::uint64_t{placements[k].newFirstGid} + counts[k]);
  std::map<std::size_t, TilesetTiles> readAgain;
  const TileSquareOf squareOf = [&](std::size_t placement, std::uint32_t id) {
    const RunTileset& tileset = tilesets_[run.tilesets[placement]];
    const ConvertedTileset& converted = *tileset.converted;
    if (!converted.kept && !readAgain.contains(placement)) {
      const std::string picture = PictureOf(tileset);
      const auto source = OpenPicture(files_, picture);
      readAgain.emplace(placement, ReadTilesetTiles(tileset.square, *source, tileset.variants, *tileset.side,
                                                    converted.tileCount, tileset.label, picture, options_.read));
    }
    const TilesetTiles& tiles = converted.kept ? *converted.kept : readAgain.at(placement);
    return TileSquare(tileset.square, tiles, id, run.side, options_.read);
  };
  if (free > tiled::kGidBits) throw ImageError(messages::TooManyTiles(tiled::kGidBits));
  run.standingAtlas = StandUp(*run.standing, placements, squareOf, run.side, squareTileSide,
                              static_cast<std::uint32_t>(free), run.standingAtlasName, *run.map);
  if (free + run.standingAtlas->Count() > std::uint64_t{tiled::kGidBits} + 1)
    throw ImageError(messages::TooManyTiles(tiled::kGidBits));
}

std::vector<TilesetFile> MapRun::Files(const StopCheck& stopRequested) const {
  std::vector<TilesetFile> files;
  for (std::size_t input = 0; input < inputs_.size(); ++input) {
    if (!Alive(input) || !inputs_[input].map) continue;
    const tiled::Map& map = *inputs_[input].map;
    const tiled::Form form = FormFor(inputs_[input].form);
    files.push_back(TilesetFile{inputs_[input].outputName, [&map, form](std::ostream& out) { tiled::WriteMap(map, form, out); }});
    if (const auto& atlas = inputs_[input].standingAtlas)
      files.push_back(PictureFile(inputs_[input].standingAtlasName,
                                  [&atlas, stopRequested] { return StandingAtlasOf(*atlas, stopRequested); },
                                  options_.bands));
  }
  for (const RunTileset& tileset : tilesets_) {
    if (!InUse(tileset) || !tileset.converted) continue;
    if (!tileset.path.empty()) {
      const tiled::Tileset& description = tileset.converted->description;
      const tiled::Form form = FormFor(tileset.form);
      files.push_back(TilesetFile{tileset.outputName,
                                  [&description, form](std::ostream& out) { tiled::WriteTileset(description, form, out); }});
    }
    files.push_back(PictureFile(tileset.atlasName,
                                [this, &tileset, stopRequested] { return AtlasOf(FloorsOf(tileset), stopRequested); },
                                options_.bands));
  }
  return files;
}

// From the tiles kept, or else from the picture read again: its first
// tiles, as many as when the tileset was converted, whatever it holds now.
TileSet MapRun::FloorsOf(const RunTileset& tileset) const {
  const ConvertedTileset& converted = *tileset.converted;
  if (converted.kept)
    return LayDownTiles(tileset.square, *converted.kept, tileset.variants, *tileset.side, options_.read);
  const std::string picture = PictureOf(tileset);
  const auto source = OpenPicture(files_, picture);
  const TilesetTiles tiles = ReadTilesetTiles(tileset.square, *source, tileset.variants, *tileset.side,
                                              converted.tileCount, tileset.label, picture, options_.read);
  return LayDownTiles(tileset.square, tiles, tileset.variants, *tileset.side, options_.read);
}

std::size_t MapRun::Converted() const {
  return static_cast<std::size_t>(std::count_if(reports_.begin(), reports_.end(), [](const MapRunInput& input) { return !input.failure; }));
}

std::size_t MapRun::Failed() const { return reports_.size() - Converted(); }

}  // namespace tessaro::maps
