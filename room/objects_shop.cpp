// The objects shop: choosing and buying room objects.
#include "room/objects_shop.hpp"

#include "app/app.hpp"
#include "app/records.hpp"
#include "engine/core/engine.hpp"
#include "room/room_layout.hpp"
#include "room/room_scene.hpp"

namespace pimka {
namespace {

constexpr float kListHeight = 502, kListDY = -3;
constexpr float kItemAnchor = 0.7f;

}  // namespace

ObjectsShop::ObjectsShop(App& app) : ShopOverlay(app, kListHeight, kListDY) {}

void ObjectsShop::create(pk::Group& view) {
  closing_ = false;
  // Cleared at each opening, so that an object bought earlier and now merely chosen is not placed
  // as a new one.
  bought_ = 0;
  buildFrame(view);
  Records& rec = app().records();
  fillList(
      room_layout::kObjectCount,
      [](int i) { return "roomobjs/objeto" + std::to_string(i) + ".png"; },
      [this, &rec](int i) { return rec.comprasListInt(g().TablaCompras, "Objetos", i); },
      kItemAnchor, 1, 210, 0.5f, 1.2f, 2000, 60);
}

void ObjectsShop::choose(int i) {
  Records& rec = app().records();
  Globals& gl = g();
  const int price = rec.comprasListInt(gl.TablaCompras, "Objetos", i);
  printTouched(i, price);
  if (price <= 0) {  // owned
    closing_ = true;
    play(wear_);
    // This number is the handover to the room: onClosing tests it, then "actualiza" flies that
    // object in and sets it back to 0.
    gl.nObjeto = i;
    popItem(i, 300, true);
    return;
  }
  // A price of 0 marks the object as owned, and the room draws just the objects whose entry is 0.
  if (buy(price, [&] { rec.setComprasListEntry(gl.TablaCompras, "Objetos", i, 0); })) {
    closing_ = true;
    play(buy_);
    gl.nObjeto = i;
    bought_ = i;
    popCounter(3, 700, true);
    popItem(i, 700, false);
    return;
  }
  play(wrong_);
  popCounter(1.5f, 500, false);
}

void ObjectsShop::onClosing() {
  // The room zeroes nObjeto before it opens a shop, so 0 here means nothing was chosen and no
  // rebuild is needed.
  if (g().nObjeto <= 0) return;
  // A bought object has never had a place of its own: the room finds it one.
  if (bought_ == g().nObjeto) {
    // Has to come before "actualiza", which reads the room's bought number once and clears it.
    if (auto* room = dynamic_cast<RoomScene*>(&parent())) room->arrivesBought(bought_);
  }
  parent().call("actualiza");
}

}  // namespace pimka
