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
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display_object.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "menu/menu_scene.hpp"
#include "support/scenario.hpp"
#include "support/temp_dir.hpp"

namespace pimka::testing {

class ShellTest : public Scenario {
 protected:
  AppOptions options(Screen screen = kSixteenByNine, const std::string& locale = "en_US",
                     const std::string& platform = "") const {
    AppOptions o = Scenario::options(screen);
    o.locale = locale;
    if (!platform.empty()) o.platformName = platform;
    return o;
  }
  using Scenario::start;
  App& start(Screen screen = kSixteenByNine, const std::string& locale = "en_US",
             const std::string& platform = "") {
    return start(options(screen, locale, platform));
  }

  LogoScene* logo() { return dynamic_cast<LogoScene*>(engine().scenes().find("miravo")); }
  SplashScene* splash() { return dynamic_cast<SplashScene*>(engine().scenes().find("splash")); }
  OptionsOverlay* options() { return dynamic_cast<OptionsOverlay*>(engine().scenes().overlay()); }
  int menuShowings() { return menu() != nullptr ? menu()->showings() : 0; }

  // Start-up to the menu on screen, then the options overlay opened by the back key and
  // shown (its fade over).
  void toMenu() {
    const int before = menuShowings();
    waitFor([&] { return menuShowings() > before; }, 20000, "the menu");
  }
  void openOptions() {
    engine().input().pushKey("back", "down");
    engine().input().pushKey("back", "up");
    waitFor([&] { return overlayName() == "options" && settled(); }, 1000, "the options overlay");
  }
  // True when the overlay is gone (or going) once the frame in which it was asked has run.
  bool closed() { return overlayName().empty(); }

  void touchBeganOn(const pk::DisplayObject& obj) {
    const pk::Vec2 c = centreOf(obj);
    touch(pk::TouchPhase::Began, c.x, c.y);
  }
};

}  // namespace pimka::testing
