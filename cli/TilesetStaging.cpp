#include "TilesetStaging.h"

#include <future>
#include <vector>

#include "ImageError.h"
#include "Messages.h"
#include "StagedFile.h"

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

}  // namespace

void StageTileset(const TilesetFiles& files, const fs::path& folder, std::mt19937_64& tags) {
  const std::vector<TilesetFile> written = files.Files();
  std::vector<fs::path> targets;
  for (const TilesetFile& file : written) targets.push_back(folder / file.name);
  RefuseFolderTargets(targets);

  std::vector<std::future<StagedFile>> staging;
  for (std::size_t i = 0; i < written.size(); ++i)
    staging.push_back(std::async(std::launch::async, [&written, &targets, i, tag = tags()] {
      return StagedFile(targets[i], written[i].write, tag, Durability::EndOfRun);
    }));
  // Every file is waited for before anything is thrown on: a file still
  // being written must not outlive what it reads.
  std::vector<StagedFile> staged;
  std::exception_ptr failure;
  for (std::future<StagedFile>& file : staging) {
    try {
      staged.push_back(file.get());
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
  for (StagedFile& file : staged) file.Commit();
}

}  // namespace tessaro
