// What the scenario tests of the sticker puzzle and the hidden-object search add to the
// scenario base: the game under test by its scene name (`Game` is its class), its level
// opened from the menu or straight in, and sounds heard since a moment.
#pragma once

#include <functional>
#include <string>

#include "app/globals.hpp"
#include "engine/audio/audio.hpp"
#include "engine/display/group.hpp"
#include "menu/menu_scene.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {

template <class Game>
class GameScenario : public Scenario {
 protected:
  App& start(int width = 1280, int height = 720, uint64_t seed = 5) {
    return Scenario::start(options({"screen", width, height}, seed));
  }
  std::string overlay() { return overlayName(); }
  Game& game(const char* name) {
    return need(sceneAs<Game>(name), std::string("the game ") + name);
  }

  // The pieces and discs are centred on their origin: taps and drags start there (tapAt,
  // originOf, dragSteps).

  // Main tile `tile` (1..13) and level tile `level` of its page, as a child does; returns once
  // `ready` holds in the game.
  Game& openFromMenu(const char* name, int tile, int page, int level,
                     const std::function<bool(Game&)>& ready) {
    openTileLevel(tile, page, level, name, [&] { return ready(game(name)); });
    return game(name);
  }
  // Straight into a level, as the menu's launch step does.
  Game& openLevel(const char* name, int tile, int level, const std::function<bool(Game&)>& ready) {
    openStraight(
        name,
        [&](Globals& gl) {
          gl.nEscena = level;
          gl.nJuego = tile;
          gl.nivel = 1;
        },
        [&] { return ready(game(name)); }, 4000);
    return game(name);
  }

  // Home tapped after one find worth 10 hearts: back at the menu, the prize gone, entry `index`
  // of the level record `record` still undone and the stored balance still `balance`.
  void expectHomeLeavesLevelUnpaid(const pk::DisplayObject& homeButton, const char* record,
                                   size_t index, int balance) {
    EXPECT_EQ(g().PREMIO, 10);
    tapAt(homeButton);
    waitFor([&] { return scene() == "intro"; }, 1500, "the menu");
    advance(500);
    EXPECT_EQ(g().PREMIO, 0);
    EXPECT_EQ(stored()[record][index], 0);
    EXPECT_EQ(stored()["numMonedas"], balance);
  }

  // Plays of `path` at virtual time `since` or later.
  int playsSince(const std::string& path, double since) const {
    int n = 0;
    for (const pk::AudioEvent& e : app_->engine().audio().allEvents())
      n += e.kind == pk::AudioEvent::Kind::Play && e.path == path && e.t >= since;
    return n;
  }
  nlohmann::json stored() { return storedProfile(); }
};

}  // namespace pimka::testing
