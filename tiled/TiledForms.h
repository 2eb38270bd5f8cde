#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "Form.h"
#include "TiledModel.h"

namespace tessaro::tiled {

// The forms of the map editor's files, each with everything that differs
// between them: the name --tiled-format takes, the extensions of its
// tileset and map files, how a file's first bytes are told to be in it and
// its two writers. Its reader is the one thing kept apart, in ReaderOf
// (TiledReading.cpp), so that what only writes these files (the page's
// textures) links no reader. Adding a form is an enumerator here, its entry
// in EntryOf and its reader in ReaderOf (the compiler asks for both); the
// option's parsing, the usage text, the telling of inputs, reading and
// writing follow from them.
struct FormEntry {
  std::string_view name;  // as --tiled-format takes it
  std::string_view tilesetExtension;
  std::string_view mapExtension;
  // Whether a file that starts with these bytes is in this form (FirstBytes.h).
  bool (*sniff)(std::span<const std::uint8_t> firstBytes);
  void (*writeTileset)(const Tileset& tileset, std::ostream& out);
  void (*writeMap)(const Map& map, std::ostream& out);
};

const FormEntry& EntryOf(Form form);

// Every form, in the order the usage text gives them and inputs are told.
std::span<const Form> AllForms();

std::optional<Form> FormNamed(std::string_view name);

// The names joined by `separator`: "xml|json", "xml or json".
std::string FormNames(std::string_view separator);

// Each form with its files' extensions: "xml (.tsx, .tmx) or json (.tsj, .tmj)".
std::string FormChoices();

// The form whose first bytes these are, the first in the table that claims
// them; none for any other file (a picture, to the tool).
std::optional<Form> FormOf(std::span<const std::uint8_t> firstBytes);

}  // namespace tessaro::tiled
