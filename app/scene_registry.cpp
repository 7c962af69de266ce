// The scene table. Scenes are made on their first visit and kept for the run; overlays are
// made on every opening.
#include "app/scene_registry.hpp"

#include <memory>

#include "app/app.hpp"
#include "app/logo/logo_scene.hpp"
#include "app/options/options_overlay.hpp"
#include "app/splash/splash_scene.hpp"
#include "app/standins/standin_overlay.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "frame/frame_scenes.hpp"
#include "games/diferencias/diferencias.hpp"
#include "games/drawline/drawline.hpp"
#include "menu/menu_registry.hpp"

namespace pimka {

const std::vector<std::string>& gameScenes() {
  static const std::vector<std::string> kGames = {
      "findit",     "diferencias", "huecos",     "sticks",   "findwhat", "maze",   "whack",
      "torbellino", "critter",     "sopaletras", "drawline", "bloques",  "oneline"};
  return kGames;
}

const std::vector<std::string>& sceneNames() {
  static const std::vector<std::string> kScenes = [] {
    std::vector<std::string> names = {"miravo", "splash", "intro", "room"};
    for (const auto& game : gameScenes()) names.push_back(game);
    for (const char* shape : {"simetria", "siluetas", "sombras"}) names.push_back(shape);
    return names;
  }();
  return kScenes;
}

const std::vector<std::string>& overlayNames() {
  static const std::vector<std::string> kOverlays = {"options", "gift", "celebration", "tiendavest",
                                                     "tiendaobjs"};
  return kOverlays;
}

void registerScenes(App& app) {
  pk::SceneManager& scenes = app.engine().scenes();
  auto with = [&app]<class T>() {
    return [&app]() -> std::unique_ptr<pk::Scene> { return std::make_unique<T>(app); };
  };
  scenes.registerScene("miravo", with.operator()<LogoScene>());
  scenes.registerScene("splash", with.operator()<SplashScene>());
  scenes.registerScene("options", with.operator()<OptionsOverlay>());
  registerFrameScenes(app);  // "celebration" (frame/)
  scenes.registerScene("diferencias", with.operator()<Diferencias>());
  scenes.registerScene("drawline", with.operator()<Drawline>());
  // Last: "intro", "gift", and a coming-soon screen for every scene not built yet (menu/).
  registerMenuScenes(app);
  for (const auto& name : overlayNames()) {
    if (!scenes.has(name)) scenes.registerScene(name, with.operator()<StandinOverlay>());
  }
}

}  // namespace pimka
