// The stand-in of a game (or the room) that is not built yet, registered under its scene name:
// a game background, the game's tile picture, a short "coming soon" line in the player's
// language, level music and the home button back to the menu, all from the game frame.
#pragma once

#include <memory>
#include <string>

#include "app/game_catalog.hpp"
#include "frame/game_scene.hpp"

namespace pimka {

class ComingSoon : public GameScene {
 public:
  using GameScene::GameScene;

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  // The line shown, per IDIOMA (English for any other index).
  static const char* text(int idioma);
  // The picture standing for scene `name`: its catalog icon, the room button for "room".
  static std::string pictureOf(const GameCatalog& games, const std::string& name);

 private:
  void nod(const std::shared_ptr<pk::Image>& picture, float to);
};

}  // namespace pimka
