// What the scenario tests of the word search, blocks, dot-to-dot and harvest games share: a
// headless App on the built asset tree, a fresh data folder, the road from start-up through
// the menu's tile into a game, touches with a finger id, and the sounds, console lines and
// stored profile to look at.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app.hpp"
#include "app/app_fixture.hpp"
#include "app/globals.hpp"
#include "app/scene_registry.hpp"
#include "app/temp_dir.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/group.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "menu/menu_scene.hpp"

namespace pimka::testing {

class GameRoad : public ::testing::Test {
 protected:
  App& start(int width = 1280, int height = 720, uint64_t seed = 5,
             const std::string& locale = "en_US", const std::string& assetDir = "") {
    AppOptions o;
    o.headless = true;
    o.dataDir = data_.path();
    o.assetDir = assetDir.empty() ? std::string(PIMKA_TEST_ASSET_DIR) : assetDir;
    o.seed = seed;
    o.date = "2024-05-17";
    o.locale = locale;
    o.width = width;
    o.height = height;
    o.echoConsole = false;
    app_.reset();
    app_ = std::make_unique<App>(std::move(o), sceneTable());
    return *app_;
  }

  App& app() { return *app_; }
  pk::Engine& engine() { return app_->engine(); }
  Globals& g() { return app_->globals(); }
  double now() { return engine().clock().now(); }
  void advance(double ms) { engine().advance(ms); }
  std::string scene() { return engine().scenes().currentSceneName(); }
  std::string overlay() { return engine().scenes().overlayName(); }
  MenuScene* menu() { return dynamic_cast<MenuScene*>(engine().scenes().find("intro")); }
  template <class T>
  T* game(const std::string& name) {
    return dynamic_cast<T*>(engine().scenes().find(name));
  }

  // Runs frames until `done` holds (true) or `maxMs` have passed (false).
  bool runUntil(const std::function<bool()>& done, double maxMs) {
    const double until = now() + maxMs;
    while (!done()) {
      if (now() >= until) return false;
      engine().step();
    }
    return true;
  }

  // From start-up to the menu; `beforeTap` may change the records in memory (the stored
  // level of a game) before the child taps tile `tile`; returns once `scene` is on screen
  // and its entrance has run for `settleMs`.
  void openFromTile(int tile, const std::string& sceneName, double settleMs = 2500,
                    const std::function<void()>& beforeTap = {}) {
    ASSERT_TRUE(runUntil([&] { return menu() && menu()->showings() > 0; }, 20000));
    advance(3000);  // the tiles have grown in
    if (beforeTap) beforeTap();
    tapOn(*menu()->mainTiles().at(static_cast<size_t>(tile - 1)).group);
    ASSERT_TRUE(runUntil([&] { return scene() == sceneName; }, 3000));
    advance(settleMs);
  }

  void touch(pk::TouchPhase phase, float x, float y, int id = 0) {
    engine().input().pushTouch(phase, x, y, id);
    engine().step();
  }
  void tap(float x, float y, int id = 0) {
    touch(pk::TouchPhase::Began, x, y, id);
    touch(pk::TouchPhase::Ended, x, y, id);
  }
  pk::Vec2 centreOf(const pk::DisplayObject& obj) { return obj.localToContent({0, 0}); }
  void tapOn(const pk::DisplayObject& obj) {
    const pk::Vec2 c = centreOf(obj);
    tap(c.x, c.y);
  }
  // A finger put down at `from`, slid to `to` in `steps` moves, left there (not lifted).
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

  int plays(const std::string& path) const { return playsOf(*app_, path); }
  int lines(const std::string& line) { return countLine(engine().console(), line); }
  bool printed(const std::string& line) { return hasLine(engine().console(), line); }
  // The console lines that start with `prefix`.
  int linesStartingWith(const std::string& prefix) {
    int n = 0;
    for (const std::string& l : engine().console().all()) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // The profile as written to disk (not the copy in memory).
  nlohmann::json stored() { return storedProfileIn(data_); }
  int storedLevel(int game) {
    const nlohmann::json s = stored();
    return s.contains("LEVELS") ? s["LEVELS"][static_cast<size_t>(game - 1)].get<int>() : -99;
  }
  int storedBalance() { return stored().value("numMonedas", -1); }
  void setLevelInMemory(int game, int value) {
    g().TablaSettings["LEVELS"][static_cast<size_t>(game - 1)] = value;
  }

  TempDir data_;
  std::unique_ptr<App> app_;
};

}  // namespace pimka::testing
