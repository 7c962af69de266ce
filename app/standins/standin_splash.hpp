// Stand-in for the title splash "splash" until the real one lands: the title on the light
// pink background; when it has appeared it prints the metrics a third time and hands over
// to the menu 6000 ms later with a 500 ms zoom-in-out fade. The timer is the scene's own, so
// leaving early (the back key) cancels it and the menu is not opened twice.
#pragma once

#include "app/app_scene.hpp"

namespace pimka {

class StandinSplash : public AppScene {
 public:
  static constexpr double kHandOverMs = 6000;
  static constexpr double kEffectMs = 500;

  using AppScene::AppScene;
  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;
};

}  // namespace pimka
