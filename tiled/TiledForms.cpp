/*
 * Ties each form of the editor's files to its name, extensions, first-byte test and writers.
 * Lookups by name or by first bytes, and the texts listing the choices, walk kForms and fetch each
 * entry through EntryOf.
 */
#include "TiledForms.h"

#include <array>

#include "FirstBytes.h"
#include "TextCase.h"
#include "TiledWriting.h"

namespace tessaro::tiled {
namespace {

// The order counts: FormOf returns the first form that claims the bytes, and the lists of names
// follow it. A form absent here is neither found by name nor told from its bytes.
constexpr std::array kForms{Form::Xml, Form::Json};

}  // namespace

const FormEntry& EntryOf(Form form) {
  // Static, so the returned reference stays valid after the call.
  static constexpr FormEntry kXml{"xml", "tsx", "tmx", OpensAsXml, WriteTilesetXml, WriteMapXml};
  static constexpr FormEntry kJson{"json", "tsj", "tmj", OpensAsJson, WriteTilesetJson, WriteMapJson};
  switch (form) {
    case Form::Xml: return kXml;
    case Form::Json: return kJson;
  }
  return kXml;  // not reached: every enumerator has its case
}

std::span<const Form> AllForms() { return kForms; }

std::optional<Form> FormNamed(std::string_view name) {
  // People type names in either case: "PNG" as readily as "png".
  for (const Form form : kForms)
    if (SameIgnoringCase(EntryOf(form).name, name)) return form;
  return std::nullopt;
}

std::string FormNames(std::string_view separator) {
  std::string names;
  for (const Form form : kForms) {
    if (!names.empty()) names += separator;
    names += EntryOf(form).name;
  }
  return names;
}

std::string FormChoices() {
  std::string choices;
  for (const Form form : kForms) {
    const FormEntry& entry = EntryOf(form);
    if (!choices.empty()) choices += " or ";
    choices += std::string(entry.name) + " (." + std::string(entry.tilesetExtension) + ", ." +
               std::string(entry.mapExtension) + ")";
  }
  return choices;
}

std::optional<Form> FormOf(std::span<const std::uint8_t> firstBytes) {
  for (const Form form : kForms)
    if (EntryOf(form).sniff(firstBytes)) return form;
  return std::nullopt;
}

}  // namespace tessaro::tiled
