// A one-button game, for tests only: the fourteenth row a test adds to the catalog, built as
// docs/adding-a-game.md says. Pressing the button pays its hearts, opens the celebration and
// goes back to the menu after it.
#pragma once

#include <memory>

#include "frame/game_scene.hpp"

namespace pimka::testing {

class SampleGame : public GameScene {
 public:
  static constexpr const char* kScene = "sample";
  static constexpr int kHearts = 5;
  // The celebration shows 6000 ms and fades out in 500 ms; the menu comes after it.
  static constexpr double kMenuAfterMs = 7000;
  static constexpr double kHintAfterMs = 6000;
  static constexpr double kHintRadius = 90;

  using GameScene::GameScene;

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  pk::ImageButton* button() const { return button_.get(); }

 private:
  void press();

  std::shared_ptr<pk::ImageButton> button_;
  pk::TimerHandle menuTimer_;
  bool won_ = false;
};

}  // namespace pimka::testing
