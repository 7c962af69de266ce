// The splash stand-in: title, metrics, the timed hand-over to the menu.
#include "app/standins/standin_splash.hpp"

#include "app/app.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"

namespace pimka {

// Draws the title, starts a timer to "intro" once the scene is fully shown, and stops it when
// hiding begins.
void StandinSplash::create(pk::Group& view) {
  pk::Display& d = app().engine().display();
  auto title = d.newText(view, "Pimka", static_cast<float>(g().ANCHO / 2),
                         static_cast<float>(g().ALTO / 2), g().mfont, 120);
  title->setColor(g().CROSA);
}

void StandinSplash::show(pk::ScenePhase phase) {
  // Without this check the Will phase would start a second timer beside the one from Did.
  if (phase != pk::ScenePhase::Did) return;
  app().computeMetrics();
  performWithDelay(kHandOverMs, [this] {
    scenes().gotoScene("intro", pk::SceneEffect::ZoomInOutFade, kEffectMs);
  });
}

void StandinSplash::hide(pk::ScenePhase phase) {
  // Acts on Will, before the transition out, so the timer cannot fire during it.
  if (phase == pk::ScenePhase::Will) stopEverything();
}

}  // namespace pimka
