#include "PageTables.h"

#include "ChosenRole.h"
#include "TileMaking.h"

namespace tessaro {
namespace {

// Every sort there is: the settings that make them all.
std::vector<TileVariant> EverySort() {
  ConversionSettings settings;
  settings.writeImported = true;
  settings.blocks = true;
  return VariantsFor(settings);
}

std::string PartJson(const TileVariant& variant) {
  return R"({"part":")" + std::string(variant.suffix.substr(1)) + R"(","kind":")" +
         std::string(KindName(variant.kind)) + R"(","standing":)" + (variant.sidesHigh > 1 ? "true" : "false") + "}";
}

std::string RoleJson(const char* name, ChosenRole role) {
  return "\"" + std::string(name) + "\":" + std::to_string(static_cast<int>(role));
}

}  // namespace

std::string PageTablesJson() {
  std::string parts;
  for (const TileVariant& variant : EverySort()) parts += (parts.empty() ? "" : ",") + PartJson(variant);
  return R"({"parts":[)" + parts + R"(],"roles":{)" + RoleJson("texture", ChosenRole::Texture) + "," +
         RoleJson("tiledFile", ChosenRole::TiledFile) + "," + RoleJson("mapPicture", ChosenRole::MapPicture) + "}}";
}

}  // namespace tessaro
