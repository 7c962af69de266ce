// What the shape games' scenario tests add to the scenario base: the four scenes by name, the
// road into the cycle through menu tile 3 (or straight into a game at a given nivel), a
// finger that drags a piece to a point, and whole turns played as a child plays them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/globals.hpp"
#include "engine/display/group.hpp"
#include "games/shape_holes/shape_holes.hpp"
#include "games/silhouettes/silhouettes.hpp"
#include "games/symmetry/symmetry.hpp"
#include "games/shadows/shadows.hpp"
#include "menu/menu_scene.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {

class ShapeTest : public Scenario {
 protected:
  using Scenario::drag;
  using Scenario::enter;
  using Scenario::start;

  App& start(int width, int height, uint64_t seed = 11) {
    return start(options({"screen", width, height}, seed));
  }
  App& start() { return start(1280, 720); }

  std::string overlay() { return overlayName(); }
  MenuScene* menu() { return sceneAs<MenuScene>("intro"); }
  template <class T>
  T& game(const char* name) {
    auto* s = dynamic_cast<T*>(engine().scenes().find(name));
    EXPECT_NE(s, nullptr) << name << " was never entered";
    return *s;
  }
  ShapeHoles& huecos() { return game<ShapeHoles>("huecos"); }
  Symmetry& simetria() { return game<Symmetry>("simetria"); }
  Silhouettes& siluetas() { return game<Silhouettes>("siluetas"); }
  Shadows& sombras() { return game<Shadows>("sombras"); }

  void waitForMenu() {
    ASSERT_TRUE(runUntil([&] { return menu() && menu()->showings() > 0; }, 20000));
    advance(3000);  // the tiles have grown in
  }
  // Menu tile 3, as a child taps it; returns once the first piece of shape holes is shown.
  void openShapeHolesFromMenu() {
    if (!menu() || menu()->showings() == 0) waitForMenu();
    const pk::Vec2 c = menu()->mainTiles().at(2).group->localToContent({0, 0});
    tap(c.x, c.y);
    ASSERT_TRUE(runUntil([&] { return scene() == "huecos" && huecos().piece().group; }, 8000));
  }
  // Straight into a scene of the cycle at `nivel`, as the cycle's hand-over does.
  void enter(const char* name, int nivel) {
    waitForMenu();
    g().nivel = nivel;
    engine().scenes().gotoScene(name, pk::SceneEffect::Fade, 500);
    ASSERT_TRUE(runUntil([&] { return scene() == name; }, 3000));
  }

  // Puts a finger on (x0, y0), moves it in `steps` frames to (x1, y1) and, if `release`,
  // lifts it there.
  void drag(pk::Vec2 from, pk::Vec2 to, bool release = true, int steps = 12, int id = 0) {
    engine().input().pushTouch(pk::TouchPhase::Began, from.x, from.y, id);
    engine().step();
    for (int s = 1; s <= steps; ++s) {
      const float t = static_cast<float>(s) / steps;
      engine().input().pushTouch(pk::TouchPhase::Moved, from.x + (to.x - from.x) * t,
                                 from.y + (to.y - from.y) * t, id);
      engine().step();
    }
    if (release) {
      engine().input().pushTouch(pk::TouchPhase::Ended, to.x, to.y, id);
      engine().step();
    }
  }
  static pk::Vec2 at(const pk::DisplayObject& obj) { return obj.localToContent({0, 0}); }
  static double distance(pk::Vec2 a, pk::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

  // Drags the presented piece of a holes-like game onto its own target and waits for the next.
  template <class Game>
  void waitForFirstPiece(Game& game) {
    ASSERT_TRUE(
        runUntil([&] { return game.presented() == 1 && game.drag()->pieceCount() == 1; }, 12000));
  }
  template <class Game>
  void placeEveryPiece(Game& game) {
    waitForFirstPiece(game);  // the grid of the earlier visit is gone
    const int n = game.grid().cells();
    for (int k = 1; k <= n; ++k) {
      ASSERT_TRUE(
          runUntil([&] { return game.presented() == k && game.drag()->pieceCount() == k; }, 12000))
          << "piece " << k << " never came";
      advance(900);  // grown in
      const int t = game.piece().idn;
      drag(at(*game.piece().group), game.targetPosition(t));
      ASSERT_TRUE(game.drag()->isPlaced(t)) << "piece " << k << " did not snap";
    }
  }
  // Drags shadows' piece onto its true shadow once it can be grabbed.
  void placeShadow(Shadows& s) {
    ASSERT_TRUE(runUntil(
        [&] { return s.drag() && s.drag()->pieceCount() == 1 && s.drag()->placedCount() == 0; },
        8000));
    drag(at(*s.piece().group), s.cellPosition(s.trueCell()));
    ASSERT_TRUE(s.drag()->isPlaced(s.trueCell()))
        << "piece at " << at(*s.piece().group).x << "," << at(*s.piece().group).y << " cell "
        << s.cellPosition(s.trueCell()).x << "," << s.cellPosition(s.trueCell()).y;
  }

  int balance() { return storedBalance(); }
};

}  // namespace pimka::testing
