// What the scenario tests of the critter, memory and find-the-figure games add to the
// scenario base: a start on any screen size and seed, the way back by a game's home button,
// and sounds counted since a moment or stopped on one channel.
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

  void openFromMenu(int tile, const std::string& sceneName) { openTile(tile, sceneName); }
  // Back to the menu by the game's home button.
  void goHome(const pk::DisplayObject& homeButton) {
    tapOn(homeButton);
    waitFor([&] { return scene() == "intro" && menu()->showings() > 0; }, 3000, "the menu again");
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
