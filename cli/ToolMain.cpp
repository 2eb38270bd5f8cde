#include "ToolMain.h"

#include <random>
#include <thread>

#include "AtlasLayout.h"
#include "BatchRunner.h"
#include "CommandLine.h"
#include "InterruptWatch.h"
#include "ErrorMessage.h"
#include "FloorProjection.h"
#include "Messages.h"
#include "OutputFolders.h"
#include "OutputPlan.h"
#include "ProgressReporter.h"
#include "TilesetWriter.h"

namespace tessaro {
namespace {

int UsageError(std::ostream& err, const std::string& message) {
  err << messages::kToolPrefix << message << '\n' << messages::kTryHelp << '\n';
  return kExitUsage;
}

unsigned JobsFor(const CommandLine& line) {
  if (line.jobs != 0) return line.jobs;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

[[noreturn]] void EndInterrupted(std::ostream& err, std::size_t converted, std::size_t total) {
  err << messages::kToolPrefix << messages::Interrupted(converted, total) << '\n';
  err.flush();
  InterruptWatch::EndAsInterrupted();
}

// The textures of the inputs that converted, in the inputs' order.
std::vector<TextureTiles> ConvertedTextures(TextureSlots& kept) {
  std::vector<TextureTiles> textures;
  for (std::optional<std::vector<TextureTiles>>& slot : kept)
    if (slot)
      for (TextureTiles& texture : *slot) textures.push_back(std::move(texture));
  return textures;
}

// After a run that drew the bar, failed an input or cut cells short.
void Summarise(const CommandLine& line, bool showBar, const BatchOutcome& outcome, std::ostream& err) {
  if (!line.quiet && (showBar || outcome.failed != 0 || outcome.partialCells != 0))
    err << SummaryLine(outcome.converted, outcome.failed, outcome.partialCells);
}

int ConvertToTileset(const CommandLine& line, std::ostream& err, const ColumnsQuery& errColumns) {
  const TilesetFiles files = PlanTilesetFiles(*line.tileset, line.outDir, line.tiledFormat);
  const OutputPlan plan = PlanTilesetInputs(line.inputs, {files.atlas, files.tileset, files.map, files.preview});
  if (!plan.collisions.empty()) {
    for (const Collision& collision : plan.collisions) err << FailureLine(collision.input, collision.message);
    err << messages::kToolPrefix << messages::kNothingWasWritten << '\n';
    return kExitUsage;
  }
  const int side = line.settings.side;
  const std::size_t capacity = AtlasCapacity(TileWidthFor(side), TileHeightFor(side));
  // A sheet's cells are counted as it is read; plain inputs can be counted now.
  if (!line.settings.slice && 2 * plan.inputs.size() > capacity)
    return UsageError(err, messages::AtlasTooTall(2 * plan.inputs.size(), kAtlasMaxHeight, side, capacity));
  // The tileset's files all go into one folder, checked as the tiles' are.
  const std::vector<UnwritableFolder> unwritable =
      PrepareOutputFolders(line.outDir, {PlannedInput{*line.tileset, files.atlas, files.tileset, std::nullopt}});
  if (!unwritable.empty()) {
    for (const UnwritableFolder& folder : unwritable) err << FailureLine(folder.folder.string(), folder.message);
    return kExitUsage;
  }

  const bool showBar = errColumns && !line.quiet && plan.inputs.size() > 1;
  ProgressReporter reporter(err, plan.inputs.size(), showBar ? errColumns : ColumnsQuery{});
  const InterruptWatch watch;
  TextureSlots kept(plan.inputs.size());
  const BatchOutcome outcome =
      BatchRunner(line.settings, JobsFor(line), reporter).Run(plan.inputs, kept, capacity);
  reporter.Finish();
  if (InterruptWatch::StopRequested()) EndInterrupted(err, outcome.converted, plan.inputs.size());
  Summarise(line, showBar, outcome, err);
  if (outcome.converted == 0) {
    err << messages::kToolPrefix << messages::kNoTilesetWritten << '\n';
    return kExitSomeFailed;
  }
  const TilesetTiles tiles(ConvertedTextures(kept), side);
  kept.clear();
  std::mt19937_64 tags(std::random_device{}());
  try {
    WriteTileset(files, tiles, tags, [] { return InterruptWatch::StopRequested(); });
  } catch (const TilesetStopped&) {
    EndInterrupted(err, outcome.converted, plan.inputs.size());
  } catch (const std::exception& error) {
    err << FailureLine(*line.tileset, UserMessageWithReasonOf(error));
    return kExitSomeFailed;
  }
  return outcome.failed == 0 ? kExitConverted : kExitSomeFailed;
}

int Convert(const CommandLine& line, std::ostream& err, const ColumnsQuery& errColumns) {
  if (line.tileset) return ConvertToTileset(line, err, errColumns);
  const OutputPlan plan = PlanOutputs(line.inputs, line.outDir, line.settings);
  if (!plan.collisions.empty()) {
    for (const Collision& collision : plan.collisions) err << FailureLine(collision.input, collision.message);
    err << messages::kToolPrefix << messages::kNothingWasWritten << '\n';
    return kExitUsage;
  }
  const std::vector<UnwritableFolder> unwritable = PrepareOutputFolders(line.outDir, plan.inputs);
  if (!unwritable.empty()) {
    for (const UnwritableFolder& folder : unwritable) err << FailureLine(folder.folder.string(), folder.message);
    return kExitUsage;
  }

  const bool showBar = errColumns && !line.quiet && plan.inputs.size() > 1;
  ProgressReporter reporter(err, plan.inputs.size(), showBar ? errColumns : ColumnsQuery{});
  const InterruptWatch watch;
  const BatchOutcome outcome = BatchRunner(line.settings, JobsFor(line), reporter).Run(plan.inputs);
  reporter.Finish();
  if (InterruptWatch::StopRequested()) EndInterrupted(err, outcome.converted, plan.inputs.size());
  Summarise(line, showBar, outcome, err);
  return outcome.failed == 0 ? kExitConverted : kExitSomeFailed;
}

}  // namespace

int RunTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
            const ColumnsQuery& errColumns) {
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::Help: out << UsageText(); return kExitConverted;
    case CommandLine::Action::Version: out << "tessaro-floors " TESSARO_VERSION "\n"; return kExitConverted;
    case CommandLine::Action::UsageError: return UsageError(err, line.error);
    case CommandLine::Action::Convert: break;
  }
  return Convert(line, err, errColumns);
}

}  // namespace tessaro
