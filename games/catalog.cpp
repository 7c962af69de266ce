// The catalog of games. Tile n is nJuego n; the four games with level pages keep their
// finished levels in VALORES1..4, the three that resume keep their last level in LEVELS.
#include "games/catalog.hpp"

#include "games/bloques/bloques.hpp"
#include "games/bloques/bloques_colores.hpp"
#include "games/critter/critter.hpp"
#include "games/diferencias/diferencias.hpp"
#include "games/drawline/drawline.hpp"
#include "games/drawline/drawline_levels.hpp"
#include "games/findit/findit.hpp"
#include "games/findwhat/findwhat.hpp"
#include "games/huecos/huecos.hpp"
#include "games/maze/tilt_maze.hpp"
#include "games/oneline/oneline.hpp"
#include "games/siluetas/siluetas.hpp"
#include "games/simetria/simetria.hpp"
#include "games/sombras/sombras.hpp"
#include "games/sopaletras/sopaletras.hpp"
#include "games/sticks/sticks.hpp"
#include "games/torbellino/torbellino.hpp"
#include "games/whack/whack.hpp"

namespace pimka {

namespace {

// Builds the list of games once and hands it out. tile() and cycleOnly() start a GameInfo, the
// other helpers take one by value and return it with more fields set, so a row reads as one nested
// call. rows() pairs each entry with its scene factory, catalog() keeps the finished list for the
// run, and catalogInfo() copies out the parts without factories.
GameInfo tile(int n, const char* scene) {
  GameInfo info;
  info.tile = n;
  info.scene = scene;
  info.icon = "menus/ico" + std::to_string(n) + ".png";
  return info;
}

// The page number and the name of the finished-levels list go together; these games share a count
// of 20 levels.
GameInfo withPage(GameInfo info, int page, const char* list) {
  info.levelPage = page;
  info.levelList = list;
  info.levelCount = 20;
  return info;
}

// `levels` counts what can be played, not what is stored: bloques passes nMAXpuzzles() - 1, as its
// last row is not played.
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
  // `tile` keeps the default of GameInfo, and the icon is that of tile 3, huecos, which stands
  // first in the cycle.
  GameInfo info;
  info.scene = scene;
  info.icon = "menus/ico3.png";
  info.cycleOrder = order;
  return info;
}

std::vector<CatalogRow> rows() {
  return {
      {withPage(tile(1, "findit"), 1, "VALORES1"), make<Findit>()},
      {withPage(tile(2, "diferencias"), 2, "VALORES2"), make<Diferencias>()},
      {inCycle(tile(3, "huecos"), 1), make<Huecos>()},
      {withPage(tile(4, "sticks"), 3, "VALORES3"), make<Sticks>()},
      {tile(5, "findwhat"), make<Findwhat>()},
      {withPage(tile(6, "maze"), 4, "VALORES4"), make<TiltMaze>()},
      {tile(7, "whack"), make<Whack>()},
      {tile(8, "torbellino"), make<Torbellino>()},
      {tile(9, "critter"), make<Critter>()},
      {tile(10, "sopaletras"), make<Sopaletras>()},
      {resuming(tile(11, "drawline"), static_cast<int>(creaniveles().size())), make<Drawline>()},
      {resuming(tile(12, "bloques"), bloques_colores::nMAXpuzzles() - 1), make<Bloques>()},
      {resuming(tile(13, "oneline"), Oneline::kLevels), make<Oneline>()},
      {cycleOnly("simetria", 2), make<Simetria>()},
      {cycleOnly("siluetas", 3), make<Siluetas>()},
      {cycleOnly("sombras", 4), make<Sombras>()},
  };
}

}  // namespace

const std::vector<CatalogRow>& catalog() {
  // Built on the first call and kept, so the returned reference stays valid. `built` is set here
  // from the factory, so the flag cannot disagree with it.
  static const std::vector<CatalogRow> kRows = [] {
    std::vector<CatalogRow> r = rows();
    for (CatalogRow& row : r) row.info.built = static_cast<bool>(row.factory);
    return r;
  }();
  return kRows;
}

std::vector<GameInfo> catalogInfo() {
  std::vector<GameInfo> info;
  for (const CatalogRow& row : catalog()) info.push_back(row.info);
  return info;
}

}  // namespace pimka
