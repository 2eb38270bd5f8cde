#include "PageMaps.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "ChosenTiledFiles.h"
#include "ErrorMessage.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "PageWording.h"
#include "InternalError.h"
#include "KitMessages.h"
#include "PageMessages.h"
#include "TiledLimits.h"
#include "TiledMessages.h"

namespace tessaro {
namespace {

// As the tool converts maps by default: pictures keep their transparency,
// and one whose data ends early is refused.
maps::MapRunOptions AsTheTool() {
  maps::MapRunOptions options;
  options.read.keepTransparency = true;
  options.read.refuseShort = true;
  return options;
}

PageConversion Failed() {
  PageConversion conversion;
  conversion.error = messages::WithFullStop(UserMessageOfCurrentException());
  return conversion;
}

}  // namespace

ChosenMapFiles::ChosenMapFiles(const std::vector<std::string>& fileNames, SourceOpener open)
    : fileNames_(fileNames), open_(std::move(open)) {}

// The first chosen file of the name, as the first of two equal names is
// the one a run takes.
std::size_t ChosenMapFiles::IndexOf(const std::string& path) const {
  const std::string name = maps::FileNameOf(path);
  const auto found = std::find(fileNames_.begin(), fileNames_.end(), name);
  if (found == fileNames_.end()) throw ImageError(messages::CannotOpenFile(path), messages::kNotAmongChosenFiles);
  return static_cast<std::size_t>(found - fileNames_.begin());
}

std::string ChosenMapFiles::ReadText(const std::string& path) {
  const std::unique_ptr<ByteSource> source = open_(IndexOf(path));
  return maps::ReadTiledText(*source);
}

std::unique_ptr<ByteSource> ChosenMapFiles::OpenPicture(const std::string& path) { return open_(IndexOf(path)); }

PageMaps::PageMaps(std::vector<std::string> fileNames, const SourceOpener& open)
    : fileNames_(std::move(fileNames)), roles_(fileNames_.size(), ChosenRole::Texture), files_(fileNames_, open) {
  try {
    TellTiledFiles(open);
    if (inputs_.empty()) return;
    run_.emplace(inputs_, files_, AsTheTool());
    MarkPictures();
    CollectLayers();
  } catch (...) {
    error_ = messages::WithFullStop(UserMessageOfCurrentException());
  }
}

void PageMaps::TellTiledFiles(const SourceOpener& open) {
  for (std::size_t index = 0; index < fileNames_.size(); ++index) {
    if (!IsChosenTiledFile(open, index)) continue;
    roles_[index] = ChosenRole::TiledFile;
    const std::string& name = fileNames_[index];
    if (std::find(inputs_.begin(), inputs_.end(), name) != inputs_.end())
      refused_.push_back(
          PageMapLine{name, messages::WithFullStop(PageWords(Collision{name, CollisionKind::SameNamesAs, name})), true});
    else
      inputs_.push_back(name);
  }
}

// The pictures a run reads are its tilesets'; a picture no chosen map or
// tileset names stays a texture.
void PageMaps::MarkPictures() {
  for (const maps::MapRunInput& input : run_->Inputs())
    for (const std::string& read : input.reads) {
      const auto found = std::find(fileNames_.begin(), fileNames_.end(), maps::FileNameOf(read));
      const auto index = static_cast<std::size_t>(found - fileNames_.begin());
      if (found != fileNames_.end() && roles_[index] == ChosenRole::Texture) roles_[index] = ChosenRole::MapPicture;
    }
}

void PageMaps::CollectLayers() {
  for (const maps::MapRunInput& input : run_->Inputs())
    for (const maps::LayerToStand& layer : input.layers) {
      const auto known = std::find_if(layers_.begin(), layers_.end(),
                                      [&](const maps::LayerToStand& seen) { return seen.name == layer.name; });
      if (known == layers_.end())
        layers_.push_back(layer);
      else
        known->standsByItself = known->standsByItself && layer.standsByItself;
    }
}

std::string PageMaps::FirstConvertedName() const {
  const std::vector<maps::MapRunInput>& inputs = run_->Inputs();
  auto first = std::find_if(inputs.begin(), inputs.end(), [](const auto& input) { return input.map && !input.failure; });
  if (first == inputs.end())
    first = std::find_if(inputs.begin(), inputs.end(), [](const auto& input) { return !input.failure; });
  return first != inputs.end() ? maps::StemOf(maps::FileNameOf(first->path)) : "";
}

void PageMaps::ConvertRun() {
  if (!error_.empty()) throw ImageError(error_);
  if (!run_) throw InternalError(messages::kUnplannedOutput);
  // Standing is told as the maps are read: the run is read again with it.
  if (!standing_.empty()) {
    maps::MapRunOptions options = AsTheTool();
    options.standing = standing_;
    // The layers offered are every chosen map's: each map stands those it has.
    options.everyMapHasTheStandingLayers = false;
    run_.emplace(inputs_, files_, std::move(options));
  }
  run_->Convert();
  name_ = FirstConvertedName();
  lines_ = CollectLines();
}

PageConversion PageMaps::BeginBandedConvert() {
  try {
    ConvertRun();
    bandedFiles_ = run_->Files();
    banded_ = std::make_unique<BandedFiles>(bandedFiles_, "");
    return {};
  } catch (...) {
    return Failed();
  }
}

PageConversion PageMaps::FinishBandedConvert() {
  try {
    if (!banded_) throw InternalError(messages::kUnplannedOutput);
    return banded_->Files();
  } catch (...) {
    return Failed();
  }
}

PageConversion PageMaps::Convert() {
  try {
    ConvertRun();
    PageConversion conversion;
    for (const TilesetFile& file : run_->Files()) {
      std::ostringstream bytes;
      file.write(bytes);
      const std::string text = std::move(bytes).str();
      conversion.outputs.push_back(PageOutput{file.name, "", 0, 0, {text.begin(), text.end()}, true});
    }
    return conversion;
  } catch (...) {
    return Failed();
  }
}

std::vector<PageMapLine> PageMaps::CollectLines() const {
  std::vector<PageMapLine> lines;
  for (const maps::MapRunInput& input : run_->Inputs()) {
    if (input.failure)
      lines.push_back(PageMapLine{input.path, messages::WithFullStop(*input.failure + PageWords(input.mend)), true});
    if (!input.failure)
      for (const std::string& leftOut : input.leftOut)
        lines.push_back(PageMapLine{input.path, messages::WithFullStop(leftOut), false});
  }
  lines.insert(lines.end(), refused_.begin(), refused_.end());
  return lines;
}

}  // namespace tessaro
