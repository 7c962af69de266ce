// What the scenario tests of the sticker puzzle and the hidden-object search share: a headless
// App on the built asset tree (real pictures, every sound recorded), a fresh data folder, the
// road from start-up through a menu tile and its level page into a level, touches and drags,
// sound counts and the profile as stored on disk. `Game` is the scene class under test.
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
#include "engine/core/engine.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/group.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "menu/menu_scene.hpp"

namespace pimka::testing {

template <class Game>
class GameScenario : public ::testing::Test {
 protected:
  App& start(int width = 1280, int height = 720, uint64_t seed = 5) {
    AppOptions o;
    o.headless = true;
    o.dataDir = data_.path();
    o.assetDir = PIMKA_TEST_ASSET_DIR;
    o.seed = seed;
    o.date = "2024-05-17";
    o.locale = "en_US";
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
  Game& game(const char* name) {
    auto* s = dynamic_cast<Game*>(engine().scenes().find(name));
    EXPECT_NE(s, nullptr) << "the game was never entered";
    return *s;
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

  void touch(pk::TouchPhase phase, float x, float y, int id = 0) {
    engine().input().pushTouch(phase, x, y, id);
    engine().step();
  }
  void tap(float x, float y, int id = 0) {
    touch(pk::TouchPhase::Began, x, y, id);
    touch(pk::TouchPhase::Ended, x, y, id);
  }
  void tap(pk::Vec2 p) { tap(p.x, p.y); }
  // A finger from `a` to `b` in `steps` moves, one frame each; lifted at `b` when `lift`.
  void drag(pk::Vec2 a, pk::Vec2 b, int steps = 12, bool lift = true, int id = 0) {
    touch(pk::TouchPhase::Began, a.x, a.y, id);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      touch(pk::TouchPhase::Moved, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, id);
    }
    if (lift) touch(pk::TouchPhase::Ended, b.x, b.y, id);
  }
  pk::Vec2 centreOf(const pk::DisplayObject& obj) { return obj.localToContent({0, 0}); }
  void tapOn(const pk::DisplayObject& obj) { tap(centreOf(obj)); }

  // From start-up to the menu, then main tile `tile` (1..13) and level tile `level` of its
  // page, as a child does; returns once `ready` holds in the game.
  Game& openFromMenu(const char* name, int tile, int page, int level,
                     const std::function<bool(Game&)>& ready) {
    EXPECT_TRUE(runUntil([&] { return menu() && menu()->showings() > 0; }, 20000));
    advance(3000);  // the tiles have grown in
    tapOn(*menu()->mainTiles().at(static_cast<size_t>(tile - 1)).group);
    advance(1500);  // the spring, then the page comes in
    EXPECT_EQ(menu()->openPage(), page);
    tapOn(*menu()->pageTiles(page).at(static_cast<size_t>(level - 1)).group);
    EXPECT_TRUE(runUntil([&] { return scene() == name && ready(game(name)); }, 4000));
    return game(name);
  }
  // Straight into a level, as the menu's launch step does.
  Game& openLevel(const char* name, int tile, int level, const std::function<bool(Game&)>& ready) {
    EXPECT_TRUE(runUntil([&] { return menu() && menu()->showings() > 0; }, 20000));
    g().nEscena = level;
    g().nJuego = tile;
    g().nivel = 1;
    engine().scenes().gotoScene(name, pk::SceneEffect::Fade, 500);
    EXPECT_TRUE(runUntil([&] { return scene() == name && ready(game(name)); }, 4000));
    return game(name);
  }

  int plays(const std::string& path) const { return playsOf(*app_, path); }
  // Plays of `path` at virtual time `since` or later.
  int playsSince(const std::string& path, double since) const {
    int n = 0;
    for (const pk::AudioEvent& e : app_->engine().audio().allEvents())
      n += e.kind == pk::AudioEvent::Kind::Play && e.path == path && e.t >= since;
    return n;
  }
  // The profile as written to disk (not the copy in memory).
  nlohmann::json stored() { return storedProfileIn(data_); }

  TempDir data_;
  std::unique_ptr<App> app_;
};

}  // namespace pimka::testing
