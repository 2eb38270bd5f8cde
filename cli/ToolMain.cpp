/*
 * Runs one parsed command line and returns its exit status. RunTool answers help, version and
 * usage errors at once and hands the rest to Convert, which chooses between Tiled files, one
 * tileset made from the inputs together, and tiles for each input. The two picture runs refuse bad
 * outputs first, then set up an InterruptWatch, convert through RunWithProgress, and sync what
 * they wrote before choosing the status. The watch has to be there before the conversion starts,
 * since an interrupt reaches this code only as InterruptWatch::StopRequested().
 */
#include "ToolMain.h"

#include <functional>
#include <random>
#include <thread>

#include "BatchRunner.h"
#include "CommandLine.h"
#include "ErrorMessage.h"
#include "ImageError.h"
#include "InterruptWatch.h"
#include "JobThreads.h"
#include "OutputFolders.h"
#include "OutputPlan.h"
#include "OutputSync.h"
#include "ProgressReporter.h"
#include "RunReports.h"
#include "TexturesJob.h"
#include "TiledRun.h"
#include "TilesetStaging.h"
#include "ToolMessages.h"
#include "ToolWording.h"

namespace tessaro {
namespace {

int UsageError(std::ostream& err, const std::string& message) {
  err << messages::kToolPrefix << message << '\n' << messages::kTryHelp << '\n';
  return kExitUsage;
}

// Zero in the command line means no count was chosen, and each core gets a job.
// hardware_concurrency may itself return 0 when it cannot tell, and then one job runs.
unsigned JobsFor(const CommandLine& line) {
  if (line.jobs != 0) return line.jobs;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

// Every file a run of per-file tiles may write.
std::vector<std::filesystem::path> OutputsOf(const OutputPlan& plan) {
  std::vector<std::filesystem::path> outputs;
  for (const PlannedInput& planned : plan.inputs)
    outputs.insert(outputs.end(), planned.outputs.begin(), planned.outputs.end());
  return outputs;
}

// After a run that drew the bar, failed an input or cut cells short.
void Summarise(const CommandLine& line, bool showBar, const BatchOutcome& outcome, std::ostream& err) {
  // A single input converted whole stays silent: one input draws no bar, and the failed and
  // partial counts are both 0.
  if (!line.quiet && (showBar || outcome.failed != 0 || outcome.partialCells != 0))
    err << SummaryLine(outcome.converted, outcome.failed, outcome.partialCells);
}

// Converts `total` inputs through `run` with the progress bar where one is
// wanted, while the caller's InterruptWatch turns an interrupt into a stop:
// once the bar is finished a stopped run ends the process as interrupted,
// any other is summarised.
BatchOutcome RunWithProgress(const CommandLine& line, std::size_t total, std::ostream& err,
                             const ColumnsQuery& errColumns, const std::vector<std::filesystem::path>& outputs,
                             const std::function<BatchOutcome(BatchRunner&)>& run) {
  const bool showBar = errColumns && !line.quiet && total > 1;
  // The runner needs a reporter even when no bar is wanted; the empty query stands for that case.
  ProgressReporter reporter(err, total, showBar ? errColumns : ColumnsQuery{});
  BatchRunner runner(line.settings, JobsFor(line), reporter);
  const BatchOutcome outcome = run(runner);
  reporter.Finish();
  // EndInterrupted does not come back, so callers get an outcome only from a run that no stop had
  // reached by here.
  if (InterruptWatch::StopRequested()) EndInterrupted(err, outputs, outcome.converted, total);
  Summarise(line, showBar, outcome, err);
  return outcome;
}

int ConvertToTileset(const CommandLine& line, std::ostream& err, const ColumnsQuery& errColumns) {
  TexturesJob job(line, RunMode::Tileset, line.inputs, DiskRunFiles(), line.outDir.value_or(""));
  const std::vector<std::filesystem::path>& paths = job.TilesetPaths();
  // Both refusals come before the folders are prepared, so a run refused for its names or options
  // has not touched the output folder.
  if (ReportCollisions(job.Plan().collisions, err)) return kExitUsage;
  if (job.Refusal()) return UsageError(err, ToolWords(*job.Refusal()));
  // The tileset's files all go into one folder, checked as the tiles' are.
  if (ReportUnwritable(PrepareOutputFolders(line.outDir, {paths.front()}), err)) return kExitUsage;

  // The watch stays while the tileset is written, which a stop also ends.
  const InterruptWatch watch;
  const std::size_t total = job.Plan().inputs.size();
  // Nothing is written until every input is read.
  const auto keepTiles = [&](BatchRunner& runner) { return runner.Run(job); };
  // The list of outputs is empty because an interrupt during the reading finds none of the
  // tileset's files written yet.
  const BatchOutcome outcome = RunWithProgress(line, total, err, errColumns, {}, keepTiles);
  try {
    // An ImageError thrown here goes to the outer handler, which syncs nothing because staging has
    // not begun.
    const TilesetFiles& files = job.Tileset([] { return InterruptWatch::StopRequested(); }, BandThreads());
    std::mt19937_64 tags(std::random_device{}());
    try {
      StageTileset(files, paths.front().parent_path(), tags);
    } catch (const TilesetStopped&) {
      // The count is of inputs, not files: a stop during the writing, after five good inputs,
      // passes on 5 of 5.
      EndInterrupted(err, paths, outcome.converted, total);
    } catch (const std::exception& error) {
      err << FailureLine(*line.tileset, UserMessageWithReasonOf(error));
      SyncOutputs(paths, err);  // the files renamed in before the failure
      return kExitSomeFailed;
    }
    // Kept in a variable of its own: written inside the condition below, after the &&, the sync
    // would be skipped whenever an input had failed.
    const bool synced = SyncOutputs(paths, err);
    if (!line.quiet && files.LeftOut()) err << messages::kToolPrefix << *files.LeftOut() << '\n';
    return outcome.failed == 0 && synced ? kExitConverted : kExitSomeFailed;
  } catch (const ImageError& unmade) {
    err << messages::kToolPrefix << unmade.what() << '\n';
    return kExitSomeFailed;
  }
}

int ConvertToTiles(const CommandLine& line, std::ostream& err, const ColumnsQuery& errColumns) {
  const TexturesJob job(line, RunMode::Tiles, line.inputs, DiskRunFiles());
  const OutputPlan& plan = job.Plan();
  if (ReportCollisions(plan.collisions, err)) return kExitUsage;
  // The one list serves the folder check, the interrupted ending and the final sync, so all three
  // speak of the same files.
  const std::vector<std::filesystem::path> outputs = OutputsOf(plan);
  if (ReportUnwritable(PrepareOutputFolders(line.outDir, outputs), err)) return kExitUsage;

  const InterruptWatch watch;
  const auto writeTiles = [&](BatchRunner& runner) { return runner.Run(plan.inputs); };
  const BatchOutcome outcome = RunWithProgress(line, plan.inputs.size(), err, errColumns, outputs, writeTiles);
  const bool synced = SyncOutputs(outputs, err);
  // With ten inputs of which one fails, the status is 1 although the other nine were converted; a
  // failed sync gives 1 as well.
  return outcome.failed == 0 && synced ? kExitConverted : kExitSomeFailed;
}

int Convert(const CommandLine& line, std::ostream& err, const ColumnsQuery& errColumns) {
  // The mode comes first because the options are judged against it. No mode means that pictures
  // and Tiled files were mixed.
  const std::optional<RunMode> mode = RunModeOf(line, line.inputs);
  if (!mode) return UsageError(err, messages::kPicturesAndTiledFiles);
  if (const auto problem = OptionsProblemFor(line, *mode)) return UsageError(err, ToolWords(*problem));
  switch (*mode) {
    case RunMode::Map: return ConvertTiledFiles(line, err);
    case RunMode::Tileset: return ConvertToTileset(line, err, errColumns);
    case RunMode::Tiles: break;
  }
  // Tiles leaves the switch by break, so that the function ends in a return whatever the mode.
  return ConvertToTiles(line, err, errColumns);
}

}  // namespace

int RunTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
            const ColumnsQuery& errColumns) {
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::Help: out << UsageText(); return kExitConverted;
    case CommandLine::Action::Version: out << "tessaro-floors " TESSARO_VERSION "\n"; return kExitConverted;
    case CommandLine::Action::UsageError: return UsageError(err, line.Error());
    case CommandLine::Action::Convert: break;
  }
  return Convert(line, err, errColumns);
}

}  // namespace tessaro
