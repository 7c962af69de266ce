// A small game on the frame, for tests only: three round targets to find on a background, each
// find pays 10 hearts with the burst (a target found before is the wrong move; the hand shows
// the first one not found); finding all three marks the level done, opens the
// celebration and goes on 8000 ms later to the next round (or, when told, to the menu). A
// spinning star decorates the corner, as the games' looping decorations do.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/display.hpp"
#include "frame/game_scene.hpp"

namespace pimka::testing {

class TestGame : public GameScene {
 public:
  static constexpr int kTargets = 3;
  static constexpr int kHearts = 10;
  static constexpr double kContinueMs = 8000;
  static constexpr float kTargetX[kTargets] = {200, 480, 760};
  static constexpr float kTargetY = 360;

  using GameScene::GameScene;

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  // The hint ring round the first target not found yet.
  void hint();

  // Where a round ends: to the menu after the win, or the next round here.
  bool toMenuAfterWin = false;

  int rounds = 0;     // rounds started
  int continued = 0;  // continuation timer firings
  int found = 0;
  pk::TimerHandle winTimer;
  std::shared_ptr<pk::Image> star;
  std::shared_ptr<pk::ImageButton> home;
  std::vector<std::shared_ptr<pk::Circle>> targets;

 private:
  void newRound();
  void win();
};

}  // namespace pimka::testing
