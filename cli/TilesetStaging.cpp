#include "TilesetStaging.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include "ImageError.h"
#include "ImagingMessages.h"
#include "JobThreads.h"
#include "StagedFile.h"
#include "Utf8Path.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// A rename onto a folder fails only when committing, after the files before
// it are in place: such a target is refused before anything is staged.
void RefuseFolderTargets(const std::vector<fs::path>& targets) {
  for (const fs::path& target : targets) {
    std::error_code ignored;
    if (fs::is_directory(target, ignored)) throw ImageError(messages::CannotCreateFile(target.string()));
  }
}

// What became of one file: staged, or why not; neither when it was never
// begun because an earlier one had failed.
struct StagingOutcome {
  std::optional<StagedFile> staged;
  std::exception_ptr failure;
};

// The files staged on a few threads, in their order: every file before a
// failed one was taken, and each file taken is staged to its end.
std::vector<StagingOutcome> StageOnFewThreads(const std::vector<TilesetFile>& written,
                                              const std::vector<fs::path>& targets,
                                              const std::vector<std::uint64_t>& tags) {
  std::vector<StagingOutcome> outcomes(written.size());
  try {
    RunJobsOnThreads(written.size(), StagingThreads(), [&](std::size_t i) {
      try {
        outcomes[i].staged.emplace(targets[i], written[i].write, tags[i], Durability::EndOfRun);
      } catch (...) {
        outcomes[i].failure = std::current_exception();
        throw;
      }
    });
  } catch (...) {
    // Each failure is kept with its file.
  }
  return outcomes;
}

}  // namespace

unsigned StagingThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxStagingThreads); }

void StageTileset(const TilesetFiles& files, const fs::path& folder, std::mt19937_64& tags) {
  StageFiles(files.Files(), folder, tags);
}

void StageFiles(const std::vector<TilesetFile>& written, const fs::path& folder, std::mt19937_64& tags) {
  std::vector<fs::path> targets;
  for (const TilesetFile& file : written) targets.push_back(folder / Utf8Path(file.name));
  RefuseFolderTargets(targets);
  std::vector<std::uint64_t> fileTags;
  for (std::size_t i = 0; i < written.size(); ++i) fileTags.push_back(tags());

  std::vector<StagingOutcome> outcomes = StageOnFewThreads(written, targets, fileTags);
  for (const StagingOutcome& outcome : outcomes)
    if (outcome.failure) std::rethrow_exception(outcome.failure);
  for (StagingOutcome& outcome : outcomes) outcome.staged->Commit();
}

}  // namespace tessaro
