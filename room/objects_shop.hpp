// The overlay "tiendaobjs": the 96 room objects in one scrolling grid. An owned object is
// chosen, an affordable one bought; either closes the shop and the object flies into the room
// beside Pimka.
#pragma once

#include "room/shop_overlay.hpp"

namespace pimka {

class ObjectsShop : public ShopOverlay {
 public:
  explicit ObjectsShop(App& app);
  void create(pk::Group& view) override;

 protected:
  void choose(int i) override;
  void onClosing() override;

 private:
  int bought_ = 0;  // the object bought at this opening, 0 for none
};

}  // namespace pimka
