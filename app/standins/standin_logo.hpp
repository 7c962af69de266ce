// Stand-in for the maker's logo scene "miravo" until the real one lands: a light blue screen
// with the maker's name that plays the logo sound when it has appeared. Start-up's 6000 ms
// timer leaves it for the title splash.
#pragma once

#include "app/app_scene.hpp"

namespace pimka {

class StandinLogo : public AppScene {
 public:
  using AppScene::AppScene;
  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;
};

}  // namespace pimka
