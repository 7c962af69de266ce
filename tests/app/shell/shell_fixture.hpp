// What the shell's scenario tests share: a headless App on the built asset tree (real
// pictures, so touches hit what a player would touch, and real sounds the null backend
// records), screens of any size and platform, and helpers to reach the logo, the splash, the
// menu and the options overlay, touch, and read what was stored on disk.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/app.hpp"
#include "app/app_fixture.hpp"
#include "app/globals.hpp"
#include "app/logo/logo_scene.hpp"
#include "app/options/options_overlay.hpp"
#include "app/scene_registry.hpp"
#include "app/splash/splash_scene.hpp"
#include "app/temp_dir.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display_object.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "menu/menu_scene.hpp"

namespace pimka::testing {

struct Screen {
  const char* name;
  int width, height;
};
inline void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.name;
}

inline constexpr Screen kFourByThree{"4:3", 1024, 768};
inline constexpr Screen kSixteenByNine{"16:9", 1280, 720};
inline constexpr Screen kTwentyOneByNine{"21:9", 2560, 1080};

class ShellTest : public ::testing::Test {
 protected:
  AppOptions options(Screen screen = kSixteenByNine, const std::string& locale = "en_US",
                     const std::string& platform = "") const {
    AppOptions o;
    o.headless = true;
    o.dataDir = data_.path();
    o.assetDir = PIMKA_TEST_ASSET_DIR;
    o.seed = 5;
    o.date = "2024-05-17";
    o.locale = locale;
    o.width = screen.width;
    o.height = screen.height;
    if (!platform.empty()) o.platformName = platform;
    o.echoConsole = false;
    return o;
  }
  App& start(AppOptions o) {
    app_.reset();
    app_ = std::make_unique<App>(std::move(o), sceneTable());
    return *app_;
  }
  App& start(Screen screen = kSixteenByNine, const std::string& locale = "en_US",
             const std::string& platform = "") {
    return start(options(screen, locale, platform));
  }

  pk::Engine& engine() { return app_->engine(); }
  Globals& g() { return app_->globals(); }
  double now() { return engine().clock().now(); }
  std::string scene() { return engine().scenes().currentSceneName(); }
  std::string overlayName() { return engine().scenes().overlayName(); }

  LogoScene* logo() { return dynamic_cast<LogoScene*>(engine().scenes().find("miravo")); }
  SplashScene* splash() { return dynamic_cast<SplashScene*>(engine().scenes().find("splash")); }
  MenuScene* menu() { return dynamic_cast<MenuScene*>(engine().scenes().find("intro")); }
  OptionsOverlay* options() { return dynamic_cast<OptionsOverlay*>(engine().scenes().overlay()); }
  int menuShowings() { return menu() != nullptr ? menu()->showings() : 0; }

  // Runs frames until `done` holds (true) or `maxMs` have passed (false).
  bool runUntil(const std::function<bool()>& done, double maxMs) {
    const double until = now() + maxMs;
    while (!done()) {
      if (now() >= until) return false;
      engine().step();
    }
    return true;
  }
  // Runs until scene `name` is on screen with its entrance effect over (its "did show" has
  // run); returns the time then.
  double untilShown(const std::string& name, double maxMs = 20000) {
    EXPECT_TRUE(runUntil(
        [&] {
          return scene() == name && !engine().scenes().transitioning() &&
                 !engine().scenes().hasPending();
        },
        maxMs))
        << name << " never appeared";
    return now();
  }
  void advanceTo(double t) {
    if (t > now()) engine().advance(t - now());
  }
  // Start-up to the menu on screen, then the options overlay opened by the back key and
  // shown (its fade over).
  void toMenu() {
    const int before = menuShowings();
    EXPECT_TRUE(runUntil([&] { return menuShowings() > before; }, 20000));
  }
  void openOptions() {
    engine().input().pushKey("back", "down");
    engine().input().pushKey("back", "up");
    EXPECT_TRUE(runUntil(
        [&] {
          return overlayName() == "options" && !engine().scenes().transitioning() &&
                 !engine().scenes().hasPending();
        },
        1000))
        << "the options overlay never appeared";
  }
  // True when the overlay is gone (or going) once the frame in which it was asked has run.
  bool closed() { return overlayName().empty(); }

  void touch(pk::TouchPhase phase, float x, float y) {
    engine().input().pushTouch(phase, x, y);
    engine().step();
  }
  void tap(float x, float y) {
    touch(pk::TouchPhase::Began, x, y);
    touch(pk::TouchPhase::Ended, x, y);
  }
  static pk::Vec2 centreOf(const pk::DisplayObject& obj) {
    const pk::Bounds b = obj.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }
  void tapOn(const pk::DisplayObject& obj) {
    const pk::Vec2 c = centreOf(obj);
    tap(c.x, c.y);
  }
  void touchBeganOn(const pk::DisplayObject& obj) {
    const pk::Vec2 c = centreOf(obj);
    touch(pk::TouchPhase::Began, c.x, c.y);
  }

  int plays(const std::string& path) const { return playsOf(*app_, path); }
  int stopAlls() const { return stopAllsOf(*app_); }
  int lines(const std::string& line) const { return countLine(app_->engine().console(), line); }

  // The profile as written to disk (not the copy in memory).
  nlohmann::json storedProfile() const { return storedProfileIn(data_); }

  TempDir data_;
  std::unique_ptr<App> app_;
};

}  // namespace pimka::testing
