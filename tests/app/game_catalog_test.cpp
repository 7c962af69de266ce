// The catalog of games: the checks on a table, the look-ups the menu and the frame make, the
// shape cycle, and the real table the game ships with.
#include "app/game_catalog.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "games/catalog.hpp"

namespace pimka {
namespace {

// Hand-made tables from row() go to the GameCatalog constructor, which either throws
// std::invalid_argument or gives a catalog ready for look-ups; the last test makes the same kind
// of look-ups on catalogInfo(). row() derives the fields that follow from others, so a case spells
// out just what it is about: tile 3 gives the icon "menus/ico3.png", tile 0 none, and a non-zero
// page gives 20 levels. The tests share no state, so their order does not matter.
GameInfo row(const char* scene, int tile, int page = 0, const char* list = "", int cycle = 0) {
  GameInfo g;
  g.scene = scene;
  g.tile = tile;
  g.icon = tile ? "menus/ico" + std::to_string(tile) + ".png" : "";
  g.levelPage = page;
  g.levelList = list;
  g.levelCount = page ? 20 : 0;
  g.cycleOrder = cycle;
  return g;
}

TEST(GameCatalog, BadTablesAreRefusedNamingTheRow) {
  struct Case {
    const char* what;
    std::vector<GameInfo> rows;
  };
  // A tile, page or cycle of 0 means the row has none. The cycle gap needs two rows, orders 1 and
  // 3 with 2 absent.
  const std::vector<Case> cases = {
      {"a scene twice", {row("a", 1), row("a", 2)}},
      {"a tile twice", {row("a", 1), row("b", 1)}},
      {"a gap in the tiles", {row("a", 1), row("b", 3)}},
      {"no tile 1", {row("a", 2)}},
      {"a negative tile", {row("a", -1)}},
      {"a page twice", {row("a", 1, 1, "VALORES1"), row("b", 2, 1, "VALORES2")}},
      {"a page without VALORES", {row("a", 1, 1, "LEVELS")}},
      {"LEVELS without a tile", {row("a", 0, 0, "LEVELS", 1)}},
      {"a gap in the cycle", {row("a", 1, 0, "", 1), row("b", 0, 0, "", 3)}},
      {"no scene name", {row("", 1)}},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(GameCatalog{c.rows}, std::invalid_argument) << c.what;
  }
}

TEST(GameCatalog, TakesAsManyTilesAsItHasRows) {
  // The menu lays out tileCount() tiles, thirteen a page: a fourteenth row is a second page.
  std::vector<GameInfo> rows;
  for (int n = 1; n <= 14; ++n) rows.push_back(row(("game" + std::to_string(n)).c_str(), n));
  // A row without a tile is accepted because it has a place in the cycle, and it leaves the count
  // alone: 15 rows, 14 tiles.
  rows.push_back(row("cycleOnly", 0, 0, "", 1));
  const GameCatalog games(rows);
  EXPECT_EQ(games.tileCount(), 14);
  EXPECT_EQ(games.byTile(14)->scene, "game14");
  EXPECT_EQ(GameCatalog{}.tileCount(), 0);
}

TEST(GameCatalog, LooksUpByTileSceneAndPageAndGoesRoundTheCycle) {
  // The rows are out of tile order on purpose, so a look-up by position in the table would fail.
  const GameCatalog games({row("holes", 2, 0, "", 1), row("spot", 1, 2, "VALORES2"),
                           row("halves", 0, 0, "", 2), row("shadows", 0, 0, "", 3)});
  ASSERT_NE(games.byTile(1), nullptr);
  EXPECT_EQ(games.byTile(1)->scene, "spot");
  EXPECT_EQ(games.byPage(2)->scene, "spot");
  EXPECT_EQ(games.byScene("halves")->cycleOrder, 2);
  // Two rows here carry tile 0, yet asking for it must find neither.
  EXPECT_EQ(games.byTile(0), nullptr);
  EXPECT_EQ(games.byTile(7), nullptr);
  EXPECT_EQ(games.byPage(1), nullptr);
  EXPECT_EQ(games.nextInCycle("holes"), "halves");
  EXPECT_EQ(games.nextInCycle("halves"), "shadows");
  // The last in the cycle leads back to the first, order 3 to order 1.
  EXPECT_EQ(games.nextInCycle("shadows"), "holes");
  // Outside the cycle the answer is an empty name.
  EXPECT_EQ(games.nextInCycle("spot"), "");
  // Rows with tiles come first, in tile order, then those without.
  EXPECT_EQ(games.sceneNames(), (std::vector<std::string>{"spot", "holes", "halves", "shadows"}));
}

TEST(GameCatalog, TheShippedTableHasThirteenTilesFourPagesAndTheShapeCycle) {
  const GameCatalog games(catalogInfo());
  std::set<int> tiles;
  for (const GameInfo& g : games.rows()) {
    if (g.tile) tiles.insert(g.tile);
  }
  EXPECT_EQ(tiles.size(), 13u);
  EXPECT_EQ(games.tileCount(), 13);
  const std::vector<std::pair<int, std::string>> pages = {
      {1, "VALORES1"}, {2, "VALORES2"}, {3, "VALORES3"}, {4, "VALORES4"}};
  for (const auto& [page, list] : pages) {
    // ASSERT ends the test here, since the next line dereferences the pointer.
    ASSERT_NE(games.byPage(page), nullptr) << page;
    EXPECT_EQ(games.byPage(page)->levelList, list);
  }
  EXPECT_EQ(games.byTile(3)->scene, "huecos");
  EXPECT_EQ(games.nextInCycle("huecos"), "simetria");
  EXPECT_EQ(games.nextInCycle("simetria"), "siluetas");
  EXPECT_EQ(games.nextInCycle("siluetas"), "sombras");
  EXPECT_EQ(games.nextInCycle("sombras"), "huecos");
  for (int resumes : {11, 12, 13}) EXPECT_EQ(games.byTile(resumes)->levelList, "LEVELS");
  // The flag and the factory must agree both ways.
  for (const CatalogRow& r : catalog()) EXPECT_EQ(r.info.built, static_cast<bool>(r.factory));
}

}  // namespace
}  // namespace pimka
