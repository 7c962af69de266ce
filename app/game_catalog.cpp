// The checked table of games.
#include "app/game_catalog.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace pimka {

namespace {

// Validates the table of games once, at construction, and then answers lookups from it. The
// constructor stops at the first fault by throwing, through bad() when a single row is to blame,
// so no catalog exists with a rejected table. The lookups lean on those checks: with unique
// scenes, tiles and pages, the first match of a linear search is the only one. The pointers they
// return lead into the catalog's own rows and must not outlive it.
[[noreturn]] void bad(const GameInfo& row, const std::string& why) {
  throw std::invalid_argument("game catalog: row \"" + row.scene + "\": " + why);
}

}  // namespace

GameCatalog::GameCatalog(std::vector<GameInfo> rows) : rows_(std::move(rows)) {
  std::set<std::string> scenes;
  // Ordered sets serve twice: a failed insert reveals a duplicate, and their ascending order makes
  // the gap checks below possible.
  std::set<int> tiles, pages, cycle;
  for (const GameInfo& row : rows_) {
    if (row.scene.empty()) bad(row, "no scene name");
    if (!scenes.insert(row.scene).second) bad(row, "scene listed twice");
    if (row.tile < 0) bad(row, "negative tile");
    // Zero means no tile and may repeat, so it stays out of the set and out of the tile count.
    if (row.tile != 0 && !tiles.insert(row.tile).second) bad(row, "tile listed twice");
    if (row.tile != 0 && row.icon.empty()) bad(row, "a tile needs an icon");
    if (row.levelPage != 0) {
      if (row.levelPage < 1 || row.levelPage > 4) bad(row, "level page outside 1..4");
      if (!pages.insert(row.levelPage).second) bad(row, "level page listed twice");
      if (!row.levelList.starts_with("VALORES")) bad(row, "a level page needs a VALORES list");
      if (row.levelCount < 1) bad(row, "a level page needs its level count");
    }
    if (row.levelList == "LEVELS" && row.tile == 0) bad(row, "LEVELS is kept per tile");
    if (row.cycleOrder < 0) bad(row, "negative cycle order");
    if (row.cycleOrder != 0 && !cycle.insert(row.cycleOrder).second) {
      bad(row, "cycle order listed twice");
    }
  }
  // The menu shows tiles 1..n in order, page after page: a gap would be a hole in the grid.
  tileCount_ = static_cast<int>(tiles.size());
  // The tiles are distinct and positive, so the largest equals the count only when they run 1..n.
  // Tiles 1, 2 and 4 give a count of 3 against a last tile of 4, and throw.
  if (!tiles.empty() && *tiles.rbegin() != tileCount_) {
    throw std::invalid_argument("game catalog: gap in the tiles (" + std::to_string(tileCount_) +
                                " tiles, the last numbered " + std::to_string(*tiles.rbegin()) +
                                ")");
  }
  int expected = 1;
  // Orders 1 and 3 fail on the second pass, where 2 is expected.
  for (int order : cycle) {
    if (order != expected++) throw std::invalid_argument("game catalog: gap in the shape cycle");
  }
}

const GameInfo* GameCatalog::byScene(std::string_view scene) const {
  auto it =
      std::find_if(rows_.begin(), rows_.end(), [&](const GameInfo& r) { return r.scene == scene; });
  return it == rows_.end() ? nullptr : &*it;
}

const GameInfo* GameCatalog::byTile(int tile) const {
  // Without this, 0 would match the first row that has no tile.
  if (tile == 0) return nullptr;
  auto it =
      std::find_if(rows_.begin(), rows_.end(), [&](const GameInfo& r) { return r.tile == tile; });
  return it == rows_.end() ? nullptr : &*it;
}

const GameInfo* GameCatalog::byPage(int page) const {
  if (page == 0) return nullptr;
  auto it = std::find_if(rows_.begin(), rows_.end(),
                         [&](const GameInfo& r) { return r.levelPage == page; });
  return it == rows_.end() ? nullptr : &*it;
}

std::string GameCatalog::nextInCycle(std::string_view scene) const {
  const GameInfo* row = byScene(scene);
  if (!row || row->cycleOrder == 0) return "";
  // Remembers the row to wrap round to. In a cycle of three, order 2 returns the scene of order 3
  // at once; order 3 finds no 4, so the whole table is scanned and order 1 is the answer. A cycle
  // of one returns its own scene.
  const GameInfo* first = nullptr;
  for (const GameInfo& r : rows_) {
    if (r.cycleOrder == row->cycleOrder + 1) return r.scene;
    if (r.cycleOrder == 1) first = &r;
  }
  return first ? first->scene : "";
}

std::vector<std::string> GameCatalog::sceneNames() const {
  std::vector<const GameInfo*> order;
  for (const GameInfo& r : rows_) order.push_back(&r);
  std::stable_sort(order.begin(), order.end(), [](const GameInfo* a, const GameInfo* b) {
    // A row with a tile ranks by it even if it is also in the cycle; one without ranks from 100
    // up, so cycle order 2 gives 102 and follows tile 12. This holds while tile numbers stay below
    // 100. Equal keys keep their table order through the stable sort.
    const int ka = a->tile == 0 ? 100 + a->cycleOrder : a->tile;
    const int kb = b->tile == 0 ? 100 + b->cycleOrder : b->tile;
    return ka < kb;
  });
  std::vector<std::string> names;
  for (const GameInfo* r : order) names.push_back(r->scene);
  return names;
}

}  // namespace pimka
