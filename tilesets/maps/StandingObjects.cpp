/*
 * Takes what should stand upright out of a flat square map and gathers it into objects.
 * TakeStanding first checks the requested layer names. StandingSearch then walks the layer tree,
 * copying standing cells and tile objects and removing them from the map, and GroupTouching joins
 * cells that share an edge. Standing passes down from a group to the layers inside it, and a
 * tile's own property overrides both. Placements and tilesets must be in the same order, because
 * one placement index selects from both. LayersToStand and MayStand only read the map.
 */
#include "StandingObjects.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "CellFlips.h"
#include "GidLookup.h"
#include "ImageError.h"
#include "KitMessages.h"

namespace tessaro::maps {
namespace {

constexpr const char* kStandProperty = "stand";

// A boolean property `stand`, when the owner has one.
std::optional<bool> StandOf(const tiled::Properties& properties) {
  // The first boolean property of that name decides; one of another type is passed over.
  for (const tiled::Property& property : properties)
    if (property.name == kStandProperty && property.type == "bool") return property.value == "true";
  // Saying nothing differs from saying false: only an explicit false lets a tile lie flat on a
  // standing layer.
  return std::nullopt;
}

// Looks inside groups but ignores visibility, so it can answer true for a map in which the search
// then finds nothing.
bool AnyLayerStands(const std::vector<tiled::Layer>& layers) {
  return std::any_of(layers.begin(), layers.end(), [](const tiled::Layer& layer) {
    return StandOf(layer.properties).value_or(false) || AnyLayerStands(layer.layers);
  });
}

bool AnyTileStands(const tiled::Tileset& tileset) {
  return std::any_of(tileset.tiles.begin(), tileset.tiles.end(),
                     [](const tiled::TileInfo& tile) { return StandOf(tile.properties).value_or(false); });
}

// Hidden, group and image layers count too, so naming one of them is not reported as unknown even
// though an image layer yields nothing to stand.
void CollectNames(const std::vector<tiled::Layer>& layers, std::set<std::string>& names) {
  for (const tiled::Layer& layer : layers) {
    names.insert(layer.name);
    CollectNames(layer.layers, names);
  }
}

// How a layer is drawn, from its groups down.
struct LayerState {
  bool stands = false;
  bool visible = true;
  double opacity = 1;
};

// Carries the state of the walk through the layers: the running layer number and what has been
// taken so far. It keeps a reference to the placements, which must outlive it.
class StandingSearch {
 public:
  StandingSearch(const std::vector<TilesetPlacement>& placements, const std::vector<const tiled::Tileset*>& tilesets,
                 const std::vector<std::string>& layers)
      : lookup_(placements), placements_(placements), named_(layers.begin(), layers.end()) {
    for (const tiled::Tileset* tileset : tilesets) {
      // One table for each tileset, added even when it stays empty, so that a placement's index
      // finds the right one.
      std::unordered_map<std::uint32_t, bool>& own = tileStands_.emplace_back();
      for (const tiled::TileInfo& tile : tileset->tiles)
        if (const auto stands = StandOf(tile.properties)) own.emplace(tile.id, *stands);
    }
  }

  void Search(std::vector<tiled::Layer>& layers, const LayerState& outer) {
    for (tiled::Layer& layer : layers) {
      // Standing is or-ed down the tree, so a layer's own false cannot undo its group's true.
      // Opacity multiplies: a layer at 0.5 in a group at 0.5 gives its cells 0.25.
      const LayerState state{outer.stands || named_.contains(layer.name) || StandOf(layer.properties).value_or(false),
                             outer.visible && layer.visible, outer.opacity * layer.opacity};
      // The number is taken before the visibility check and before going into a group, so later
      // layers get larger numbers whatever is skipped.
      const std::size_t order = order_++;
      // Leaving here also skips everything inside a hidden group, which therefore stays in the
      // map.
      if (!state.visible) continue;
      switch (layer.kind) {
        case tiled::LayerKind::Tiles:
          TakeCells(layer.cells, 0, 0, layer.width, order, state);
          for (tiled::Chunk& chunk : layer.chunks) TakeCells(chunk.cells, chunk.x, chunk.y, chunk.width, order, state);
          break;
        case tiled::LayerKind::Objects: TakeTileObjects(layer.objects, state); break;
        case tiled::LayerKind::Group: Search(layer.layers, state); break;
        case tiled::LayerKind::Image: break;
      }
    }
  }

