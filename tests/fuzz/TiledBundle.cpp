#include "TiledBundle.h"

#include <algorithm>
#include <charconv>

namespace tessaro::fuzzing {
namespace {

constexpr std::string_view kOptions = "#options";
// A side beyond this is refused by the run anyway; the bound only keeps the
// number small.
constexpr int kLargestSideOption = 1 << 16;

// The line that starts at `start`, without its line break.
std::string_view LineAt(std::string_view text, std::size_t start) {
  const std::size_t end = text.find('\n', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Where the line after the one at `start` begins, or the text's end.
std::size_t AfterLineAt(std::string_view text, std::size_t start) {
  const std::size_t end = text.find('\n', start);
  return end == std::string_view::npos ? text.size() : end + 1;
}

// The file a header line introduces; none when the line is no header.
std::optional<BundleFile> FileOfHeader(std::string_view line) {
  for (const auto& [prefix, input] :
       {std::pair{std::string_view("#file "), false}, std::pair{std::string_view("#input "), true}})
    if (line.starts_with(prefix) && line.size() > prefix.size())
      return BundleFile{std::string(line.substr(prefix.size())), {}, input};
  return std::nullopt;
}

// Where the line break before the next header from `from` on is; npos when
// none follows. The break that ends the header before `from` counts.
std::size_t NextHeader(std::string_view text, std::size_t from) {
  for (std::size_t at = text.find("\n#", from == 0 ? 0 : from - 1); at != std::string_view::npos;
       at = text.find("\n#", at + 1))
    if (FileOfHeader(LineAt(text, at + 1))) return at;
  return std::string_view::npos;
}

std::optional<int> SideOfWord(std::string_view word) {
  int side = 0;
  const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), side);
  if (error != std::errc() || stop != word.data() + word.size() || side < 0 || side > kLargestSideOption)
    return std::nullopt;
  return side;
}

// "A,B": the layer names, as --stand takes them (an empty one included:
// the run must refuse it as it refuses any name the map lacks).
std::vector<std::string> LayersOfWord(std::string_view word) {
  std::vector<std::string> layers;
  for (std::size_t start = 0;;) {
    const std::size_t comma = word.find(',', start);
    layers.emplace_back(word.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return layers;
    start = comma + 1;
  }
}

void ReadOptions(std::string_view line, Bundle& bundle) {
  std::size_t at = kOptions.size();
  while (at < line.size()) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    const std::string_view word = line.substr(at, end - at);
    if (word.starts_with("size=")) bundle.side = SideOfWord(word.substr(5));
    if (word.starts_with("form=")) bundle.form = tiled::FormNamed(word.substr(5));
    if (word.starts_with("stand=")) bundle.standing = LayersOfWord(word.substr(6));
    at = end + 1;
  }
}

}  // namespace

Bundle SplitBundle(std::string_view text, const std::string& firstName) {
  Bundle bundle;
  std::size_t at = 0;
  if (LineAt(text, 0).starts_with(kOptions)) {
    ReadOptions(LineAt(text, 0), bundle);
    at = AfterLineAt(text, 0);
  }
  std::optional<BundleFile> file = FileOfHeader(LineAt(text, at));
  if (file)
    at = AfterLineAt(text, at);
  else
    file = BundleFile{firstName, {}, true};
  for (;;) {
    const std::size_t next = NextHeader(text, at);
    // A header right after another leaves the file between them empty.
    const std::size_t end = next == std::string_view::npos ? text.size() : std::max(next, at);
    file->bytes = std::string(text.substr(at, end - at));
    bundle.files.push_back(std::move(*file));
    if (next == std::string_view::npos) return bundle;
    file = FileOfHeader(LineAt(text, next + 1));
    at = AfterLineAt(text, next + 1);
  }
}

std::string FirstPartName(tiled::Form form) { return "map." + std::string(tiled::EntryOf(form).mapExtension); }

}  // namespace tessaro::fuzzing
