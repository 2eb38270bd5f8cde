/*
 * Writes the lines that stop a run early. The two checks return whether they found anything and
 * leave stopping to the caller, while an interrupted run ends the process here.
 */
#include "RunReports.h"

#include "InterruptWatch.h"
#include "OutputSync.h"
#include "ProgressReporter.h"
#include "ToolMessages.h"
#include "ToolWording.h"

namespace tessaro {

bool ReportCollisions(const std::vector<Collision>& collisions, std::ostream& err) {
  if (collisions.empty()) return false;
  for (const Collision& collision : collisions) err << FailureLine(collision.input, ToolWords(collision));
  err << messages::kToolPrefix << messages::kNothingWasWritten << '\n';
  return true;
}

bool ReportUnwritable(const std::vector<UnwritableFolder>& unwritable, std::ostream& err) {
  for (const UnwritableFolder& folder : unwritable) err << FailureLine(folder.folder.string(), folder.message);
  return !unwritable.empty();
}

void EndInterrupted(std::ostream& err, const std::vector<std::filesystem::path>& written, std::size_t converted,
                    std::size_t total) {
  // The result is dropped, as the run ends as interrupted either way and a failed sync has written
  // its own line.
  SyncOutputs(written, err);
  err << messages::kToolPrefix << messages::Interrupted(converted, total) << '\n';
  err.flush();
  InterruptWatch::EndAsInterrupted();
}

}  // namespace tessaro