  std::vector<StandingCell>& Cells() { return cells_; }
  std::vector<TileObject>& TileObjects() { return tileObjects_; }

 private:
  // A tile's own word, else its layer's.
  bool Stands(std::uint32_t gid, bool layerStands, std::size_t* placement) const {
    // A gid that belongs to no placement does not stand. The placement is set before the decision,
    // so callers use it only after a true answer.
    const auto found = lookup_.Find(TileOf(gid));
    if (!found) return false;
    *placement = found->placement;
    const auto& own = tileStands_[found->placement];
    const auto said = own.find(found->id);
    return said != own.end() ? said->second : layerStands;
  }

  // x and y are the place of the block's first cell: 0, 0 for a plain layer, the chunk's own
  // position otherwise. In a chunk 16 wide at x = -16, y = 0, index 18 is row 1, column 2, so the
  // cell is at (-14, 1).
  void TakeCells(std::vector<std::uint32_t>& cells, int x, int y, int width, std::size_t order, const LayerState& state) {
    std::size_t placement = 0;
    for (std::size_t at = 0; at < cells.size(); ++at) {
      if (TileOf(cells[at]) == 0 || !Stands(cells[at], state.stands, &placement)) continue;
      const auto row = static_cast<long long>(at / static_cast<std::size_t>(width));
      const auto column = static_cast<long long>(at % static_cast<std::size_t>(width));
      // Checked before adding, so exactly the limit is accepted and the next standing cell throws.
      if (cells_.size() == kMaxStandingCells) throw ImageError(messages::TooManyStandingCells(kMaxStandingCells));
      cells_.push_back(StandingCell{x + column, y + row, order, cells[at], state.opacity});
      // Gid 0 is an empty cell; without this the tile would be shown lying flat as well as
      // standing.
      cells[at] = 0;
    }
  }

  void TakeTileObjects(std::vector<tiled::MapObject>& objects, const LayerState& state) {
    std::size_t placement = 0;
    // The predicate copies an object before answering true, since the removal then drops it.
    // Objects made from a template and objects without a tile stay in the map.
    std::erase_if(objects, [&](const tiled::MapObject& object) {
      if (!object.templateFile.empty() || TileOf(object.gid) == 0 || !Stands(object.gid, state.stands, &placement))
        return false;
      // The alignment is left empty here and filled in by TakeStanding, which has the tilesets.
      tileObjects_.push_back(TileObject{object, {}, placements_[placement].tileSide, placement});
      return true;
    });
  }

  GidLookup lookup_;
  const std::vector<TilesetPlacement>& placements_;
  std::set<std::string> named_;
  std::vector<std::unordered_map<std::uint32_t, bool>> tileStands_;
  std::size_t order_ = 0;
  std::vector<StandingCell> cells_;
  std::vector<TileObject> tileObjects_;
};

// Disjoint sets over the places of the standing cells.
class Places {
 public:
  explicit Places(std::size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), std::size_t{0}); }

