// What the scenario tests of the sticker puzzle and the hidden-object search add to the
// scenario base: the road from start-up through a menu tile and its level page into a level
// (or straight in, as the menu's launch step does), drags by points in frames, and sounds
// heard since a moment. `Game` is the scene class under test.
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
  MenuScene* menu() { return sceneAs<MenuScene>("intro"); }
  Game& game(const char* name) {
    auto* s = sceneAs<Game>(name);
    EXPECT_NE(s, nullptr) << "the game was never entered";
    return *s;
  }

  // The centre of an object is its origin (the pieces and discs are centred on it).
  pk::Vec2 centreOf(const pk::DisplayObject& obj) { return obj.localToContent({0, 0}); }
  void tapOn(const pk::DisplayObject& obj) { tap(centreOf(obj)); }
  using Scenario::tap;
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
