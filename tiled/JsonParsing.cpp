#include "JsonParsing.h"

#include <algorithm>
#include <vector>

#include "ImageError.h"
#include "NumberText.h"
#include "TiledLimits.h"
#include "TiledMessages.h"

namespace tessaro::tiled {
namespace {

// The subtype that marks packed cells among binary values, which the JSON
// text itself can never hold.
constexpr std::uint64_t kPackedCellsSubtype = 0x7E55;
constexpr std::uint64_t kLargestTileNumber = 0xFFFFFFFFu;

// What a value costs the document, roughly: its own node, and for a member
// of an object the tree node and key that hold it.
constexpr std::uint64_t kValueBytes = sizeof(JsonValue);
constexpr std::uint64_t kMemberBytes = 64;

// Builds the document from the parser's events with a stack of the arrays
// and objects still open, as the library's own builder does, and with
// limits: depth, bytes, and cells packed as they arrive.
class BoundedBuilder final : public nlohmann::json_sax<JsonValue> {
 public:
  explicit BoundedBuilder(JsonValue& root) : root_(root) {}

  bool null() override { return Add(JsonValue(nullptr)); }
  bool boolean(bool value) override { return Add(JsonValue(value)); }
  bool number_integer(number_integer_t value) override { return Add(JsonValue(value)); }
  bool number_unsigned(number_unsigned_t value) override {
    if (PackingCells() && value <= kLargestTileNumber) return PackCell(static_cast<std::uint32_t>(value));
    return Add(JsonValue(value));
  }
  bool number_float(number_float_t value, const string_t&) override { return Add(JsonValue(value)); }
  bool string(string_t& value) override {
    Spend(value.size());
    return Add(JsonValue(std::move(value)));
  }
  bool binary(binary_t&) override { return false; }  // never in JSON text

  bool start_object(std::size_t) override { return Open(JsonValue::object(), false); }
  bool key(string_t& name) override {
    Spend(kMemberBytes + name.size());
    key_ = std::move(name);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override {
    // A layer's or chunk's cells come as an array under "data".
    const bool cells = !open_.empty() && open_.back().value->is_object() && key_ == "data";
    if (cells) return Open(JsonValue::binary({}, kPackedCellsSubtype), true);
    return Open(JsonValue::array(), false);
  }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) override {
    // 406: a number the text holds is beyond a double's range.
    // The parser is past the number: the message points to where it starts.
    if (error.id == 406)
      throw ImageError(messages::TiledJsonNumberTooLarge(token, position - std::min(position, token.size())));
    throw ImageError(messages::TiledJsonNotValid(position));
  }

 private:
  struct OpenValue {
    JsonValue* value;
    bool packing;  // cells packed so far; ends when a value is no tile number
  };

  bool PackingCells() const { return !open_.empty() && open_.back().packing; }

  bool PackCell(std::uint32_t cell) {
    if (++cells_ > kMaxMapCells) throw ImageError(messages::MapTooLarge(kMaxMapCells));
    auto& bytes = open_.back().value->get_binary();
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(cell >> shift));
    return true;
  }

  // An array under "data" that turns out to hold something else than tile
  // numbers becomes the plain array it is, for the reader to refuse.
  void Unpack() {
    OpenValue& open = open_.back();
    const JsonValue packed = std::move(*open.value);
    *open.value = JsonValue::array();
    const std::size_t count = PackedCellCount(packed);
    Spend(count * kValueBytes);
    for (std::size_t cell = 0; cell < count; ++cell) open.value->push_back(PackedCell(packed, cell));
    open.packing = false;
  }

  void Spend(std::uint64_t bytes) {
    spent_ += bytes;
    if (spent_ > kMaxJsonValueBytes) throw ImageError(messages::TiledJsonTooLarge(kMaxJsonValueBytes));
  }

  // Puts `value` where the parse is: the root, the next element of an
  // array, or the member of the key just read.
  JsonValue* Place(JsonValue value) {
    Spend(kValueBytes);
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    if (open_.back().packing) Unpack();
    JsonValue& parent = *open_.back().value;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    JsonValue& member = parent[key_];
    member = std::move(value);
    return &member;
  }

  bool Add(JsonValue value) {
    Place(std::move(value));
    return true;
  }

  bool Open(JsonValue value, bool packing) {
    if (static_cast<int>(open_.size()) >= kMaxJsonDepth) throw ImageError(messages::TiledJsonNestedTooDeeply(kMaxJsonDepth));
    JsonValue* placed = Place(std::move(value));
    open_.push_back(OpenValue{placed, packing});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  JsonValue& root_;
  std::vector<OpenValue> open_;
  std::string key_;
  std::uint64_t spent_ = 0;
  std::uint64_t cells_ = 0;
};

}  // namespace

JsonValue ParseBoundedJson(std::string_view text) {
  JsonValue document;
  BoundedBuilder builder(document);
  JsonValue::sax_parse(text, &builder, JsonValue::input_format_t::json, true);
  return document;
}

bool IsPackedCells(const JsonValue& value) {
  return value.is_binary() && value.get_binary().has_subtype() && value.get_binary().subtype() == kPackedCellsSubtype;
}

std::size_t PackedCellCount(const JsonValue& value) { return value.get_binary().size() / 4; }

std::uint32_t PackedCell(const JsonValue& value, std::size_t cell) {
  const std::uint8_t* at = value.get_binary().data() + cell * 4;
  return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) | (std::uint32_t{at[3]} << 24);
}

std::string ShownJson(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::value_t::string: {
      // As the file writes it, quoted and escaped, from the first bytes of
      // a long one: a message shows no more.
      constexpr std::size_t kShownBytes = 64;
      const JsonValue start(value.get_ref<const std::string&>().substr(0, kShownBytes));
      return start.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
    }
    case JsonValue::value_t::array:
    case JsonValue::value_t::binary: return "[...]";
    case JsonValue::value_t::object: return "{...}";
    case JsonValue::value_t::number_float: return NumberText(value.get<double>());
    default: return value.dump();
  }
}

}  // namespace tessaro::tiled
