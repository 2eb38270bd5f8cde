#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BandedFiles.h"
#include "ByteSource.h"
#include "PageConversion.h"
#include "RunRequest.h"
#include "TexturesJob.h"

namespace tessaro {

// Opens chosen file number `index` for reading.
using SourceOpener = std::function<std::unique_ptr<ByteSource>(std::size_t index)>;

// What a kit makes of the chosen files: everything, or its part when the
// page shares a batch among workers: the tileset alone, or each input's
// pictures and files without the tileset (one worker's share of the
// inputs), the tileset left to another kit.
enum class PageKitPart { Everything, TilesetOnly, AllButTileset };

// One chosen file to convert and the chosen file its blocks and walls take
// their faces from.
struct PageInput {
  std::size_t file = 0;
  std::optional<std::size_t> side;
};

// Everything the page makes of the files a user chose, with the settings
// its controls give (SettingsText.h: the options the page offers, each
// under its own label): each file's tiles as `tessaro-floors` writes them
// (every format that holds the ground; with blocks its blocks and walls; a
// sheet's cells), and with a tileset name the tileset the tool writes for
// the same files and options. The run is the tool's job of textures
// (TexturesJob); the files are converted one at a time, so the page can
// show each as it comes, and the tileset is made once every file was.
class PageKit {
 public:
  PageKit(std::string_view settings, std::vector<std::string> fileNames, SourceOpener open,
          PageKitPart part = PageKitPart::Everything);
  PageKit(const PageKit&) = delete;
  PageKit& operator=(const PageKit&) = delete;

  // What the settings or the chosen files get wrong, in the page's words;
  // "" when nothing. Nothing converts while it says something.
  const std::string& OptionError() const { return optionError_; }

  // The files converted, in the order chosen: a side file chosen with its
  // texture goes with it and is no input of its own.
  const std::vector<PageInput>& Inputs() const { return inputs_; }

  // Input number `input`'s shown pictures (none for TilesetOnly), or the
  // message it failed with. Its tiles are kept for its files (not for
  // TilesetOnly) and the tileset. Never throws.
  PageConversion Convert(std::size_t input);

  // The files of input `input`, which converted, under the tool's names;
  // its tiles are then let go. With a tileset, only once the tileset is
  // made, which comes first, unless this kit makes AllButTileset. Never
  // throws.
  PageConversion Files(std::size_t input);

  bool MakesTileset() const {
    return job_ && job_->Mode() == RunMode::Tileset && optionError_.empty() && part_ != PageKitPart::AllButTileset;
  }

  // The tileset's files under the tool's names, or the reason there is
  // none, once every input was converted; `LeftOut` then says what its
  // sample map leaves out. Never throws.
  PageConversion Tileset();
  const std::string& LeftOut() const { return leftOut_; }

  // The same tileset made with the page's workers: BeginBandedTileset makes
  // it and writes its texts (or says why there is none, as Tileset does);
  // the pictures' bands are then painted and joined through Banded(), and
  // FinishBandedTileset hands back every file. Never throws but Banded()'s
  // own calls, which throw for a band out of turn.
  PageConversion BeginBandedTileset();
  BandedFiles* Banded() { return banded_.get(); }
  PageConversion FinishBandedTileset();

 private:
  void Plan(const RunRequest& request, SourceOpener open);
  void IndexInputs();

  PageKitPart part_;
  std::vector<std::string> fileNames_;
  std::string optionError_;
  std::unique_ptr<TexturesJob> job_;
  std::vector<PageInput> inputs_;
  // Each converted input's tiles, for its files.
  std::vector<std::optional<std::vector<Tile>>> fileTiles_;
  bool tilesetMade_ = false;
  std::string leftOut_;
  std::vector<TilesetFile> tilesetFiles_;  // what banded_ writes
  std::unique_ptr<BandedFiles> banded_;
};

}  // namespace tessaro
