// Real screens drawn with damage tracking (only what changed drawn again, as a window does):
// the menu, games entered with a fade, the room, the celebration and the options over the
// menu, with their animations, texts and objects coming and going, on a dense screen too (the
// double-density copies). Every drawn frame must be byte for byte the frame a renderer drawing
// everything gives, and most must be drawn in part.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/catalog.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {
namespace {

// The first row where the two frames differ, -1 when they are the same.
int firstDifferentRow(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return 0;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                    4 * static_cast<size_t>(a->w)) != 0)
      return y;
  return -1;
}

int tileOf(const std::string& scene) {
  for (const CatalogRow& row : catalog())
    if (row.info.scene == scene) return row.info.tile;
  return 0;
}

class DamageFrames : public Scenario, public ::testing::WithParamInterface<Screen> {};

TEST_P(DamageFrames, EveryFrameIsTheWholeFrame) {
  const Screen screen = GetParam();
  start(screen);
  ASSERT_TRUE(runUntil([&] { return scene() == "intro" && settled(); }, kToMenuMs + 5000));
  pk::Renderer& tracked = engine().renderer();
  tracked.setDamageTracking(true);
  pk::RendererConfig config;
  config.width = screen.width;
  config.height = screen.height;
  pk::Renderer whole(config, engine().console());
  ASSERT_FALSE(whole.damageTracking());

  int frames = 0, inPart = 0, unchanged = 0;
  auto drawAndCompare = [&](const std::string& where) {
    engine().step(true);  // drawn by the app's renderer, only what changed
    const std::vector<SDL_Rect> damage = tracked.lastDamage();
    ++frames;
    if (damage.empty()) {
      ++unchanged;
    } else if (!(damage.size() == 1 && damage[0].w == screen.width &&
                 damage[0].h == screen.height)) {
      ++inPart;
    }
    // Drawing again with nothing changed draws nothing: this reads the frame just drawn.
    SDL_Surface* shown = tracked.capture(engine().stage());
    SDL_Surface* full = whole.capture(engine().stage());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(tracked.lastDamage().empty()) << where;
    EXPECT_EQ(firstDifferentRow(shown, full), -1) << where << ", frame " << frames;
    SDL_FreeSurface(shown);
    SDL_FreeSurface(full);
  };
  // Each visit entered with a fade, as the menu does, and played for a while; some frames
  // are stepped without being drawn, so changes pile up between two drawn frames.
  auto play = [&](const std::string& name, int steps) {
    for (int i = 0; i < steps; ++i) {
      if (i % 3 == 2) {
        drawAndCompare(name + ", step " + std::to_string(i));
      } else {
        engine().step(false);
      }
    }
  };
  play("intro", 60);
  for (const char* name : {"whack", "sopaletras", "torbellino", "critter", "room"}) {
    if (const int tile = tileOf(name); tile > 0) {
      app().globals().nJuego = tile;
      app().globals().nEscena = 1;
      app().globals().nivel = 1;
    }
    engine().scenes().gotoScene(name, pk::SceneEffect::Fade, 300);
    play(name, 90);
    ASSERT_EQ(scene(), name);
  }
  engine().scenes().gotoScene("intro", pk::SceneEffect::Fade, 300);
  play("back to the menu", 30);
  for (const char* overlay : {"celebration", "options"}) {
    pk::OverlayOptions o;
    o.effect = pk::SceneEffect::Fade;
    o.time = 300;
    o.isModal = true;
    if (std::string(overlay) == "celebration") app().globals().PREMIO = 200;
    engine().scenes().showOverlay(overlay, o);
    play(overlay, 90);
    engine().scenes().hideOverlay();
    play(std::string(overlay) + " gone", 15);
  }
  // Most frames were drawn in part or not at all; had every frame been drawn whole this test
  // would show nothing.
  EXPECT_GT(inPart + unchanged, frames / 2)
      << inPart << " in part, " << unchanged << " unchanged of " << frames;
  EXPECT_GT(inPart, frames / 4);
}

INSTANTIATE_TEST_SUITE_P(Screens, DamageFrames,
                         ::testing::Values(kSixteenByNine, kFourByThree,
                                           Screen{"dense", 2560, 1440}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return info.param.width == 2560   ? std::string("dense")
                                  : info.param.width == 1280 ? std::string("wide")
                                                             : std::string("four_by_three");
                         });

}  // namespace
}  // namespace pimka::testing
