// The clothes shop: tabs, the items of a category, wearing and buying.
#include "room/clothes_shop.hpp"

#include "app/app.hpp"
#include "app/records.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "room/room_layout.hpp"

namespace pimka {
namespace {

namespace layout = room_layout;

// The window ends where the third row of items begins, so no row lies cut under the tab
// strip while the list rests.
constexpr float kListHeight = 388, kListDY = -59;
constexpr float kItemScale = 0.4f, kItemAnchor = 0.9f;

}  // namespace

const std::vector<ClothesShop::Category>& ClothesShop::categories() {
  // The order is the tab order: showCategory and choose both index with the tab number less one,
  // so a moved entry would show under the wrong tab. Being static, the entries outlive the
  // callbacks that hold references to them.
  static const std::vector<Category> kCategories = {
      {"bolso", 23, "Bolsos", "Bolso"},          {"vestido", 31, "Vestidos", "Vestido"},
      {"zapato", 28, "Zapatos", "Zapato"},       {"lazo", 49, "Lazos", "Lazo"},
      {"sombrero", 26, "Sombreros", "Sombrero"}, {"gafa", 23, "Gafas", "Gafa"}};
  return kCategories;
}

ClothesShop::ClothesShop(App& app) : ShopOverlay(app, kListHeight, kListDY) {}

void ClothesShop::create(pk::Group& view) {
  pk::Display& d = engine().display();
  Globals& gl = g();
  category_ = 1;
  changed_ = false;
  closing_ = false;
  buildFrame(view, [&] {
    auto strip = d.newImage(view, "room/botonesr.png");
    strip->x = static_cast<float>(gl.ANCHO / 2);
    strip->y = layout::kStripY;
  });
  tabs_.clear();
  for (int n = 1; n <= layout::kTabs; ++n) {
    auto t = d.newImage(view, "room/bot" + std::to_string(n) + ".png");
    t->name = "tab" + std::to_string(n);
    t->x = layout::kTabX[n - 1];
    t->y = layout::kTabY;
    // Only the picked tab's picture shows; the others stay at 0.01, practically invisible, and
    // still carry their touch listener.
    t->alpha = n == 1 ? 1 : 0.01f;
    t->touchListener = [this, n](pk::TouchEvent& e) {
      // Once an item has been chosen the shop is on its way out, and a tab touch no longer changes
      // the category, though the touch is still consumed.
      if (e.phase == pk::TouchPhase::Began && !closing_) showCategory(n);
      return true;
    };
    tabs_.push_back(t);
  }
  // Must follow the loop, since showCategory indexes tabs_ for all six tabs.
  showCategory(1);
}

void ClothesShop::showCategory(int n) {
  if (n < 1 || n > layout::kTabs) return;
  for (size_t t = 0; t < tabs_.size(); ++t) tabs_[t]->alpha = 0.01f;
  tabs_[static_cast<size_t>(n - 1)]->alpha = 1;
  category_ = n;
  glideTo(0, 1000);
  const Category& c = categories()[static_cast<size_t>(n - 1)];
  Records& rec = app().records();
  // The callbacks capture c by reference, which holds because it refers to the static table and
  // not to a local copy.
  fillList(
      c.items,
      [&c](int i) { return "zp/images/" + std::string(c.word) + std::to_string(i) + ".png"; },
      [this, &rec, &c](int i) { return rec.comprasListInt(g().TablaCompras, c.prices, i); },
      kItemAnchor, kItemScale, 190, 0.4f, 0.6f, 1700, 25);
}

void ClothesShop::choose(int i) {
  Records& rec = app().records();
  Globals& gl = g();
  const Category& c = categories()[static_cast<size_t>(category_ - 1)];
  // The list belongs to the category on show, so i means something only together with category_.
  const int price = rec.comprasListInt(gl.TablaCompras, c.prices, i);
  printTouched(i, price);
  auto wear = [&] {
    // The number is stored first and normalised after: choosing bag 1 writes Bolso = 1, which the
    // loop turns into 0. The loop looks at all four fields, not just the one written.
    rec.setComprasField(gl.TablaCompras, c.worn, i);
    // Item 1 of bags, hats and glasses means wearing none.
    for (const char* none : {"Bolso", "Sombrero", "Gafa", "Otro"})
      if (rec.comprasInt(gl.TablaCompras, none) == 1) rec.setComprasField(gl.TablaCompras, none, 0);
  };
  if (price <= 0) {  // owned (and a price at or below 0 counts as owned)
    closing_ = true;
    changed_ = true;
    play(wear_);
    wear();
    app().SalvaCompras();
    popItem(i, 300, true);
    return;
  }
  // Buying writes a price of 0 over the item's entry, which is what marks it as owned: the next
  // choice of it takes the branch above.
  const bool bought = buy(price, [&] {
    rec.setComprasListEntry(gl.TablaCompras, c.prices, i, 0);
    wear();
  });
  if (bought) {
    closing_ = true;
    changed_ = true;
    play(buy_);
    popCounter(3, 700, true);
    popItem(i, 700, false);
    return;
  }
  // A refused purchase leaves closing_ and changed_ alone, so the tabs go on working and another
  // item can be chosen.
  play(wrong_);
  popCounter(1.5f, 500, false);
}

void ClothesShop::onClosing() {
  // The room's "actualiza" builds the character again from the worn numbers. Without a change it
  // is skipped, and she stays as she is.
  if (changed_) parent().call("actualiza");
}

}  // namespace pimka
