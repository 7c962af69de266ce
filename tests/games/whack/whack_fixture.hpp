// What the whack game's scenario tests add to the scenario base: the game entered straight,
// and helpers that wait for a mole or Pimka to come up and tap her where she is drawn (as a
// child aims at what she sees).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "app/scene_registry.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/sprite.hpp"
#include "engine/input/input.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/whack/whack.hpp"
#include "menu/menu_scene.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {

class WhackTest : public Scenario {
 protected:
  App& start(int width = 1280, int height = 720, uint64_t seed = 3) {
    return Scenario::start(options(Screen{"custom", width, height}, seed));
  }
  std::string overlay() { return overlayName(); }
  Whack& game() { return need(sceneAs<Whack>("whack"), "the whack game"); }

  void waitForMenu() { untilMenu(); }
  // Straight into the game, as the menu's launch step does; returns when round 1 is set up.
  Whack& openGame() {
    openStraight(
        "whack",
        [](Globals& gl) {
          gl.nJuego = 7;
          gl.nivel = 1;
        },
        [&] { return game().poppingUp(); });
    return game();
  }

  // A point where a touch goes to `sprite` first, nearest its middle; none when nothing of
  // it can be touched now.
  std::optional<pk::Vec2> touchPointOf(pk::Sprite& sprite) {
    const pk::Bounds b = sprite.contentBounds();
    const pk::Vec2 mid{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    std::optional<pk::Vec2> best;
    float bestD = 1e9f;
    for (float y = b.yMin + 2; y < b.yMax; y += 5) {
      for (float x = b.xMin + 2; x < b.xMax; x += 5) {
        const auto c = engine().input().dispatcher().candidatesAt({x, y});
        if (c.empty() || c.front() != &sprite) continue;
        const float d = std::hypot(x - mid.x, y - mid.y);
        if (d < bestD) {
          bestD = d;
          best = pk::Vec2{x, y};
        }
      }
    }
    return best;
  }

  // The hole whose mole (not hit yet) or Pimka is up and well out of the hole now, after waiting
  // for one for up to `maxMs`; 0 when none came.
  int waitForUp(bool mole, double maxMs = 20000) {
    int found = 0;
    runUntil(
        [&] {
          for (int i = 1; i <= Whack::kHoles; ++i) {
            pk::Sprite* s = mole ? game().mole(i) : game().pimka(i);
            if (s->visible && s->isPlaying() && s->frame() >= 7 && s->frame() <= 12 &&
                !(mole && game().tocado(s))) {
              found = i;
              return true;
            }
          }
          return false;
        },
        maxMs);
    return found;
  }

  // Waits for a mole and taps it; false when none came or it could not be touched.
  bool hitMole() {
    const int i = waitForUp(true);
    if (i == 0) return false;
    const auto p = touchPointOf(*game().mole(i));
    if (!p) return false;
    tap(*p);
    return true;
  }
  bool hitPimka() {
    const int i = waitForUp(false);
    if (i == 0) return false;
    const auto p = touchPointOf(*game().pimka(i));
    if (!p) return false;
    tap(*p);
    return true;
  }

  bool printed(const std::string& line) { return lines(line) > 0; }
  nlohmann::json stored() { return storedProfile(); }
};

}  // namespace pimka::testing
