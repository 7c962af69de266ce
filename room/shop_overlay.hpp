// What the two shops share: the panel, frame, heart counter and close button over a white
// veil, a vertically scrolling list of items with price tags, the touch rules of an item (it
// acts only on a touch that began on it and ends on it; a vertical slide hands the touch to
// the list; the tap that stops a moving list only stops it), one choice per opening, the
// purchase itself (checked and paid on the stored balance, the wardrobe record saved before
// the profile) and closing (only the shop's own transitions are cancelled).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_scene.hpp"
#include "engine/audio/audio.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {

class HeartCounter;

class ShopOverlay : public AppScene {
 public:
  static constexpr double kCloseMs = 200;
  static constexpr float kSlideToScroll = 8;  // units up or down before the list takes over

  ~ShopOverlay() override;

  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // --- for tests ---
  pk::ScrollView* list() const { return list_.get(); }
  HeartCounter* counter() const { return counter_.get(); }
  pk::ImageButton* closeButton() const { return close_.get(); }
  // The group of item i of what is shown now (null when absent).
  pk::Group* item(int i) const;
  bool closing() const { return closing_; }

 protected:
  struct Item {
    std::shared_ptr<pk::Group> group;
    std::shared_ptr<pk::Image> image;
    float restScale = 1;
  };

  ShopOverlay(App& app, float listHeight, float listDY);

  // The veil, the panel, what `underFrame` adds (the tab strip), the frame, the list, the
  // counter and the close button.
  void buildFrame(pk::Group& view, const std::function<void()>& underFrame = {});
  // A fresh list content with item groups for 1..count at grid positions; `tagY` is the
  // price tag's place in the item group.
  void fillList(int count, const std::function<std::string(int)>& imagePath,
                const std::function<int(int)>& price, float anchorY, float scale, float rowHeight,
                float rowOffset, float popFrom, double popMs, float tagY);

  // What a finished tap on item i does.
  virtual void choose(int i) = 0;
  virtual void onClosing() = 0;

  // Buying: true when the stored balance covered the price; then the wardrobe record has
  // already been changed by `mark` and saved, the hearts are taken and the profile saved.
  bool buy(int price, const std::function<void()>& mark);

  // Ends the shop: input is closed from the first choice on.
  void closeShop();
  // The feedback of each outcome.
  void popItem(int i, double ms, bool thenClose);
  void popCounter(float from, double ms, bool thenClose);

  pk::TweenHandle tween(const pk::DisplayRef& obj, const pk::TweenProps& props, pk::TweenOptions o,
                        bool from);
  void play(const pk::SoundHandle& s) const;
  // Scrolls the list to content y over `ms`; a tap during this glide still chooses.
  void glideTo(float y, double ms);
  void printTouched(int i, int price) const;

  std::shared_ptr<pk::ScrollView> list_;
  std::unique_ptr<HeartCounter> counter_;
  std::shared_ptr<pk::ImageButton> close_;
  std::vector<Item> items_;  // by number, [0] unused
  bool closing_ = false;
  pk::SoundHandle wear_, buy_, wrong_;

 private:
  bool touchItem(int i, pk::TouchEvent& e);
  std::string tag() const { return "shop:" + name(); }

  float listHeight_, listDY_;
  int touchId_ = -1;  // the touch that began on an item, -1 when none
  int touchItem_ = 0;
  double glideUntil_ = 0;  // clock time the list's own glide ends
};

}  // namespace pimka
