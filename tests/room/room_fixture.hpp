// What the room and shop scenario tests share: the road from start-up through the menu's room
// button into the room, the wardrobe record as stored on disk, and look-ups of the room's and
// the shops' pieces.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/records.hpp"
#include "engine/display/image.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "menu/menu_scene.hpp"
#include "room/clothes_shop.hpp"
#include "room/objects_shop.hpp"
#include "room/room_scene.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {

class RoomTest : public Scenario {
 protected:
  // The menu, then a change to the wardrobe record (stored as the game would), then the room.
  RoomScene& openRoom(Screen screen = kSixteenByNine,
                      const std::function<void(Records&, nlohmann::json&)>& prepare = {}) {
    start(screen);
    untilShown("intro");
    if (prepare) {
      prepare(app().records(), g().TablaCompras);
      app().SalvaCompras();
    }
    advance(1500);  // the menu's buttons have come in
    tapOn(*menu()->roomButton());
    untilShown("room");
    return *room();
  }
  RoomScene* room() { return sceneAs<RoomScene>("room"); }
  // Runs until the character stands in the room, her entrance over.
  void untilCharacter() {
    waitFor([&] { return room()->character() != nullptr; }, 2000, "her in the room");
    advance(1100);
  }

  ClothesShop& openClothes() {
    tapOn(*room()->clothesButton());
    untilOverlay("tiendavest");
    advance(1200);  // the list has glided in and the items have popped
    return *overlayAs<ClothesShop>();
  }
  ObjectsShop& openObjects() {
    tapOn(*room()->objectsButton());
    untilOverlay("tiendaobjs");
    advance(1200);
    return *overlayAs<ObjectsShop>();
  }
  void untilClosed() {
    waitFor([&] { return overlayName().empty() && settled(); }, 3000, "the shop closed");
  }

  // The wardrobe record as written to disk.
  nlohmann::json storedCompras() const {
    const std::string text = readFile(data_.file("app.json"));
    if (text.empty()) return nlohmann::json::object();
    const auto file = nlohmann::json::parse(text);
    if (!file.contains("misCompras")) return nlohmann::json::object();
    return nlohmann::json::parse(file.at("misCompras").get<std::string>());
  }
  int comprasInt(const char* field) { return app().records().comprasInt(g().TablaCompras, field); }
  int price(const char* list, int i) {
    return app().records().comprasListInt(g().TablaCompras, list, i);
  }

  // Whether her skeleton shows a picture of this path.
  bool wears(const std::string& path) {
    auto* s = room()->character();
    if (!s) return false;
    bool found = false;
    std::function<void(const pk::DisplayObject&)> walk = [&](const pk::DisplayObject& o) {
      if (const std::string* p = o.imagePath(); p && *p == path && o.visible) found = true;
      if (auto* grp = dynamic_cast<const pk::Group*>(&o))
        for (const auto& c : grp->children()) walk(*c);
    };
    walk(*s->group());
    return found;
  }
};

}  // namespace pimka::testing
