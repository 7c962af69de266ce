// Stand-in for the main menu "intro" until the real one lands: thirteen numbered tiles that
// open the games, a settings button (the options overlay) and a room button. It keeps the
// menu's duties towards the shell: MainMenu is true while it is shown, PREMIO is 0 when it
// shows, the balance is refreshed from the profile, and the rating invitation advances
// each time it has appeared.
#pragma once

#include "app/app_scene.hpp"

namespace pimka {

class StandinMenu : public AppScene {
 public:
  using AppScene::AppScene;
  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // Times the menu has appeared in this run.
  int showings() const { return showings_; }

 private:
  int showings_ = 0;
};

}  // namespace pimka
