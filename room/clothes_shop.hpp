// The overlay "tiendavest": the clothes of one category at a time (bags, dresses, shoes,
// bows, hats, glasses) under six tabs. An owned item is put on, an affordable one bought and
// put on; either closes the shop and the room dresses her anew.
#pragma once

#include <memory>
#include <vector>

#include "room/shop_overlay.hpp"

namespace pimka {

class ClothesShop : public ShopOverlay {
 public:
  struct Category {
    const char* word;  // "bolso": the pictures "zp/images/bolso" + i + ".png"
    int items;
    const char* prices;  // the price list of TablaCompras
    const char* worn;    // the worn number of TablaCompras
  };
  static const std::vector<Category>& categories();

  explicit ClothesShop(App& app);
  void create(pk::Group& view) override;

  // --- for tests ---
  int category() const { return category_; }
  bool changed() const { return changed_; }
  pk::Image* tab(int n) const { return tabs_.at(static_cast<size_t>(n - 1)).get(); }
  void showCategory(int n);

 protected:
  void choose(int i) override;
  void onClosing() override;

 private:
  int category_ = 1;
  bool changed_ = false;
  std::vector<std::shared_ptr<pk::Image>> tabs_;
};

}  // namespace pimka
