// The scene stand-in: a name and a home button.
#include "app/standins/standin_scene.hpp"

#include "app/app.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"

namespace pimka {

// Puts the scene's name in the middle and a round button near the left edge that leads to "intro";
// hiding the scene stops what it still has running.
void StandinScene::create(pk::Group& view) {
  pk::Display& d = app().engine().display();
  d.newText(view, name(), static_cast<float>(g().ANCHO / 2), static_cast<float>(g().ALTO / 2),
            g().mfont, 72);
  // Centre 60 and radius 44 leave a gap of 16 between the circle and LEFT.
  auto home = d.newCircle(view, static_cast<float>(g().LEFT) + 60, 60, 44);
  home->setFillColor(1, 1, 1, 0.9f);
  home->touchListener = [this](pk::TouchEvent& e) {
    // Waits for the release, so a press alone does not leave the scene.
    if (e.phase == pk::TouchPhase::Ended) scenes().gotoScene("intro", pk::SceneEffect::Fade, 500);
    return true;
  };
  d.newText(view, "home", static_cast<float>(g().LEFT) + 60, 60, g().mfont, 24)
      ->setColor({0.3f, 0.3f, 0.3f, 1});
}

void StandinScene::hide(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) stopEverything();
}

}  // namespace pimka
