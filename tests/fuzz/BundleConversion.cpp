#include "BundleConversion.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <variant>

#include "ImageError.h"
#include "TiledReading.h"
#include "MapRun.h"
#include "MemoryMapFiles.h"
#include "ImagingMessages.h"
#include "KitMessages.h"
#include "WrittenFiles.h"

namespace tessaro::fuzzing {
namespace {

std::size_t CellsOf(const std::vector<tiled::Layer>& layers) {
  std::size_t cells = 0;
  for (const tiled::Layer& layer : layers) {
    cells += layer.cells.size() + CellsOf(layer.layers);
    for (const tiled::Chunk& chunk : layer.chunks) cells += chunk.cells.size();
  }
  return cells;
}

// Reads every file of the bundle as the run may read it and answers how
// many cells the largest map holds.
std::size_t ReadEachFileAlone(const Bundle& bundle) {
  std::size_t largest = 0;
  for (const BundleFile& file : bundle.files) {
    try {
      const tiled::TiledFile read = tiled::ReadTiledFile(file.bytes);
      if (const auto* map = std::get_if<tiled::Map>(&read.content)) largest = std::max(largest, CellsOf(map->layers));
    } catch (const ImageError&) {
      // Refused here as the run will refuse it.
    }
  }
  return largest;
}

// The words the front ends show for an exception that is no refusal of the
// input (ErrorMessage.h).
bool IsUnexpectedFailure(std::string_view message) {
  const std::array<std::string_view, 4> words{messages::kUnknownError, messages::kSystemError,
                                              messages::kFileSystemError, messages::kOutOfMemory};
  return message.starts_with(messages::InternalError("")) ||
         std::find(words.begin(), words.end(), message) != words.end();
}

// Whether the run's message for an input is an unexpected failure: on its
// own, or as the reason an external tileset of the bundle cannot be read.
// Only the whole message or that reason is compared: a refusal may quote
// any text of the input, those words too.
bool ShowsUnexpectedFailure(const std::string& message, const Bundle& bundle) {
  if (IsUnexpectedFailure(message)) return true;
  return std::any_of(bundle.files.begin(), bundle.files.end(), [&](const BundleFile& file) {
    const std::string unreadable = messages::TilesetUnreadable(file.name, "");
    return message.starts_with(unreadable) && IsUnexpectedFailure(std::string_view(message).substr(unreadable.size()));
  });
}

void NoteRefusal(const std::string& message, const Bundle& bundle, BundleOutcome& outcome) {
  if (message.empty())
    outcome.findings.push_back("an input was refused without a message");
  else if (ShowsUnexpectedFailure(message, bundle))
    outcome.findings.push_back("an input was refused with an unexpected failure: " + message);
  outcome.refusals.push_back(message);
}

// As the tool's options are by default: transparency kept, short pictures
// refused.
maps::MapRunOptions OptionsOf(const Bundle& bundle) {
  maps::MapRunOptions options;
  options.side = bundle.side;
  options.form = bundle.form;
  options.standing = bundle.standing;
  options.read.keepTransparency = true;
  options.read.refuseShort = true;
  return options;
}

// As the tool's command line can pass them.
std::vector<std::string> InputsOf(const Bundle& bundle) {
  std::vector<std::string> inputs;
  for (const BundleFile& file : bundle.files)
    if (file.input) inputs.push_back(AsTheSystemReads(file.name));
  return inputs;
}

// Two outputs of one name: maps of one name from different folders. The
// tool refuses such a run before it writes anything.
std::optional<std::string> CollidingOutput(const maps::MapRun& run) {
  std::set<std::string> names;
  for (const maps::MapRunInput& input : run.Inputs()) {
    if (input.failure) continue;
    for (const std::string& name : input.outputs)
      if (!names.insert(name).second) return "two outputs would be named " + name;
  }
  return std::nullopt;
}

std::vector<WrittenFile> WriteFiles(const maps::MapRun& run, BundleOutcome& outcome) {
  std::vector<WrittenFile> written;
  for (const TilesetFile& file : run.Files()) {
    std::ostringstream out;
    try {
      file.write(out);
    } catch (const ImageError& error) {
      outcome.findings.push_back(file.name + ": its writer refused it: " + error.what());
      continue;
    }
    written.push_back(WrittenFile{file.name, out.str()});
    outcome.written.push_back(file.name);
  }
  return written;
}

// The tool keeps a run from writing over a file it reads by the paths
// each input says it reads; when every input converted, those must be all
// the files the run read.
void CheckReadsAreListed(const maps::MapRun& run, const MemoryMapFiles& files, BundleOutcome& outcome) {
  std::set<std::string> listed;
  for (const maps::MapRunInput& input : run.Inputs()) {
    if (input.failure) return;
    listed.insert(input.reads.begin(), input.reads.end());
  }
  for (const std::string& path : files.Served())
    if (!listed.contains(path))
      outcome.findings.push_back(path + ": read by the run, but no input lists it among the files it reads");
}

WrittenExpectations ExpectationsOf(const maps::MapRun& run, const Bundle& bundle) {
  WrittenExpectations expected{{}, bundle.form};
  for (const maps::MapRunInput& input : run.Inputs())
    if (!input.failure && input.map) expected.maps.insert(input.outputs.front());
  return expected;
}

}  // namespace

BundleOutcome ConvertBundle(const Bundle& bundle) {
  BundleOutcome outcome;
  if (ReadEachFileAlone(bundle) > kLargestConvertedMapCells) {
    outcome.tooLargeToConvert = true;
    return outcome;
  }
  MemoryMapFiles files(bundle.files);
  std::optional<maps::MapRun> run;
  try {
    run.emplace(InputsOf(bundle), files, OptionsOf(bundle));
    if (const auto collision = CollidingOutput(*run)) {
      outcome.refusals.push_back(*collision);
      return outcome;
    }
    run->Convert();
  } catch (const ImageError& error) {
    NoteRefusal(error.what(), bundle, outcome);
    return outcome;
  }
  for (const maps::MapRunInput& input : run->Inputs())
    if (input.failure) NoteRefusal(*input.failure, bundle, outcome);
  const std::vector<WrittenFile> written = WriteFiles(*run, outcome);
  CheckReadsAreListed(*run, files, outcome);
  for (std::string& problem : ProblemsOfWrittenFiles(written, ExpectationsOf(*run, bundle)))
    outcome.findings.push_back(std::move(problem));
  return outcome;
}

}  // namespace tessaro::fuzzing
