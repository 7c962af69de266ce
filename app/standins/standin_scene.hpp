// Stand-in for a scene that is not built yet (the games and the room): its name on the
// light pink background and a home button back to the menu.
#pragma once

#include "app/app_scene.hpp"

namespace pimka {

class StandinScene : public AppScene {
 public:
  using AppScene::AppScene;
  void create(pk::Group& view) override;
  void hide(pk::ScenePhase phase) override;
};

}  // namespace pimka
