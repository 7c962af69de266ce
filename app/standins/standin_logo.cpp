// The logo stand-in: background, a name, the logo sound.
#include "app/standins/standin_logo.hpp"

#include "app/app.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"

namespace pimka {

// Builds a still screen on creation, plays one sound after the scene has appeared, and calls
// stopEverything as soon as it starts to leave.
void StandinLogo::create(pk::Group& view) {
  pk::Display& d = app().engine().display();
  // Sized from the visible area, not the canvas, to cover the side bands too: 1280 visible gives a
  // width of 1536.
  auto sky = d.newRect(view, static_cast<float>(g().ANCHO / 2), static_cast<float>(g().ALTO / 2),
                       static_cast<float>(1.2 * g().ANCHOt), static_cast<float>(g().ALTOt));
  sky->setFillColor(0.6f, 0.9f, 1.0f);
  d.newText(view, "miravo", static_cast<float>(g().ANCHO / 2), static_cast<float>(g().ALTO / 2),
            g().mfont, 96);
}

void StandinLogo::show(pk::ScenePhase phase) {
  // With SoundOn false the file is not even loaded.
  if (phase != pk::ScenePhase::Did || !g().SoundOn) return;
  pk::Audio& audio = app().engine().audio();
  audio.play(audio.loadSound("mp3/logomiravo.mp3"));
}

void StandinLogo::hide(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) stopEverything();
}

}  // namespace pimka
