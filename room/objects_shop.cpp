// The objects shop: choosing and buying room objects.
#include "room/objects_shop.hpp"

#include "app/app.hpp"
#include "app/records.hpp"
#include "engine/core/engine.hpp"
#include "room/room_layout.hpp"

namespace pimka {
namespace {

// Offers the room objects in one list, where a stored price of 0 or less means owned, and passes
// the chosen number to the room through the global nObjeto.
constexpr float kListHeight = 502, kListDY = -3;
constexpr float kItemAnchor = 0.7f;

}  // namespace

ObjectsShop::ObjectsShop(App& app) : ShopOverlay(app, kListHeight, kListDY) {}

void ObjectsShop::create(pk::Group& view) {
  closing_ = false;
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
    // Nothing is saved here, as the records did not change; the room reads this number when it
    // rebuilds.
    gl.nObjeto = i;
    popItem(i, 300, true);
    return;
  }
  if (buy(price, [&] { rec.setComprasListEntry(gl.TablaCompras, "Objetos", i, 0); })) {
    closing_ = true;
    play(buy_);
    gl.nObjeto = i;
    popCounter(3, 700, true);
    popItem(i, 700, false);
    return;
  }
  play(wrong_);
  popCounter(1.5f, 500, false);
}

void ObjectsShop::onClosing() {
  // The room zeroes nObjeto before opening a shop, so closing without a choice leaves 0 and skips
  // the rebuild.
  if (g().nObjeto > 0) parent().call("actualiza");
}

}  // namespace pimka
