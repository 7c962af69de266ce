// The fourteenth game of a test's own catalog, from the menu's second page of tiles: the
// arrow there and back, the tile with the row's icon, the game played to its celebration and
// the menu again after it, on that same page; the hint for a child who waits and the home
// button's road.
#include "sample_game.hpp"

#include <gtest/gtest.h>

#include "app/children/progress.hpp"
#include "app/records.hpp"
#include "app/scene_registry.hpp"
#include "app/wallet.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "frame/celebration.hpp"
#include "menu/menu_scene.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {
namespace {

GameInfo sampleInfo() {
  GameInfo info;
  info.tile = 14;
  info.scene = SampleGame::kScene;
  info.icon = "menus/ico7.png";
  return info;
}

class SampleGameTest : public Scenario {
 protected:
  void SetUp() override {
    start(options(), sceneTable({{sampleInfo(), make<SampleGame>()}}));
    untilShown("intro");
    advance(3000);
  }
  MenuScene& menu() { return *sceneAs<MenuScene>("intro"); }
  const MenuScene::Tile& tile(int n) { return menu().mainTiles().at(static_cast<size_t>(n - 1)); }

  // The tile of the sample game, on the menu's second page, tapped.
  void openFromTheSecondPage() {
    ASSERT_NE(menu().nextTilesButton(), nullptr);
    tapOn(*menu().nextTilesButton());
    advance(2500);
    ASSERT_EQ(menu().tilePage(), 2);
    tapOn(*tile(14).group);
    untilShown(SampleGame::kScene);
  }
  SampleGame& game() { return *sceneAs<SampleGame>(SampleGame::kScene); }
};

TEST_F(SampleGameTest, TheFourteenthRowIsATileOnASecondPageReachedByTheArrows) {
  MenuScene& m = menu();
  ASSERT_EQ(app().games().tileCount(), 14);
  ASSERT_EQ(m.mainTiles().size(), 14u);
  EXPECT_EQ(m.tilePages(), 2);
  EXPECT_EQ(m.tilePage(), 1);
  // The tile shows the row's icon over the tile window.
  const auto& pictures = tile(14).group->children();
  ASSERT_EQ(pictures.size(), 2u);
  ASSERT_NE(pictures[1]->imagePath(), nullptr);
  EXPECT_EQ(*pictures[1]->imagePath(), "menus/ico7.png");
  // Page 1: the thirteen, the arrow on; page 2: the fourteenth, the arrow back.
  const auto shown = [&](int n) { return tile(n).group->isShown(); };
  for (int n = 1; n <= 13; ++n) EXPECT_TRUE(shown(n)) << n;
  EXPECT_FALSE(shown(14));
  ASSERT_NE(m.nextTilesButton(), nullptr);
  ASSERT_NE(m.previousTilesButton(), nullptr);
  EXPECT_TRUE(m.nextTilesButton()->isShown());
  EXPECT_FALSE(m.previousTilesButton()->isShown());
  EXPECT_EQ(m.nextTilesButton()->name, "tilesNext");
  EXPECT_EQ(m.previousTilesButton()->name, "tilesBack");

  tapNamed("tilesNext");
  advance(2500);
  EXPECT_EQ(m.tilePage(), 2);
  for (int n = 1; n <= 13; ++n) EXPECT_FALSE(shown(n)) << n;
  EXPECT_TRUE(shown(14));
  EXPECT_EQ(tile(14).group->xScale, menu::kMainTileScale);  // grown in whole
  EXPECT_EQ(tile(14).group->alpha, 1);
  EXPECT_FALSE(m.nextTilesButton()->isShown());
  EXPECT_TRUE(m.previousTilesButton()->isShown());
  // The second page is laid out as the first: tile 14 where tile 1 stands.
  EXPECT_EQ(tile(14).group->x, tile(1).group->x);
  EXPECT_EQ(tile(14).group->y, tile(1).group->y);

  tapNamed("tilesBack");
  advance(2500);
  EXPECT_EQ(m.tilePage(), 1);
  for (int n = 1; n <= 13; ++n) EXPECT_TRUE(shown(n)) << n;
  EXPECT_FALSE(shown(14));
  // The level pages still open from the first page's tiles, and back leads to that page.
  tapOn(*tile(1).group);
  advance(3000);
  EXPECT_EQ(m.openPage(), 1);
  EXPECT_FALSE(m.nextTilesButton()->isShown());
  tapOn(*m.backButton());
  advance(2500);
  EXPECT_EQ(m.openPage(), 0);
  EXPECT_TRUE(m.nextTilesButton()->isShown());
}

TEST_F(SampleGameTest, PlayedToItsCelebrationAndBackToTheMenuOnItsPage) {
  const int before = app().wallet().balance();
  openFromTheSecondPage();
  EXPECT_EQ(g().nJuego, 14);
  ASSERT_NE(game().button(), nullptr);
  tapOn(*game().button());
  const double celebrated = untilOverlay("celebration");
  // The celebration pays the hearts and closes itself; the game's timer then goes home.
  ASSERT_TRUE(runUntil([&] { return overlayName().empty(); }, Celebration::kShowMs + 1000));
  EXPECT_GE(now() - celebrated, Celebration::kShowMs - 100);
  EXPECT_EQ(scene(), SampleGame::kScene);
  untilShown("intro", SampleGame::kMenuAfterMs);
  EXPECT_EQ(app().wallet().balance(), before + SampleGame::kHearts);
  // The grown-ups' corner counts them for the fourteenth game like any other.
  const std::vector<int> earned =
      Progress::heartsByTile(engine().store(), app().records().category(), 14);
  ASSERT_EQ(earned.size(), 14u);
  EXPECT_EQ(earned[13], SampleGame::kHearts);
  advance(3000);
  // Back where the child left: the second page of tiles, the arrow back to the first.
  EXPECT_EQ(menu().tilePage(), 2);
  EXPECT_TRUE(tile(14).group->isShown());
  EXPECT_FALSE(tile(1).group->isShown());
  EXPECT_TRUE(menu().previousTilesButton()->isShown());
}

TEST_F(SampleGameTest, AChildWhoWaitsIsShownTheButtonAndHomeGoesBackWithoutHearts) {
  const int before = app().wallet().balance();
  openFromTheSecondPage();
  EXPECT_EQ(named("hintGlow"), nullptr);
  advance(SampleGame::kHintAfterMs + 100);
  EXPECT_NE(named("hintGlow"), nullptr) << "no hint after " << SampleGame::kHintAfterMs << " ms";
  tapNamed("home");
  untilShown("intro", 3000);
  EXPECT_EQ(app().wallet().balance(), before);
  EXPECT_EQ(menu().tilePage(), 2);
}

}  // namespace
}  // namespace pimka::testing
