// "whoIsPlaying": with two or more children on the device, the screen after the title. Their
// avatars (child1 .. child4, by slot) stand in a row under Pimka's question; a tap makes that
// child the one who plays and opens the menu.
#pragma once

#include <memory>
#include <vector>

#include "app/app_scene.hpp"

namespace pk {
class Group;
}

namespace pimka {

class WhoIsPlayingScene : public AppScene {
 public:
  static constexpr double kMenuFadeMs = 400;

  using AppScene::AppScene;
  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

 private:
  void chosen(int slot);
  bool leaving_ = false;
  std::vector<std::shared_ptr<pk::Group>> avatars_;
};

}  // namespace pimka
