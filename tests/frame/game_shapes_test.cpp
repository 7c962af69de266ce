// Every game's first screen and the coming-soon screen on the screen shapes, as a child meets
// them from the menu: the home button every game shows, and the counters a game keeps in a
// corner, lie whole inside the visible area (a button or badge cut by the screen's edge looks
// broken and is harder to hit); and nothing a child must touch, no part of a play field, lies
// under the home button, on the first level and on the levels whose fields are largest.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/game_catalog.hpp"
#include "app/globals.hpp"
#include "app/records.hpp"
#include "engine/display/group.hpp"
#include "frame/game_scene.hpp"
#include "menu/coming_soon.hpp"
#include "support/scenario.hpp"
#include "support/screen_edges.hpp"

namespace pimka::testing {
namespace {

// What each screen shows in a corner and must show whole, beside the home button.
const std::map<std::string, std::vector<std::string>> kCornerPieces = {
    {"diferencias", {"badge"}},  // the differences still to find
};

// Beside level 1, the levels whose fields reach furthest into the corner: the largest maze,
// the tallest harvest field, the last difference picture and sticker puzzle, the last round
// of the games that count rounds in nivel.
const std::map<std::string, std::vector<int>> kLargestLevels = {
    {"maze", {10, 20}},   {"oneline", {2, 185}}, {"diferencias", {20}}, {"sticks", {20}},
    {"findit", {20}},     {"findwhat", {5, 10}}, {"bloques", {5, 30}},  {"drawline", {2, 20}},
    {"whack", {3}},       {"torbellino", {3}},   {"huecos", {2, 3}},    {"siluetas", {2, 3}},
    {"simetria", {2, 3}}, {"sombras", {2, 3}},
};

bool overlaps(const pk::Bounds& a, const pk::Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// Every shown object under `root` that takes touches, and every drawn part of a play field
// (what a group named "field" holds: its pictures, shapes and texts one by one, since the
// group's own bounds are one box round parts that may leave the corner free), the home
// button's own subtree left out.
void collectTargets(const pk::DisplayObject& root, const pk::DisplayObject& home,
                    std::vector<const pk::DisplayObject*>& out, bool inField = false) {
  if (&root == &home || !root.visible || root.alpha <= 0) return;
  const auto* group = dynamic_cast<const pk::Group*>(&root);
  inField = inField || root.name == "field";
  if ((root.touchListener || (inField && !group)) && root.isShown()) out.push_back(&root);
  if (group) {
    for (const auto& child : group->children()) collectTargets(*child, home, out, inField);
  }
}

class GameShapes : public Scenario, public ::testing::WithParamInterface<Screen> {
 protected:
  // From start-up to the menu, then into `scene` as the menu's launch step goes there; true
  // once its entrance is over. `level` is the level a child chose on the game's page, the
  // round the game counts in nivel, or the level after the last one a resuming game won.
  bool enterFromMenu(const std::string& scene, int tile, int level = 1) {
    if (!launch(scene, tile, level)) return false;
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

TEST_P(GameShapes, NothingToTouchAndNoPlayFieldLiesUnderTheHomeButton) {
  start(GetParam());
  untilShown("intro");
  for (const auto& [info, level] : gameLevels(app().games().rows(), kLargestLevels)) {
    const GameInfo& game = *info;
    SCOPED_TRACE(game.scene + " level " + std::to_string(level));
    ASSERT_TRUE(enterFromMenu(game.scene, game.tile, level)) << game.scene << " never settled";
    advance(4000);  // a heap of figures has come to rest
    auto home = named("home");
    ASSERT_NE(home, nullptr);
    const pk::Bounds button = home->contentBounds();
    std::vector<const pk::DisplayObject*> targets;
    collectTargets(engine().scenes().currentScene()->view(), *home, targets);
    EXPECT_NE(engine().scenes().currentScene()->view().find("field"), nullptr)
        << game.scene << " names no part of its play field";
    for (const pk::DisplayObject* t : targets) {
      const pk::Bounds b = t->contentBounds();
      if (b.empty() || coversTheScreen(b, g())) continue;
      EXPECT_FALSE(overlaps(b, button))
          << game.scene << " " << level << ": " << label(*t) << " at " << describe(b)
          << " lies under the home button at " << describe(button) << " on " << GetParam().name;
    }
  }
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
                         sizeName);

}  // namespace
}  // namespace pimka::testing
