#include "TiledRun.h"

#include <filesystem>
#include <random>

#include "DiskMapFiles.h"
#include "ErrorMessage.h"
#include "InterruptWatch.h"
#include "JobThreads.h"
#include "MapRun.h"
#include "OutputFolders.h"
#include "OutputPlan.h"
#include "OutputSync.h"
#include "ProgressReporter.h"
#include "RunReports.h"
#include "TilesetStaging.h"
#include "ToolMain.h"
#include "ToolMessages.h"
#include "ToolWording.h"
#include "Utf8Path.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

maps::MapRunOptions OptionsOf(const CommandLine& line) {
  maps::MapRunOptions options;
  if (line.Given(Option::Size)) options.side = line.settings.side;
  if (line.Given(Option::TiledFormat)) options.form = line.tiledFormat;
  options.standing = line.standing;
  options.read.keepTransparency = true;
  options.read.refuseShort = !line.settings.allowShort;
  options.bands = BandThreads();
  return options;
}

std::vector<FilesOfInput> FilesOf(const maps::MapRun& run, const fs::path& folder) {
  std::vector<FilesOfInput> files;
  for (const maps::MapRunInput& input : run.Inputs()) {
    if (input.failure) continue;
    // The files it reads, in the system's own spelling (backslashes on
    // Windows), as a message names them.
    FilesOfInput described{input.path, {}, {}};
    for (const std::string& read : input.reads)
      described.reads.push_back(Utf8Path(read).make_preferred().string());
    for (const std::string& name : input.outputs) described.outputs.push_back(folder / Utf8Path(name));
    files.push_back(std::move(described));
  }
  return files;
}

void ReportInputs(const maps::MapRun& run, bool quiet, std::ostream& err) {
  for (const maps::MapRunInput& input : run.Inputs()) {
    if (input.failure) err << FailureLine(input.path, *input.failure + ToolWords(input.mend));
    if (!input.failure && !quiet)
      for (const std::string& leftOut : input.leftOut) err << FailureLine(input.path, leftOut);
  }
}

// Layers asked to stand that a map lacks: the request is wrong, so nothing
// is written for any input.
bool ReportUnknownLayers(const maps::MapRun& run, std::ostream& err) {
  bool any = false;
  for (const maps::MapRunInput& input : run.Inputs()) {
    if (input.unknownLayers.empty()) continue;
    err << FailureLine(input.path, ToolWordsForUnknownLayers(input.unknownLayers));
    any = true;
  }
  if (any) err << messages::kToolPrefix << messages::kNothingWasWritten << '\n';
  return any;
}

}  // namespace

std::optional<RunMode> RunModeOf(const RunRequest& request, const std::vector<std::string>& inputs) {
  bool pictures = false;
  bool tiled = false;
  for (const std::string& input : inputs) {
    const InputKind kind = KindOfInput(input);
    if (kind.tiledForm) tiled = true;
    if (kind.readable && !kind.tiledForm) pictures = true;
  }
  if (tiled) return pictures ? std::nullopt : std::optional<RunMode>(RunMode::Map);
  return request.tileset ? RunMode::Tileset : RunMode::Tiles;
}

int ConvertTiledFiles(const CommandLine& line, std::ostream& err) {
  DiskMapFiles files;
  maps::MapRun run(line.inputs, files, OptionsOf(line));
  if (ReportUnknownLayers(run, err)) return kExitUsage;
  const fs::path folder = line.outDir ? Utf8Path(*line.outDir) : Utf8Path(line.inputs.front()).parent_path();
  if (ReportCollisions(FileCollisions(FilesOf(run, folder)), err)) return kExitUsage;
  if (ReportUnwritable(PrepareOutputFolders(line.outDir, {folder / "map"}), err)) return kExitUsage;

  const InterruptWatch watch;
  run.Convert();
  ReportInputs(run, line.quiet, err);
  const std::vector<TilesetFile> written = run.Files([] { return InterruptWatch::StopRequested(); });
  std::vector<fs::path> paths;
  for (const TilesetFile& file : written) paths.push_back(folder / Utf8Path(file.name));
  std::mt19937_64 tags(std::random_device{}());
  bool complete = true;
  try {
    if (!written.empty()) StageFiles(written, folder, tags);
  } catch (const TilesetStopped&) {
    // The files are put in place together, so none was.
    EndInterrupted(err, {}, 0, run.Inputs().size());
  } catch (const std::exception& error) {
    err << FailureLine(folder.string(), UserMessageWithReasonOf(error));
    complete = false;
  }
  const bool synced = SyncOutputs(paths, err);
  if (!line.quiet && run.Failed() != 0) err << SummaryLine(run.Converted(), run.Failed());
  return run.Failed() == 0 && complete && synced ? kExitConverted : kExitSomeFailed;
}

}  // namespace tessaro
