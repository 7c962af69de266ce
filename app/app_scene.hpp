// The base of the app's scenes and overlays: a pk::Scene that knows the running App, so a
// scene reaches the process-wide state (g()), the records and the navigation rules.
#pragma once

#include "engine/scene/scene.hpp"

namespace pimka {

class App;
struct Globals;

class AppScene : public pk::Scene {
 public:
  explicit AppScene(App& app) : app_(app) {}

  App& app() const { return app_; }
  Globals& g() const;

 protected:
  // What every scene does when it hides: stop every running transition of the app and all
  // audio (the timers it holds are cancelled by the scene manager).
  void stopEverything() const;

 private:
  App& app_;
};

}  // namespace pimka
