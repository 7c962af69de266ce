// Scene access to the app.
#include "app/app_scene.hpp"

#include "app/app.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {

// Scene helpers that reach the shared state and the engine through the App reference at each call,
// keeping no copies.
Globals& AppScene::g() const {
  return app_.globals();
}

bool AppScene::playIfSoundOn(const pk::SoundHandle& sound) const {
  // With the switch off, play() is not called at all; a negative result from it counts as silence.
  return g().SoundOn && app_.engine().audio().play(sound) >= 0;
}

void AppScene::openModal(const std::string& name, pk::SceneEffect effect, double timeMs) const {
  pk::OverlayOptions o;
  o.effect = effect;
  o.time = timeMs;
  o.isModal = true;
  app_.engine().scenes().showOverlay(name, std::move(o));
}

void AppScene::stopEverything() const {
  app_.engine().tweens().cancelAll();
  app_.engine().audio().stopAll();
}

}  // namespace pimka
