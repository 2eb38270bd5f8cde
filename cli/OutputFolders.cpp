#include "OutputFolders.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <set>
#include <system_error>

#include "ToolMessages.h"
#include "Utf8Path.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// The system's reason why a file cannot be created in `folder`, if it cannot.
std::optional<std::string> WhyNoFileCanBeCreated(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error))
    return (error ? error : std::make_error_code(std::errc::not_a_directory)).message();
  const fs::path probe =
      folder / (".tessaro-probe-" + std::to_string(std::random_device{}()) + "-" + std::to_string(std::random_device{}()));
  errno = 0;
  std::ofstream file(probe, std::ios::binary | std::ios::trunc);
  if (!file) {
    const int reason = errno != 0 ? errno : EACCES;
    return std::generic_category().message(reason);
  }
  file.close();
  fs::remove(probe, error);
  return std::nullopt;
}

std::vector<fs::path> FoldersOf(const std::vector<fs::path>& outputs) {
  std::vector<fs::path> folders;
  std::set<fs::path> seen;
  for (const fs::path& output : outputs) {
    fs::path folder = output.parent_path();
    if (folder.empty()) folder = ".";
    if (seen.insert(folder.lexically_normal()).second) folders.push_back(folder);
  }
  return folders;
}

}  // namespace

std::vector<UnwritableFolder> PrepareOutputFolders(const std::optional<std::string>& outDir,
                                                   const std::vector<fs::path>& outputs) {
  if (outDir) {
    std::error_code error;
    const fs::path folder = Utf8Path(*outDir);
    fs::create_directories(folder, error);
    if (!error && !fs::is_directory(folder, error)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) return {UnwritableFolder{folder, messages::CannotCreateFolder(*outDir, error.message())}};
  }
  std::vector<UnwritableFolder> unwritable;
  for (const fs::path& folder : FoldersOf(outputs)) {
    std::error_code error;
    if (!outDir && !fs::exists(folder, error)) continue;
    if (const auto reason = WhyNoFileCanBeCreated(folder))
      unwritable.push_back(UnwritableFolder{folder, messages::CannotWriteIntoFolder(folder.string(), *reason)});
  }
  return unwritable;
}

}  // namespace tessaro
