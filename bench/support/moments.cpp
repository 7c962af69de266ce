// The celebration opened on a blank scene, and the menu reached through start-up.
#include "bench/support/moments.hpp"

#include <cstdio>

#include "app/globals.hpp"
#include "app/scene_registry.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timer/timer_manager.hpp"
#include "frame/celebration.hpp"

namespace pimka::bench {

std::unique_ptr<App> celebrationApp(const std::string& dataDir, int width, int height,
                                    bool headless) {
  AppOptions o;
  o.headless = headless;
  o.width = width;
  o.height = height;
  o.dataDir = dataDir;
  o.seed = 20240517;
  o.date = "2024-05-17";
  o.locale = "en_US";
  o.echoConsole = false;
  auto app = std::make_unique<App>(o, sceneTable());
  pk::SceneManager& scenes = app->engine().scenes();
  for (const char* name : {"miravo", "intro"}) {
    scenes.replaceScene(name, [] { return std::make_unique<pk::Scene>(); });
  }
  // Any timer still pending from building the app is cancelled before the scene change, so that it
  // cannot fire in the step below or during a measurement.
  app->engine().timers().cancelAll();
  scenes.gotoScene("intro");
  app->engine().step();
  return app;
}

double openCelebration(App& app, int variant, int premio) {
  Globals& g = app.globals();
  g.PREMIO = premio;
  // The counter is set one below the wanted variant, wrapping at the bottom: variant 3 sets 2,
  // variant 2 sets 1 and variant 1 sets 10. It has to be in place before the overlay is asked for.
  g.nCelebration = variant == 1 ? 10 : variant - 1;
  pk::OverlayOptions o;
  o.effect = pk::SceneEffect::Fade;
  o.time = 300;
  o.isModal = true;
  app.engine().scenes().showOverlay("celebration", o);
  // Draws frames until the overlay is a Celebration that reports a variant, for at most 100
  // frames. While there is no overlay, or a different one, the cast gives null and the loop goes
  // on.
  for (int i = 0; i < 100; ++i) {
    app.engine().step(true);
    auto* c = dynamic_cast<Celebration*>(app.engine().scenes().overlay());
    if (c && c->variant() != 0) break;
  }
  return app.engine().clock().now();
}

bool reachMenuLoop(App& app) {
  pk::Engine& e = app.engine();
  // Start-up hands over to the menu after the logo (6 s) and the splash (6 s after it has
  // appeared).
  while (e.scenes().currentSceneName() != "intro" && e.clock().now() < 30000) e.step(false);
  // The loop above ends either on the menu or at 30 s of virtual time, so the scene is checked
  // again to tell which.
  if (e.scenes().currentSceneName() != "intro") {
    std::fprintf(stderr, "the menu never came (on %s)\n", e.scenes().currentSceneName().c_str());
    return false;
  }
  const double until = e.clock().now() + 4000;
  while (e.clock().now() < until) e.step(false);
  // Checked after the 4 s wait, so an overlay that opened during it is caught too.
  if (!e.scenes().overlayName().empty()) {
    std::fprintf(stderr, "an overlay (%s) covers the menu\n", e.scenes().overlayName().c_str());
    return false;
  }
  return true;
}

}  // namespace pimka::bench
