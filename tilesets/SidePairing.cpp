#include "SidePairing.h"

#include <filesystem>
#include <map>
#include <set>

#include "Utf8Path.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSideSuffix = "_side";


fs::path SideOf(const fs::path& texture) {
  return texture.parent_path() /
         Utf8Path(texture.stem().string() + std::string(kSideSuffix) + texture.extension().string());
}

// The texture a side file NAME_side.EXT belongs to, NAME.EXT, if its name
// says it is one.
std::optional<fs::path> TextureOf(const fs::path& side) {
  const std::string stem = side.stem().string();
  if (stem.size() <= kSideSuffix.size() || !stem.ends_with(kSideSuffix)) return std::nullopt;
  return side.parent_path() / Utf8Path(stem.substr(0, stem.size() - kSideSuffix.size()) + side.extension().string());
}

class Pairing {
 public:
  Pairing(const std::vector<std::string>& inputs, const FileLookup& files) : files_(files) {
    for (const std::string& input : inputs) given_.insert(files_.key(input));
  }

  // A side file is another input's when its texture is given and converted
  // as a texture.
  bool IsAnothersSide(const fs::path& input) {
    const std::string key = files_.key(input.string());
    if (const auto known = sides_.find(key); known != sides_.end()) return known->second;
    const std::optional<fs::path> texture = TextureOf(input);
    const bool side = texture && given_.contains(files_.key(texture->string())) && !IsAnothersSide(*texture);
    sides_.emplace(key, side);
    return side;
  }

 private:
  const FileLookup& files_;
  std::set<std::string> given_;
  std::map<std::string, bool> sides_;
};

}  // namespace

FileLookup DiskFiles() {
  return FileLookup{[](const std::string& name) {
                      std::error_code error;
                      const fs::path absolute = fs::absolute(Utf8Path(name), error);
                      return (error ? Utf8Path(name) : absolute).lexically_normal().string();
                    },
                    [](const std::string& name) {
                      std::error_code error;
                      return fs::is_regular_file(Utf8Path(name), error);
                    }};
}

FileLookup GivenFiles(const std::vector<std::string>& names) {
  const auto key = [](const std::string& name) { return Utf8Path(name).lexically_normal().string(); };
  std::set<std::string> given;
  for (const std::string& name : names) given.insert(key(name));
  return FileLookup{key, [key, given](const std::string& name) { return given.contains(key(name)); }};
}

std::vector<PairedInput> PairSideTextures(const std::vector<std::string>& inputs, bool blocks,
                                         const FileLookup& files) {
  std::vector<PairedInput> paired;
  paired.reserve(inputs.size());
  if (!blocks) {
    for (const std::string& input : inputs) paired.push_back(PairedInput{input, std::nullopt});
    return paired;
  }
  Pairing pairing(inputs, files);
  for (const std::string& input : inputs) {
    if (pairing.IsAnothersSide(Utf8Path(input))) continue;
    const fs::path side = SideOf(Utf8Path(input));
    paired.push_back(PairedInput{input, files.isFile(side.string()) ? std::optional<std::string>(side.string()) : std::nullopt});
  }
  return paired;
}

}  // namespace tessaro
