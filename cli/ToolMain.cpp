#include "ToolMain.h"

#include <thread>

#include "BatchRunner.h"
#include "CommandLine.h"
#include "InterruptWatch.h"
#include "Messages.h"
#include "OutputFolders.h"
#include "OutputPlan.h"
#include "ProgressReporter.h"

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

int Convert(const CommandLine& line, std::ostream& err, const ColumnsQuery& errColumns) {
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
  if (InterruptWatch::StopRequested()) {
    err << messages::kToolPrefix << messages::Interrupted(outcome.converted, plan.inputs.size()) << '\n';
    err.flush();
    InterruptWatch::EndAsInterrupted();
  }
  if (!line.quiet && (showBar || outcome.failed != 0)) err << SummaryLine(outcome.converted, outcome.failed);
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
