// Every game's first screen and the coming-soon screen on the screen shapes, as a child meets
// them from the menu: the home button every game shows, and the counters a game keeps in a
// corner, lie whole inside the visible area (a button or badge cut by the screen's edge looks
// broken and is harder to hit).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/game_catalog.hpp"
#include "app/globals.hpp"
#include "frame/game_scene.hpp"
#include "menu/coming_soon.hpp"
#include "support/scenario.hpp"
#include "support/screen_edges.hpp"

namespace pimka::testing {
namespace {

constexpr Screen kTwentyOneByNinePhone{"21:9 phone", 2520, 1080};

// What each screen shows in a corner and must show whole, beside the home button.
const std::map<std::string, std::vector<std::string>> kCornerPieces = {
    {"diferencias", {"badge"}},  // the differences still to find
};

class GameShapes : public Scenario, public ::testing::WithParamInterface<Screen> {
 protected:
  // From start-up to the menu, then into `scene` as the menu's launch step goes there; true
  // once its entrance is over.
  bool enterFromMenu(const std::string& scene, int tile) {
    Globals& gl = g();
    gl.nJuego = tile;
    gl.nEscena = 1;
    gl.nivel = 1;
    engine().scenes().gotoScene(scene, pk::SceneEffect::Fade, 500);
    if (!runUntil([&] { return this->scene() == scene && settled(); }, 3000)) return false;
    advance(2500);  // entrance animations (buttons growing in, pieces flying in) are over
    return this->scene() == scene;
  }

  void expectWhole(const std::string& scene) {
    std::vector<std::string> names = {"home"};
    if (auto it = kCornerPieces.find(scene); it != kCornerPieces.end()) {
      names.insert(names.end(), it->second.begin(), it->second.end());
    }
    for (const std::string& name : names) {
      auto obj = named(name);
      ASSERT_NE(obj, nullptr) << scene << " shows nothing named " << name;
      EXPECT_TRUE(wholeOnScreen(*obj, g())) << scene << " on " << GetParam().name;
    }
  }
};

TEST_P(GameShapes, EveryGamesHomeButtonAndCornerCountersAreWhole) {
  start(GetParam());
  untilShown("intro");
  int games = 0;
  for (const GameInfo& game : app().games().rows()) {
    SCOPED_TRACE(game.scene);
    ASSERT_TRUE(enterFromMenu(game.scene, game.tile)) << game.scene << " never settled";
    ASSERT_NE(dynamic_cast<GameScene*>(engine().scenes().currentScene()), nullptr);
    expectWhole(game.scene);
    ++games;
  }
  EXPECT_EQ(games, 16) << "the thirteen tiles and the three games of the shape cycle";
}

TEST_P(GameShapes, TheComingSoonScreensHomeButtonIsWhole) {
  SceneTable table = sceneTable();
  for (GameInfo& game : table.games) {
    if (game.scene == "whack") game.built = false;
  }
  start(options(GetParam()), std::move(table));
  untilShown("intro");
  ASSERT_TRUE(enterFromMenu("whack", 7));
  ASSERT_NE(dynamic_cast<ComingSoon*>(engine().scenes().currentScene()), nullptr);
  expectWhole("whack");
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameShapes,
                         ::testing::Values(kFourByThree, kSixteenByNine, kTwentyOneByNine,
                                           kTwentyOneByNinePhone),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pimka::testing
