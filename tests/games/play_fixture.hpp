// What the scenario tests of the critter, memory and find-the-figure games share: a headless
// App on the built asset tree (real pictures and every sound recorded), a fresh data folder,
// the road from start-up through the menu's tile into a game, and helpers to run frames,
// tap, count sounds and read the profile as stored on disk.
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
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "menu/menu_scene.hpp"

namespace pimka::testing {

class PlayTest : public ::testing::Test {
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
  template <class T>
  T* sceneAs(const std::string& name) {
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

  void tap(float x, float y, int id = 0) {
    engine().input().pushTouch(pk::TouchPhase::Began, x, y, id);
    engine().step();
    engine().input().pushTouch(pk::TouchPhase::Ended, x, y, id);
    engine().step();
  }
  pk::Vec2 centreOf(const pk::DisplayObject& obj) { return obj.localToContent({0, 0}); }
  void tapOn(const pk::DisplayObject& obj) {
    const pk::Vec2 c = centreOf(obj);
    tap(c.x, c.y);
  }

  // From start-up to the menu, then main tile `tile` as a child taps it; returns once the
  // game's scene is on screen.
  void openFromMenu(int tile, const std::string& sceneName) {
    ASSERT_TRUE(runUntil([&] { return menu() && menu()->showings() > 0; }, 20000));
    advance(3000);  // the tiles have grown in
    tapOn(*menu()->mainTiles().at(static_cast<size_t>(tile - 1)).group);
    ASSERT_TRUE(runUntil([&] { return scene() == sceneName; }, 3000));
  }
  // Back to the menu by the game's home button.
  void goHome(const pk::DisplayObject& homeButton) {
    tapOn(homeButton);
    ASSERT_TRUE(runUntil([&] { return scene() == "intro" && menu()->showings() > 0; }, 3000));
  }

  int plays(const std::string& path) const { return playsOf(*app_, path); }
  int playsSince(const std::string& path, double t) const {
    int n = 0;
    for (const auto& e : app_->engine().audio().allEvents())
      if (e.kind == pk::AudioEvent::Kind::Play && e.path == path && e.t >= t) ++n;
    return n;
  }
  int stopsOfChannel(int channel) const {
    int n = 0;
    for (const auto& e : app_->engine().audio().allEvents())
      if (e.kind == pk::AudioEvent::Kind::Stop && !e.all && e.channel == channel) ++n;
    return n;
  }

  // The profile as written to disk (not the copy in memory).
  nlohmann::json stored() { return storedProfileIn(data_); }
  int storedBalance() { return stored().value("numMonedas", -1); }

  TempDir data_;
  std::unique_ptr<App> app_;
};

}  // namespace pimka::testing
