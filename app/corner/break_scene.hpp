// "breakTime": Pimka's break. When today's play time reaches the child's limit, at the end of
// the level under way or on the menu, she yawns to a calm tune and the games stay closed:
// the back key and the menu lead here again until a grown-up passes the gate (the key button,
// `breakGrownUp`: the child plays on for the rest of the day) or the next day comes. There is
// no way from here to a brother's or sister's games without the gate: the child whose time is
// up would play on under their name.
#pragma once

#include <memory>

#include "app/app_scene.hpp"

namespace pk {
class Group;
class Image;
}  // namespace pk

namespace pimka {

class BreakScene : public AppScene {
 public:
  static constexpr const char* kTune = "mp3/lullaby.mp3";
  static constexpr double kFadeMs = 400;

  using AppScene::AppScene;
  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

 private:
  void yawn();
  void leave(const std::string& scene);
  void checkDay();

  bool leaving_ = false;
  std::shared_ptr<pk::Image> pimka_;
};

}  // namespace pimka
