#include "StagedFile.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "ImageError.h"
#include "Messages.h"

namespace tessaro {
namespace {

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::filesystem::path TemporaryPathFor(const std::filesystem::path& target, std::uint64_t uniqueTag) {
  std::filesystem::path temporary = target;
  // A short name of fixed length: a target whose own name is near the file
  // system's limit can still be staged beside it.
  temporary.replace_filename(".tessaro-" + Hex(uniqueTag) + ".tmp");
  return temporary;
}

StagedFile::StagedFile(std::filesystem::path target, const std::vector<std::uint8_t>& bytes, std::uint64_t uniqueTag)
    : StagedFile(
          std::move(target),
          [&bytes](std::ostream& out) {
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
          },
          uniqueTag) {}

StagedFile::StagedFile(std::filesystem::path target, const std::function<void(std::ostream&)>& write,
                       std::uint64_t uniqueTag)
    : target_(std::move(target)), temporary_(TemporaryPathFor(target_, uniqueTag)) {
  std::ofstream file(temporary_, std::ios::binary | std::ios::trunc);
  if (!file) {
    temporary_.clear();
    throw ImageError(messages::CannotCreateFile(target_.string()));
  }
  try {
    write(file);
  } catch (...) {
    file.close();
    Discard();
    throw;
  }
  file.close();
  if (file.fail()) {
    Discard();
    ThrowStreamWriteError();
  }
}

StagedFile::~StagedFile() { Discard(); }

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)) {
  other.temporary_.clear();
}

void StagedFile::Commit() {
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) {
    Discard();
    throw ImageError(messages::CannotCreateFile(target_.string()));
  }
  temporary_.clear();
}

void StagedFile::Discard() noexcept {
  if (temporary_.empty()) return;
  std::error_code ignored;  // nothing more can be done about a file that will not go
  std::filesystem::remove(temporary_, ignored);
  temporary_.clear();
}

}  // namespace tessaro
