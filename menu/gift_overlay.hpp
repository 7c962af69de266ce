// The daily gift, overlay "gift": three wrapped boxes over the menu hiding 100, 200 and 500
// hearts in a shuffled order. The first touch picks one box; it opens, its hearts burst out
// and are paid into the balance and saved at once, and the overlay closes itself about 3.8 s
// after the pick, asking the menu to bounce its counter to the new balance (ActuaMarcador).
#pragma once

#include <array>
#include <memory>

#include "app/app_scene.hpp"

namespace pk {
class Group;
class Image;
class Text;
}  // namespace pk

namespace pimka {

class GiftOverlay : public AppScene {
 public:
  static constexpr int kBoxes = 3;
  static constexpr double kBoxY = 450;
  static constexpr double kMoveMs = 400;
  static constexpr double kGrowAtMs = 3500;
  static constexpr double kGrowMs = 300;
  static constexpr double kCloseFadeMs = 200;
  static constexpr int kBurstRounds = 20;  // of three particle images each

  using AppScene::AppScene;

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // --- what tests and tools look at ---
  // The amount in box i (1..3).
  int amount(int box) const { return amounts_.at(static_cast<size_t>(box - 1)); }
  pk::Group* box(int i) const { return boxes_.at(static_cast<size_t>(i - 1)).get(); }
  pk::Image* openBox(int i) const { return opened_.at(static_cast<size_t>(i - 1)).get(); }
  pk::Text* title() const { return title_.get(); }
  pk::Text* line() const { return line_.get(); }
  pk::Group* badge() const { return badge_.get(); }
  int pickedBox() const { return picked_; }  // 0 before the pick
  bool paid() const { return paid_; }

 private:
  void pick(int i);
  void burst(int amount, double x, double y);
  void pay(int amount);
  // Scales a text down, never up, so it stays within `width`.

  std::array<int, kBoxes> amounts_{100, 200, 500};
  std::array<std::shared_ptr<pk::Group>, kBoxes> boxes_;
  std::array<std::shared_ptr<pk::Image>, kBoxes> opened_;
  std::shared_ptr<pk::Text> title_, line_;
  std::shared_ptr<pk::Group> badge_;
  int picked_ = 0;
  bool paid_ = false;
};

}  // namespace pimka
