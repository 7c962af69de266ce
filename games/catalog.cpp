// The catalog of games. Tile n is nJuego n; the four games with level pages keep their
// finished levels in VALORES1..4, the three that resume keep their last level in LEVELS.
#include "games/catalog.hpp"

#include "games/blocks/blocks.hpp"
#include "games/blocks/bloques_colores.hpp"
#include "games/critter/critter.hpp"
#include "games/spot_differences/spot_differences.hpp"
#include "games/dot_to_dot/dot_to_dot.hpp"
#include "games/dot_to_dot/dot_to_dot_levels.hpp"
#include "games/hidden_objects/hidden_objects.hpp"
#include "games/find_figure/find_figure.hpp"
#include "games/shape_holes/shape_holes.hpp"
#include "games/maze/tilt_maze.hpp"
#include "games/harvest/harvest.hpp"
#include "games/silhouettes/silhouettes.hpp"
#include "games/symmetry/symmetry.hpp"
#include "games/shadows/shadows.hpp"
#include "games/word_search/word_search.hpp"
#include "games/sticker_puzzle/sticker_puzzle.hpp"
#include "games/memory/memory_game.hpp"
#include "games/whack/whack.hpp"

namespace pimka {

namespace {

// The tile number alone picks the icon, so tile(12, "bloques") shows menus/ico12.png. Page, list
// and cycle fields keep their defaults until one of the helpers below sets them.
GameInfo tile(int n, const char* scene) {
  GameInfo info;
  info.tile = n;
  info.scene = scene;
  info.icon = "menus/ico" + std::to_string(n) + ".png";
  return info;
}

// Takes the row by value and hands back the changed copy, which lets the helpers wrap tile() in
// one expression. Every game with a level page gets the same count of 20.
GameInfo withPage(GameInfo info, int page, const char* list) {
  info.levelPage = page;
  info.levelList = list;
  info.levelCount = 20;
  return info;
}

// The games built with this share the one list LEVELS and set no level page; only the count
// differs from game to game.
GameInfo resuming(GameInfo info, int levels) {
  info.levelList = "LEVELS";
  info.levelCount = levels;
  return info;
}

GameInfo inCycle(GameInfo info, int order) {
  info.cycleOrder = order;
  return info;
}

// A shape game reached only from the one before it in the cycle.
GameInfo cycleOnly(const char* scene, int order) {
  // No tile number is set here, and the icon is the one tile(3, ...) builds, since huecos at order
  // 1 leads into these scenes at orders 2 to 4.
  GameInfo info;
  info.scene = scene;
  info.icon = "menus/ico3.png";
  info.cycleOrder = order;
  return info;
}

// Counts come from each game's own table where it has one, so they follow when a table grows.
// Bloques subtracts 1 because its last row is never played: a table of 50 rows would give 49
// levels.
std::vector<CatalogRow> rows() {
  return {
      {withPage(tile(1, "findit"), 1, "VALORES1"), make<HiddenObjects>()},
      {withPage(tile(2, "diferencias"), 2, "VALORES2"), make<SpotDifferences>()},
      {inCycle(tile(3, "huecos"), 1), make<ShapeHoles>()},
      {withPage(tile(4, "sticks"), 3, "VALORES3"), make<StickerPuzzle>()},
      {tile(5, "findwhat"), make<FindFigure>()},
      {withPage(tile(6, "maze"), 4, "VALORES4"), make<TiltMaze>()},
      {tile(7, "whack"), make<Whack>()},
      {tile(8, "torbellino"), make<MemoryGame>()},
      {tile(9, "critter"), make<Critter>()},
      {tile(10, "sopaletras"), make<WordSearch>()},
      {resuming(tile(11, "drawline"), static_cast<int>(creaniveles().size())), make<DotToDot>()},
      {resuming(tile(12, "bloques"), bloques_colores::nMAXpuzzles() - 1), make<Blocks>()},
      {resuming(tile(13, "oneline"), Harvest::kLevels), make<Harvest>()},
      {cycleOnly("simetria", 2), make<Symmetry>()},
      {cycleOnly("siluetas", 3), make<Silhouettes>()},
      {cycleOnly("sombras", 4), make<Shadows>()},
  };
}

}  // namespace

const std::vector<CatalogRow>& catalog() {
  // Built once, on the first call, and kept for the rest of the run, so references to the rows
  // stay valid.
  static const std::vector<CatalogRow> kRows = [] {
    std::vector<CatalogRow> r = rows();
    // An empty factory converts to false, so built cannot disagree with the factory and is not set
    // by hand in rows().
    for (CatalogRow& row : r) row.info.built = static_cast<bool>(row.factory);
    return r;
  }();
  return kRows;
}

// Makes a fresh copy on each call, in the same order as catalog().
std::vector<GameInfo> catalogInfo() {
  std::vector<GameInfo> info;
  for (const CatalogRow& row : catalog()) info.push_back(row.info);
  return info;
}

}  // namespace pimka
