// Scene access to the app.
#include "app/app_scene.hpp"

#include "app/app.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {

Globals& AppScene::g() const {
  return app_.globals();
}

void AppScene::stopEverything() const {
  app_.engine().tweens().cancelAll();
  app_.engine().audio().stopAll();
}

}  // namespace pimka
