// What the app knows of every game: its menu tile, scene, icon, level page and the record list
// its finished levels are kept in, its level count and its place in the shape cycle. The rows
// come from the composition root (games/catalog.cpp); the menu, the coming-soon screens and
// the frame read them here, so no game or screen spells another's names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pimka {

struct GameInfo {
  int tile = 0;           // menu tile 1..n (it is also nJuego); 0: reached only by the cycle
  std::string scene;      // the scene name, e.g. "diferencias"
  std::string icon;       // the tile picture, e.g. "menus/ico2.png"
  int levelPage = 0;      // 1..4: the menu page of level tiles it opens from; 0: none
  std::string levelList;  // "VALORES1".."VALORES4" (level k := -1), "LEVELS" (entry tile :=
                          // the last level won) or "" (nothing is kept)
  int levelCount = 0;     // levels a page shows or the game cycles through; 0: open-ended
  int cycleOrder = 0;     // 1..n: its place in the shape cycle; 0: not in it
  bool built = false;     // false: the menu shows its coming-soon screen
};

class GameCatalog {
 public:
  GameCatalog() = default;
  // Checks the rows: scene names and tiles unique, the tiles 1..n without gaps (n rows with a
  // tile), one game per level page, a level page with a VALORES list, cycle orders 1..n
  // without gaps. A bad table is a programming error (std::invalid_argument naming the row).
  explicit GameCatalog(std::vector<GameInfo> rows);

  const std::vector<GameInfo>& rows() const { return rows_; }
  // The menu's tiles: the rows with a tile (they are numbered 1..tileCount()).
  int tileCount() const { return tileCount_; }
  // Null when there is no such game.
  const GameInfo* byScene(std::string_view scene) const;
  const GameInfo* byTile(int tile) const;
  const GameInfo* byPage(int page) const;
  // The scene the shape cycle goes on to after `scene` (the first again after the last);
  // "" when `scene` is not in the cycle.
  std::string nextInCycle(std::string_view scene) const;
  // Every game scene, tile order first, then the cycle-only scenes.
  std::vector<std::string> sceneNames() const;

 private:
  std::vector<GameInfo> rows_;
  int tileCount_ = 0;
};

}  // namespace pimka
