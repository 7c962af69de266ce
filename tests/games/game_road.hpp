// What the scenario tests of the word search, blocks, dot-to-dot and harvest games add to the
// scenario base: a start on any screen size, seed, locale or asset folder, the road from
// start-up through the menu's tile into a game, slides of a finger held down, console lines by
// their start, and the LEVELS entry of a game in memory and on disk.
#pragma once

#include <functional>
#include <string>

#include "support/scenario.hpp"
#include "engine/display/group.hpp"
#include "menu/menu_scene.hpp"

namespace pimka::testing {

class GameRoad : public Scenario {
 protected:
  using Scenario::drag;
  using Scenario::start;

  App& start(int width, int height, uint64_t seed = 5, const std::string& locale = "en_US",
             const std::string& assetDir = "") {
    AppOptions o = options(Screen{"any", width, height}, seed);
    o.locale = locale;
    if (!assetDir.empty()) o.assetDir = assetDir;
    return start(std::move(o));
  }

  std::string overlay() { return overlayName(); }
  MenuScene* menu() { return sceneAs<MenuScene>("intro"); }
  template <class T>
  T* game(const std::string& name) {
    return sceneAs<T>(name);
  }

  // From start-up to the menu; `beforeTap` may change the records in memory (the stored
  // level of a game) before the child taps tile `tile`; returns once `sceneName` is on screen
  // and `settleMs` more have run.
  void openFromTile(int tile, const std::string& sceneName, double settleMs = 2500,
                    const std::function<void()>& beforeTap = {}) {
    untilShown("intro");
    advance(3000);  // the tiles have grown in
    if (beforeTap) beforeTap();
    tapOn(*menu()->mainTiles().at(static_cast<size_t>(tile - 1)).group);
    ASSERT_TRUE(runUntil([&] { return scene() == sceneName; }, 3000));
    advance(settleMs);
  }

  // A finger put down at `from` (unless it is already down), slid to `to` in `steps` moves,
  // held there.
  void slide(pk::Vec2 from, pk::Vec2 to, int steps = 6, int id = 0, bool press = true) {
    if (press) touch(pk::TouchPhase::Began, from.x, from.y, id);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      touch(pk::TouchPhase::Moved, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
            id);
    }
  }
  // The same, then lifted at `to`.
  void drag(pk::Vec2 from, pk::Vec2 to, int steps = 6, int id = 0) {
    slide(from, to, steps, id);
    touch(pk::TouchPhase::Ended, to.x, to.y, id);
  }

  bool printed(const std::string& line) { return lines(line) > 0; }
  int linesStartingWith(const std::string& prefix) {
    int n = 0;
    for (const std::string& l : engine().console().all()) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  nlohmann::json stored() { return storedProfile(); }
  // LEVELS[game] as stored on disk (-99 before any profile is stored).
  int storedLevel(int game) {
    const nlohmann::json s = storedProfile();
    return s.contains("LEVELS") ? s["LEVELS"][static_cast<size_t>(game - 1)].get<int>() : -99;
  }
  void setLevelInMemory(int game, int value) {
    g().TablaSettings["LEVELS"][static_cast<size_t>(game - 1)] = value;
  }
};

}  // namespace pimka::testing
