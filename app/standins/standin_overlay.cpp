// The overlay stand-in: one full-screen rectangle that takes every touch.
#include "app/standins/standin_overlay.hpp"

#include "app/app.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"

namespace pimka {

// Lays a translucent backdrop and then the scene's name over it, while the backdrop's touch
// listener asks the scene manager to hide the overlay.
void StandinOverlay::create(pk::Group& view) {
  pk::Display& d = app().engine().display();
  auto back = d.newRect(view, static_cast<float>(g().ANCHO / 2), static_cast<float>(g().ALTO / 2),
                        static_cast<float>(1.3 * g().ANCHOt), static_cast<float>(g().ALTOt));
  back->setFillColor(1.0f, 0.7529411764705882f, 0.8313725490196079f, 0.9f);
  back->touchListener = [this](pk::TouchEvent& e) {
    // Reacts to the press alone, so the move and release of the same touch do not ask for the
    // hiding again.
    if (e.phase == pk::TouchPhase::Began) scenes().hideOverlay(pk::SceneEffect::Fade, kCloseMs);
    return true;
  };
  d.newText(view, name(), static_cast<float>(g().ANCHO / 2), static_cast<float>(g().ALTO / 2),
            g().mfont, 72);
}

}  // namespace pimka
