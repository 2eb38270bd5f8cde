#include "TilesetStaging.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "ImageError.h"
#include "ImagingMessages.h"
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

// Each thread takes the next file not yet taken, until the files run out or
// one has failed. The files are taken in their order, so every file before
// a failed one was taken, and each file taken is staged to its end.
std::vector<StagingOutcome> StageOnFewThreads(const std::vector<TilesetFile>& written,
                                              const std::vector<fs::path>& targets,
                                              const std::vector<std::uint64_t>& tags) {
  std::vector<StagingOutcome> outcomes(written.size());
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const auto work = [&] {
    while (!failed) {
      const std::size_t i = next++;
      if (i >= written.size()) return;
      try {
        outcomes[i].staged.emplace(targets[i], written[i].write, tags[i], Durability::EndOfRun);
      } catch (...) {
        outcomes[i].failure = std::current_exception();
        failed = true;
      }
    }
  };
  const auto threads = static_cast<unsigned>(std::min<std::size_t>(StagingThreads(), written.size()));
  std::vector<std::jthread> helpers;
  // The calling thread is one of the writers; a helper the system cannot
  // start leaves the work to those there are.
  try {
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  } catch (const std::system_error&) {
  }
  work();
  helpers.clear();  // joins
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
