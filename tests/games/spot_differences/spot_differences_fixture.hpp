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
#include "support/temp_dir.hpp"

namespace pimka::testing {

class SpotDifferencesTest : public Scenario {
 protected:
  using Side = SpotDifferences::Side;

  App& start(int width = 1280, int height = 720, uint64_t seed = 5) {
    return Scenario::start(options({"screen", width, height}, seed));
  }
  std::string overlay() { return overlayName(); }
  SpotDifferences& game() { return need(sceneAs<SpotDifferences>("diferencias"), "the game"); }

  // A copy is centred on its origin.
  void tapCopy(Side side, int id) { tapAt(*game().copy(side, id)); }

  // Tile 2 and level tile `level` of its page, as a child does; returns once the level has
  // been set up.
  SpotDifferences& openLevelFromMenu(int level) {
    openTileLevel(
        2, 2, level, "diferencias", [&] { return game().playing(); }, 3000);
    return game();
  }
  // Straight into a level, as the menu's launch step does.
  SpotDifferences& openLevel(int level) {
    openStraight(
        "diferencias",
        [&](Globals& gl) {
          gl.nEscena = level;
          gl.nJuego = 2;
        },
        [&] { return game().playing(); });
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
