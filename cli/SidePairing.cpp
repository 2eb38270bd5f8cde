#include "SidePairing.h"

#include <filesystem>
#include <map>
#include <set>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSideSuffix = "_side";

// One spelling for "a/x.png" and "./a/x.png".
std::string Key(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return (error ? path : absolute).lexically_normal().string();
}

fs::path SideOf(const fs::path& texture) {
  return texture.parent_path() / (texture.stem().string() + std::string(kSideSuffix) + texture.extension().string());
}

// The texture a side file NAME_side.EXT belongs to, NAME.EXT, if its name
// says it is one.
std::optional<fs::path> TextureOf(const fs::path& side) {
  const std::string stem = side.stem().string();
  if (stem.size() <= kSideSuffix.size() || !stem.ends_with(kSideSuffix)) return std::nullopt;
  return side.parent_path() / (stem.substr(0, stem.size() - kSideSuffix.size()) + side.extension().string());
}

class Pairing {
 public:
  explicit Pairing(const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) given_.insert(Key(input));
  }

  // A side file is another input's when its texture is given and converted
  // as a texture.
  bool IsAnothersSide(const fs::path& input) {
    const std::string key = Key(input);
    if (const auto known = sides_.find(key); known != sides_.end()) return known->second;
    const std::optional<fs::path> texture = TextureOf(input);
    const bool side = texture && given_.contains(Key(*texture)) && !IsAnothersSide(*texture);
    sides_.emplace(key, side);
    return side;
  }

 private:
  std::set<std::string> given_;
  std::map<std::string, bool> sides_;
};

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

std::vector<PairedInput> PairSideTextures(const std::vector<std::string>& inputs, bool blocks) {
  std::vector<PairedInput> paired;
  paired.reserve(inputs.size());
  if (!blocks) {
    for (const std::string& input : inputs) paired.push_back(PairedInput{input, std::nullopt});
    return paired;
  }
  Pairing pairing(inputs);
  for (const std::string& input : inputs) {
    if (pairing.IsAnothersSide(input)) continue;
    const fs::path side = SideOf(input);
    paired.push_back(PairedInput{input, IsFile(side) ? std::optional<std::string>(side.string()) : std::nullopt});
  }
  return paired;
}

}  // namespace tessaro
