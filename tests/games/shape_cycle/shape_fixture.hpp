// What the shape games' scenario tests add to the scenario base: the four scenes by name, the
// cycle opened by menu tile 3 (or a game entered straight at a given nivel), and whole turns
// played as a child plays them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/globals.hpp"
#include "engine/display/group.hpp"
#include "games/shadows/shadows.hpp"
#include "games/shape_holes/shape_holes.hpp"
#include "games/silhouettes/silhouettes.hpp"
#include "games/symmetry/symmetry.hpp"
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
  template <class T>
  T& game(const char* name) {
    return need(sceneAs<T>(name), name);
  }
  ShapeHoles& huecos() { return game<ShapeHoles>("huecos"); }
  Symmetry& simetria() { return game<Symmetry>("simetria"); }
  Silhouettes& siluetas() { return game<Silhouettes>("siluetas"); }
  Shadows& sombras() { return game<Shadows>("sombras"); }

  void waitForMenu() {
    untilMenu();
    advance(3000);  // the tiles have grown in
  }
  // Menu tile 3, as a child taps it; returns once the first piece of shape holes is shown.
  void openShapeHolesFromMenu() {
    if (!menu() || menu()->showings() == 0) waitForMenu();
    tapAt(*menu()->mainTiles().at(2).group);
    waitFor([&] { return scene() == "huecos" && huecos().piece().group; }, 8000,
            "the first piece of shape holes");
  }
  // Straight into a scene of the cycle at `nivel`, as the cycle's hand-over does.
  void enter(const char* name, int nivel) {
    waitForMenu();
    openStraight(name, [&](Globals& gl) { gl.nivel = nivel; });
  }

  static pk::Vec2 at(const pk::DisplayObject& obj) { return originOf(obj); }
  static double distance(pk::Vec2 a, pk::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

  // Drags the presented piece of a holes-like game onto its own target and waits for the next.
  template <class Game>
  void waitForFirstPiece(Game& game) {
    waitFor([&] { return game.presented() == 1 && game.drag()->pieceCount() == 1; }, 12000,
            "the first piece");
  }
  template <class Game>
  void placeEveryPiece(Game& game) {
    waitForFirstPiece(game);  // the grid of the earlier visit is gone
    const int n = game.grid().cells();
    for (int k = 1; k <= n; ++k) {
      waitFor([&] { return game.presented() == k && game.drag()->pieceCount() == k; }, 12000,
              "piece " + std::to_string(k));
      advance(900);  // grown in
      const int t = game.piece().idn;
      dragSteps(at(*game.piece().group), game.targetPosition(t));
      ASSERT_TRUE(game.drag()->isPlaced(t)) << "piece " << k << " did not snap";
    }
  }
  // Drags shadows' piece onto its true shadow once it can be grabbed.
  void placeShadow(Shadows& s) {
    waitFor([&] { return s.drag() && s.drag()->pieceCount() == 1 && s.drag()->placedCount() == 0; },
            8000, "the shadow's piece to grab");
    dragSteps(at(*s.piece().group), s.cellPosition(s.trueCell()));
    ASSERT_TRUE(s.drag()->isPlaced(s.trueCell()))
        << "piece at " << at(*s.piece().group).x << "," << at(*s.piece().group).y << " cell "
        << s.cellPosition(s.trueCell()).x << "," << s.cellPosition(s.trueCell()).y;
  }

  int balance() { return storedBalance(); }
};

}  // namespace pimka::testing
