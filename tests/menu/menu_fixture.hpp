// What the menu's scenario tests add to the scenario base: a start on a given day, the gift
// overlay, the menu's showings counted, and the day of the last gift as stored on disk.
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
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display_object.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/preference_store.hpp"
#include "menu/gift_overlay.hpp"
#include "menu/menu_scene.hpp"
#include "support/scenario.hpp"
#include "support/temp_dir.hpp"

namespace pimka::testing {

inline AppOptions menuOptions(const std::string& dataDir, const std::string& date, int width = 1280,
                              int height = 720) {
  AppOptions o;
  o.headless = true;
  o.dataDir = dataDir;
  o.assetDir = PIMKA_TEST_ASSET_DIR;
  o.seed = 11;
  o.date = date;
  o.locale = "en_US";
  o.width = width;
  o.height = height;
  o.echoConsole = false;
  return o;
}

class MenuTest : public Scenario {
 protected:
  static constexpr const char* kFirstDay = "2024-05-17";

  App& start(const std::string& date = kFirstDay, int width = 1280, int height = 720) {
    return start(menuOptions(data_.path(), date, width, height));
  }
  using Scenario::start;

  GiftOverlay* gift() { return dynamic_cast<GiftOverlay*>(engine().scenes().overlay()); }
  int showings() { return menu() ? menu()->showings() : 0; }

  // Runs frames until the menu has appeared once more than now (its show did); the time then.
  double untilMenuAppears(double maxMs = 20000) {
    const int before = showings();
    waitFor([&] { return showings() > before; }, maxMs, "the menu to appear again");
    return now();
  }
  // From start-up to the menu on screen with its tiles grown in and the counter there.
  void toSettledMenu() {
    untilMenuAppears();
    engine().advance(3000);
  }

  // The menu's tiles and buttons are centred on their origin: a tap goes there.
  void tapOn(const pk::DisplayObject& obj) { tapAt(obj); }

  int storedGiftDay() const {
    const std::string text = readFile(data_.file("app.json"));
    const auto file = nlohmann::json::parse(text);
    return file.contains("myDate") ? static_cast<int>(file.at("myDate").get<double>()) : -1;
  }
};

}  // namespace pimka::testing
