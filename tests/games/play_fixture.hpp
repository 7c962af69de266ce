// What the scenario tests of the critter, memory and find-the-figure games add to the
// scenario base: a start on any screen size and seed, the road from start-up through the
// menu's tile into a game and back by its home button, and sounds counted since a moment or
// stopped on one channel.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/display/display_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "menu/menu_scene.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {

class PlayTest : public Scenario {
 protected:
  App& start(int width = 1280, int height = 720, uint64_t seed = 5) {
    return Scenario::start(options({"screen", width, height}, seed));
  }
  std::string overlay() { return overlayName(); }
  MenuScene* menu() { return dynamic_cast<MenuScene*>(engine().scenes().find("intro")); }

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

  int playsSince(const std::string& path, double t) {
    int n = 0;
    for (const auto& e : engine().audio().allEvents())
      if (e.kind == pk::AudioEvent::Kind::Play && e.path == path && e.t >= t) ++n;
    return n;
  }
  int stopsOfChannel(int channel) {
    int n = 0;
    for (const auto& e : engine().audio().allEvents())
      if (e.kind == pk::AudioEvent::Kind::Stop && !e.all && e.channel == channel) ++n;
    return n;
  }
  nlohmann::json stored() const { return storedProfile(); }
};

}  // namespace pimka::testing
