#include "ToolMain.h"

#include <filesystem>
#include <thread>

#include "BatchRunner.h"
#include "CommandLine.h"
#include "InterruptWatch.h"
#include "Messages.h"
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

// Creates the output folder; false (and reported) when that fails, in which
// case no input can be converted.
bool MakeOutDir(const std::optional<std::string>& outDir, std::ostream& err) {
  if (!outDir) return true;
  std::error_code error;
  std::filesystem::create_directories(*outDir, error);
  if (!error && std::filesystem::is_directory(*outDir, error)) return true;
  err << FailureLine(*outDir, messages::CannotCreateFolder(*outDir));
  return false;
}

int Convert(const CommandLine& line, std::ostream& err, bool errIsTerminal) {
  const OutputPlan plan = PlanOutputs(line.inputs, line.outDir, line.settings);
  if (!plan.collisions.empty()) {
    for (const Collision& collision : plan.collisions) err << FailureLine(collision.input, collision.message);
    err << messages::kToolPrefix << messages::kNothingWasWritten << '\n';
    return kExitUsage;
  }
  if (!MakeOutDir(line.outDir, err)) return kExitSomeFailed;

  const bool showBar = errIsTerminal && !line.quiet && plan.inputs.size() > 1;
  ProgressReporter reporter(err, plan.inputs.size(), showBar);
  const InterruptWatch watch;
  const BatchOutcome outcome = BatchRunner(line.settings, JobsFor(line), reporter).Run(plan.inputs);
  reporter.Finish();
  if (InterruptWatch::StopRequested()) {
    err << messages::kToolPrefix << messages::Interrupted(outcome.converted, plan.inputs.size()) << '\n';
    err.flush();
    InterruptWatch::EndAsInterrupted();
  }
  return outcome.failed == 0 ? kExitConverted : kExitSomeFailed;
}

}  // namespace

int RunTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::Help: out << UsageText(); return kExitConverted;
    case CommandLine::Action::Version: out << "tessaro-floors " TESSARO_VERSION "\n"; return kExitConverted;
    case CommandLine::Action::UsageError: return UsageError(err, line.error);
    case CommandLine::Action::Convert: break;
  }
  return Convert(line, err, errIsTerminal);
}

}  // namespace tessaro
