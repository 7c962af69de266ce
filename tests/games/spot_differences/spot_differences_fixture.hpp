// What the spot-the-differences scenario tests share: a headless App on the built asset tree
// (real pictures, so each object is as big as its file and every sound is recorded), a fresh
// data folder, the road from start-up through the menu's second level page into a level, and
// helpers to tap a copy, count sounds and read the profile as stored on disk.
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
#include "support/temp_dir.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/circle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/preference_store.hpp"
#include "games/spot_differences/spot_differences.hpp"
#include "menu/menu_scene.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {

class SpotDifferencesTest : public Scenario {
 protected:
  using Side = SpotDifferences::Side;

  App& start(int width = 1280, int height = 720, uint64_t seed = 5) {
    return Scenario::start(options({"screen", width, height}, seed));
  }
  std::string overlay() { return overlayName(); }
  MenuScene* menu() { return dynamic_cast<MenuScene*>(engine().scenes().find("intro")); }
  SpotDifferences& game() {
    auto* s = dynamic_cast<SpotDifferences*>(engine().scenes().find("diferencias"));
    EXPECT_NE(s, nullptr) << "the game was never entered";
    return *s;
  }

  pk::Vec2 centreOf(const pk::DisplayObject& obj) { return obj.localToContent({0, 0}); }
  void tapOn(const pk::DisplayObject& obj) {
    const pk::Vec2 c = centreOf(obj);
    tap(c.x, c.y);
  }
  void tapCopy(Side side, int id) { tapOn(*game().copy(side, id)); }

  // From start-up to the menu, then tile 2 and level tile `level` of its page, as a child
  // does; returns once the level has been set up.
  SpotDifferences& openLevelFromMenu(int level) {
    EXPECT_TRUE(runUntil([&] { return menu() && menu()->showings() > 0; }, 20000));
    advance(3000);  // the tiles have grown in
    tapOn(*menu()->mainTiles().at(1).group);
    advance(1500);  // the spring, then the page comes in
    EXPECT_EQ(menu()->openPage(), 2);
    tapOn(*menu()->pageTiles(2).at(static_cast<size_t>(level - 1)).group);
    EXPECT_TRUE(runUntil([&] { return scene() == "diferencias" && game().playing(); }, 3000));
    return game();
  }
  // Straight into a level, as the menu's launch step does.
  SpotDifferences& openLevel(int level) {
    EXPECT_TRUE(runUntil([&] { return menu() && menu()->showings() > 0; }, 20000));
    g().nEscena = level;
    g().nJuego = 2;
    engine().scenes().gotoScene("diferencias", pk::SceneEffect::Fade, 500);
    EXPECT_TRUE(runUntil([&] { return scene() == "diferencias" && game().playing(); }, 3000));
    advance(600);  // the fade is over
    return game();
  }

  // The side a difference shows on, and the other one (where it is invisible).
  Side shownSide(int id) {
    return game().copy(Side::Left, id)->alpha > 0.5f ? Side::Left : Side::Right;
  }
  static Side other(Side s) { return s == Side::Left ? Side::Right : Side::Left; }

  int wrongSounds() const {
    return plays("mp3/wrong5.mp3") + plays("mp3/wrong6.mp3") + plays("mp3/wrong7.mp3");
  }

  nlohmann::json stored() { return storedProfile(); }
};

}  // namespace pimka::testing
