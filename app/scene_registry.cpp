// The scene table. Scenes are made on their first visit and kept for the run; overlays are
// made on every opening.
#include "app/scene_registry.hpp"

#include <memory>

#include "app/corner/break_scene.hpp"
#include "app/corner/corner_overlay.hpp"
#include "app/corner/who_is_playing_scene.hpp"
#include "app/logo/logo_scene.hpp"
#include "app/options/options_overlay.hpp"
#include "app/splash/splash_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "frame/celebration.hpp"
#include "games/catalog.hpp"
#include "menu/coming_soon.hpp"
#include "menu/gift_overlay.hpp"
#include "menu/menu_scene.hpp"
#include "room/clothes_shop.hpp"
#include "room/objects_shop.hpp"
#include "room/room_scene.hpp"

namespace pimka {

SceneTable sceneTable() {
  return {catalogInfo(), [](App& app) { registerScenes(app); }};
}

SceneTable sceneTable(std::vector<CatalogRow> extraGames) {
  std::vector<GameInfo> games = catalogInfo();
  for (CatalogRow& row : extraGames) {
    row.info.built = static_cast<bool>(row.factory);
    games.push_back(row.info);
  }
  return {std::move(games),
          [extra = std::move(extraGames)](App& app) { registerScenes(app, extra); }};
}

void registerScenes(App& app, const std::vector<CatalogRow>& extraGames) {
  pk::SceneManager& scenes = app.engine().scenes();
  auto add = [&](const std::string& name, const SceneFactory& factory) {
    scenes.registerScene(name, [&app, factory] { return factory(app); });
  };
  add("miravo", make<LogoScene>());
  add("splash", make<SplashScene>());
  add("intro", make<MenuScene>());
  add("options", make<OptionsOverlay>());
  add("gift", make<GiftOverlay>());
  add("celebration", make<Celebration>());
  add("room", make<RoomScene>());
  add("tiendavest", make<ClothesShop>());
  add("tiendaobjs", make<ObjectsShop>());
  add("corner", make<CornerOverlay>());
  add("whoIsPlaying", make<WhoIsPlayingScene>());
  add("breakTime", make<BreakScene>());
  // The games as the app's table has them: a row not built (or one without a factory yet)
  // shows the coming-soon screen. Rows neither table knows are left for whoever added them
  // to register.
  const auto factoryRow = [&](const std::string& scene) -> const CatalogRow* {
    for (const auto* rows : {&catalog(), &extraGames}) {
      for (const CatalogRow& r : *rows) {
        if (r.info.scene == scene) return &r;
      }
    }
    return nullptr;
  };
  for (const GameInfo& info : app.games().rows()) {
    const CatalogRow* row = factoryRow(info.scene);
    if (!row) continue;
    add(info.scene, info.built && row->factory ? row->factory : make<ComingSoon>());
  }
}

}  // namespace pimka