  // Halves the path as it climbs, pointing places at their grandparents, so later lookups are
  // shorter.
  std::size_t Root(std::size_t place) {
    while (parent_[place] != place) place = parent_[place] = parent_[parent_[place]];
    return place;
  }
  void Join(std::size_t a, std::size_t b) {
    a = Root(a);
    b = Root(b);
    // The smaller index becomes the root, so a set's root is its smallest member. GroupTouching
    // relies on this for the order of its objects.
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<std::size_t> parent_;
};

using Place = std::pair<long long, long long>;  // y, x: row by row

// Needs at least one cell. The stable sort puts lower layers first, so that upper ones are later
// drawn over them.
CellObject ObjectOf(std::vector<StandingCell> cells) {
  std::stable_sort(cells.begin(), cells.end(),
                   [](const StandingCell& a, const StandingCell& b) { return a.order < b.order; });
  CellObject object;
  object.left = object.right = cells.front().x;
  object.top = object.bottom = cells.front().y;
  for (const StandingCell& cell : cells) {
    object.left = std::min(object.left, cell.x);
    object.right = std::max(object.right, cell.x);
    object.top = std::min(object.top, cell.y);
    object.bottom = std::max(object.bottom, cell.y);
  }
  // Starts inverted so that the first bottom cell sets both ends. In a box from 2 to 6 with bottom
  // cells at 3 and 5, the foot runs from 3 to 5; gaps between them do not matter.
  object.footLeft = object.right;
  object.footRight = object.left;
  for (const StandingCell& cell : cells)
    if (cell.y == object.bottom) {
      object.footLeft = std::min(object.footLeft, cell.x);
      object.footRight = std::max(object.footRight, cell.x);
    }
  object.cells = std::move(cells);
  return object;
}

std::vector<CellObject> GroupTouching(std::vector<StandingCell> cells) {
  std::vector<Place> places;
  places.reserve(cells.size());
  for (const StandingCell& cell : cells) places.emplace_back(cell.y, cell.x);
  std::sort(places.begin(), places.end());
  // Cells of several layers at one place share a single entry, which is what puts them in the same
  // object.
  places.erase(std::unique(places.begin(), places.end()), places.end());
  const auto indexOf = [&](const Place& place) -> std::optional<std::size_t> {
    const auto found = std::lower_bound(places.begin(), places.end(), place);
    if (found == places.end() || *found != place) return std::nullopt;
    return static_cast<std::size_t>(found - places.begin());
  };
  Places sets(places.size());
  for (std::size_t at = 0; at < places.size(); ++at) {
    const auto [y, x] = places[at];
    // Looking right and below is enough, as the left and upper neighbours have already looked this
    // way. Diagonal neighbours stay apart: cells at (0,0), (1,0) and (2,1) make two objects.
    if (const auto right = indexOf({y, x + 1})) sets.Join(at, *right);
    if (const auto below = indexOf({y + 1, x})) sets.Join(at, *below);
  }
  // Each set's root is its first place row by row, so the objects come in
  // the order their first cells are found.
  std::map<std::size_t, std::vector<StandingCell>> byRoot;
  // The lookup cannot fail here, because the places were made from these same cells.
  for (StandingCell& cell : cells) byRoot[sets.Root(*indexOf({cell.y, cell.x}))].push_back(cell);
  std::vector<CellObject> objects;
  objects.reserve(byRoot.size());
  for (auto& [root, members] : byRoot) objects.push_back(ObjectOf(std::move(members)));
  return objects;
}

void CollectLayersToStand(const std::vector<tiled::Layer>& layers, bool groupStands, std::vector<LayerToStand>& found) {
  for (const tiled::Layer& layer : layers) {
    if (layer.kind == tiled::LayerKind::Image) continue;
    const bool stands = groupStands || StandOf(layer.properties).value_or(false);
    const auto known = std::find_if(found.begin(), found.end(), [&](const LayerToStand& seen) { return seen.name == layer.name; });
    if (known == found.end())
      found.push_back(LayerToStand{layer.name, stands});
    else
      known->standsByItself = known->standsByItself && stands;
    CollectLayersToStand(layer.layers, stands, found);
  }
}

}  // namespace

// Starts with no group standing; image layers are left out, having no cells or objects to stand.
std::vector<LayerToStand> LayersToStand(const tiled::Map& map) {
  std::vector<LayerToStand> found;
  CollectLayersToStand(map.layers, false, found);
  return found;
}

// Any requested name is enough, even one the map does not have, so that TakeStanding can still
// report it.
bool MayStand(const tiled::Map& map, const std::vector<const tiled::Tileset*>& tilesets,
              const std::vector<std::string>& layers) {
  return !layers.empty() || AnyLayerStands(map.layers) ||
         std::any_of(tilesets.begin(), tilesets.end(), [](const tiled::Tileset* tileset) { return AnyTileStands(*tileset); });
}

StandingPlan TakeStanding(tiled::Map& map, const std::vector<TilesetPlacement>& placements,
                          const std::vector<const tiled::Tileset*>& tilesets, const std::vector<std::string>& layers) {
  StandingPlan plan;
  std::set<std::string> names;
  CollectNames(map.layers, names);
  for (const std::string& layer : layers)
    if (!names.contains(layer) &&
        std::find(plan.unknownLayers.begin(), plan.unknownLayers.end(), layer) == plan.unknownLayers.end())
      plan.unknownLayers.push_back(layer);
  // Returns before the search, so a map with unknown names is left unchanged and the plan is
  // empty.
  if (!plan.unknownLayers.empty()) return plan;
  StandingSearch search(placements, tilesets, layers);
  search.Search(map.layers, LayerState{});
  if (!search.Cells().empty()) plan.cells = GroupTouching(std::move(search.Cells()));
  plan.tileObjects = std::move(search.TileObjects());
  for (TileObject& tileObject : plan.tileObjects)
    tileObject.alignment = tilesets[tileObject.placement]->objectAlignment;
  return plan;
}

}  // namespace tessaro::maps
