// The menu's scene table.
#include "menu/menu_registry.hpp"

#include <memory>

#include "app/app.hpp"
#include "app/scene_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "menu/coming_soon.hpp"
#include "menu/gift_overlay.hpp"
#include "menu/menu_scene.hpp"

namespace pimka {

void registerMenuScenes(App& app) {
  pk::SceneManager& scenes = app.engine().scenes();
  // The factories keep a reference to app, so it must outlive every scene creation.
  scenes.registerScene("intro", [&app] { return std::make_unique<MenuScene>(app); });
  scenes.registerScene("gift", [&app] { return std::make_unique<GiftOverlay>(app); });
  for (const auto& name : sceneNames()) {
    if (name == "miravo" || name == "splash" || name == "intro" || scenes.has(name)) continue;
    scenes.registerScene(name, [&app] { return std::make_unique<ComingSoon>(app); });
  }
}

}  // namespace pimka
