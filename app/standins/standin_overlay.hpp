// Stand-in for an overlay that is not built yet ("options", "gift", "celebration" and the
// two shops): a translucent screen with its name, closed with a 200 ms fade by a touch
// anywhere.
#pragma once

#include "app/app_scene.hpp"

namespace pimka {

class StandinOverlay : public AppScene {
 public:
  static constexpr double kCloseMs = 200;

  using AppScene::AppScene;
  void create(pk::Group& view) override;
};

}  // namespace pimka
