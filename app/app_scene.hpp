// The base of the app's scenes and overlays: a pk::Scene that knows the running App, so a
// scene reaches the process-wide state (g()), the records and the navigation rules.
#pragma once

#include <string>

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_effect.hpp"

namespace pk {
class SoundHandle;
}

namespace pimka {

class App;
struct Globals;

class AppScene : public pk::Scene {
 public:
  explicit AppScene(App& app) : app_(app) {}

  App& app() const { return app_; }
  Globals& g() const;

 protected:
  // Plays a loaded sound once when the sound switch is on; returns whether it sounds.
  bool playIfSoundOn(const pk::SoundHandle& sound) const;
  // Opens overlay `name` as a modal overlay (nothing beneath takes touches until it closes).
  void openModal(const std::string& name, pk::SceneEffect effect, double timeMs) const;

  // What every scene does when it hides: stop every running transition of the app and all
  // audio (the timers it holds are cancelled by the scene manager).
  void stopEverything() const;

 private:
  App& app_;
};

}  // namespace pimka
