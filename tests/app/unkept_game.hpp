// A small game for the screen-shape tests that does not keep its level across a change of the
// screen's shape: three targets on a 16:9 row, each find pays 10 hearts; a home button. It stands
// for every game that has no rebuild of its own, whichever games that is.
#pragma once

#include <memory>
#include <vector>

#include "frame/game_scene.hpp"

namespace pimka::testing {

class UnkeptGame : public GameScene {
 public:
  static constexpr int kTargets = 3;
  static constexpr int kHearts = 10;
  static constexpr float kTargetX[kTargets] = {300, 640, 980};
  static constexpr float kTargetY = 360;

  using GameScene::GameScene;

  void create(pk::Group& view) override;

  int creates = 0;
  int found = 0;
  std::vector<std::shared_ptr<pk::Circle>> targets;
  std::shared_ptr<pk::ImageButton> home;
};

}  // namespace pimka::testing
