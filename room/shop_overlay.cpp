// The shops' shared frame, item list and purchase.
#include "room/shop_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "app/app.hpp"
#include "app/wallet.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "frame/heart_counter.hpp"
#include "frame/safe_area.hpp"

namespace pimka {
namespace {

using pk::easing::outElastic;

constexpr float kCounterY = 60, kCounterScale = 0.75f;
constexpr float kColumnWidth = 210;

}  // namespace

ShopOverlay::ShopOverlay(App& app, float listHeight, float listDY)
    : AppScene(app), listHeight_(listHeight), listDY_(listDY) {}

// Defined here, where heart_counter.hpp is included, because the header only forward-declares
// HeartCounter and a unique_ptr needs the complete type to delete it.
ShopOverlay::~ShopOverlay() = default;

// Slot 0 is filler, so 1 is the lowest valid number. Before the first fillList the vector is empty
// and every number gives null. Testing i < 1 first keeps a negative number out of the unsigned
// cast.
pk::Group* ShopOverlay::item(int i) const {
  if (i < 1 || static_cast<size_t>(i) >= items_.size()) return nullptr;
  return items_[static_cast<size_t>(i)].group.get();
}

void ShopOverlay::play(const pk::SoundHandle& s) const {
  engine().audio().play(s);
}

// Stamps each transition with the shop's tag, which is how hide() can cancel them together. With
// `from` set, the object runs from `props` to the values it has at the call, so callers must put
// it in its resting state first.
pk::TweenHandle ShopOverlay::tween(const pk::DisplayRef& obj, const pk::TweenProps& props,
                                   pk::TweenOptions o, bool from) {
  o.tag = tag();
  return from ? engine().tweens().from(obj, props, o) : engine().tweens().to(obj, props, o);
}

// Must run before fillList() or show(), which use the list and counter made here. Creation order
// is drawing order: veil, panel, the caller's extras, frame, list, counter, close button.
void ShopOverlay::buildFrame(pk::Group& view, const std::function<void()>& underFrame) {
  pk::Display& d = engine().display();
  Globals& gl = g();
  const float cx = static_cast<float>(gl.ANCHO / 2), cy = static_cast<float>(gl.ALTO / 2);
  auto veil =
      d.newRect(view, cx, cy, static_cast<float>(gl.ANCHOt * 1.1), static_cast<float>(gl.ALTO));
  veil->setFillColor(1, 1, 1, 0.8f);
  // Claims every touch that reaches the veil, so none passes through to the room beneath.
  veil->touchListener = [](pk::TouchEvent&) { return true; };
  auto panel = d.newImage(view, "room/fondo0.png");
  panel->x = cx;
  panel->y = cy;
  // The default argument is an empty function, and calling one would throw.
  if (underFrame) underFrame();
  auto frame = d.newImage(view, "room/marco.png");
  frame->x = cx;
  frame->y = cy;
  list_ = d.newScrollView(view, cx, cy + listDY_, 825, listHeight_);
  list_->horizontalScroll = false;
  list_->name = "list";
  counter_ = std::make_unique<HeartCounter>(d, view, gl, gl.numMonedas);
  // Smaller than on the menu and above the list's window, so it covers none of the first
  // row; its pill's left end a margin in from the visible edge.
  counter_->group()->xScale = counter_->group()->yScale = kCounterScale;
  // Scaling about the group's origin moves its left end inwards, and the LEFT term puts it back.
  // With LEFT = -40, a point at -40 in the group scales to -30; adding -10 returns it to -40, and
  // the margin then shifts it right.
  counter_->group()->x = static_cast<float>(gl.LEFT * (1 - kCounterScale) + kSafeMargin);
  counter_->group()->y = kCounterY;
  counter_->group()->name = "counter";
  close_ = d.newImageButton(view, "backx.png", "backx.png");
  close_->name = "close";
  // Whole on the screen: at 900 a 4:3 screen cut 4 units off the button's right side.
  close_->x = static_cast<float>(
      std::min(900.0, gl.RIGHT - close_->normalImage().naturalWidth() / 2.0 - kSafeMargin));
  close_->y = 100;
  close_->onRelease = [this](pk::TouchEvent&) {
    if (closing_) return;
    closeShop();
  };
}

// May be called again to show other goods: the old content is cleared first, and a touch still in
// progress is forgotten because its item number would now mean another item.
void ShopOverlay::fillList(int count, const std::function<std::string(int)>& imagePath,
                           const std::function<int(int)>& price, float anchorY, float scale,
                           float rowHeight, float rowOffset, float popFrom, double popMs,
                           float tagY) {
  pk::Display& d = engine().display();
  Globals& gl = g();
  list_->content().clear();
  auto content = d.newGroup(list_);
  items_.assign(static_cast<size_t>(count) + 1, Item{});
  touchId_ = -1;
  touchItem_ = 0;
  float lastY = 0;
  for (int i = 1; i <= count; ++i) {
    // Four columns, both indices counted from 1: item 4 is column 4 of row 1, item 6 is column 2
    // of row 2, with x = 1.5 * 210 = 315.
    const int k = (i - 1) % 4 + 1, r = (i - 1) / 4 + 1;
    Item& it = items_[static_cast<size_t>(i)];
    it.group = d.newGroup(content);
    it.group->name = "item" + std::to_string(i);
    it.group->x = (k - 0.5f) * kColumnWidth;
    it.group->y = (r - rowOffset) * rowHeight;
    lastY = it.group->y;
    it.image = d.newImage(it.group, imagePath(i));
    it.image->anchorY = anchorY;
    it.image->xScale = it.image->yScale = scale;
    it.restScale = scale;
    // Relies on the resting scale set just above, since this transition ends at the current
    // values. The delay grows with the number, making the items appear one after another: item 1
    // starts after 30 ms, item 10 after 300 ms and runs 100 ms longer than popMs.
    tween(it.image, {.xScale = popFrom, .yScale = popFrom, .alpha = 0},
          {.delay = 30.0 * i, .time = popMs + 10.0 * i, .easing = outElastic}, true);
    // A price of zero or less gets no tag.
    const int p = price(i);
    if (p > 0) {
      auto tagImg = d.newImage(it.group, "room/cartel.png");
      tagImg->y = tagY;
      auto text = d.newText(it.group, std::to_string(p), 4, tagY - 2, gl.mfont, 28);
      text->setFillColor(gl.CROSA.r, gl.CROSA.g, gl.CROSA.b);
    }
    it.group->touchListener = [this, i](pk::TouchEvent& e) { return touchItem(i, e); };
  }
  // lastY is the last row's position, plus room for the lower part of that row; an empty list gets
  // a height of 100.
  list_->setScrollHeight(lastY + 100);
}

bool ShopOverlay::touchItem(int i, pk::TouchEvent& e) {
  switch (e.phase) {
    case pk::TouchPhase::Began:
      // A tap on a list still coasting from a finger only stops it (the shop's own glides
      // do not count); a closing shop takes no more choices.
      if (closing_ || (list_->isScrolling() && engine().clock().now() >= glideUntil_)) {
        list_->takeFocus(e);
        return true;
      }
      // The touch and its item are remembered as a pair; later phases are matched against both, so
      // a second finger cannot finish the first one's tap.
      touchId_ = e.id;
      touchItem_ = i;
      e.setFocus(items_[static_cast<size_t>(i)].group.get());
      return true;
    case pk::TouchPhase::Moved:
      if (e.id != touchId_ || touchItem_ != i) return false;
      // Measured from where the touch began, in either direction: 8 units is still a tap, anything
      // more is a scroll. The pair is cleared before the list takes over, so this touch can no
      // longer choose.
      if (std::fabs(e.y - e.yStart) > kSlideToScroll) {
        touchId_ = -1;
        touchItem_ = 0;
        list_->takeFocus(e);
      }
      return true;
    case pk::TouchPhase::Ended: {
      // Evaluated before the reset below, which would otherwise make the comparison fail each
      // time.
      const bool mine = e.id == touchId_ && touchItem_ == i;
      touchId_ = -1;
      touchItem_ = 0;
      e.setFocus(nullptr);
      // Only a touch that began here and ends here chooses: sliding onto an item does not.
      if (!mine || closing_ || !items_[static_cast<size_t>(i)].group->hitTest({e.x, e.y}))
        return true;
      // The touch state is already cleared and the focus released, so the handler may refill the
      // list.
      choose(i);
      return true;
    }
    case pk::TouchPhase::Cancelled:
      if (e.id == touchId_) {
        touchId_ = -1;
        touchItem_ = 0;
      }
      return true;
  }
  return true;
}

void ShopOverlay::printTouched(int i, int price) const {
  engine().console().print("object " + std::to_string(i) + " was touched");
  engine().console().print("precio " + std::to_string(price));
}

// A price equal to the balance is accepted. A refusal at the first check comes before `mark` runs,
// leaving the record and the hearts untouched.
bool ShopOverlay::buy(int price, const std::function<void()>& mark) {
  Wallet& wallet = app().wallet();
  if (price > wallet.balance()) return false;
  // The item first: a run ended between the two saves keeps the item and the hearts, never
  // the hearts' loss without the item.
  mark();
  app().SalvaCompras();
  if (!wallet.spend(price)) return false;  // cannot happen: checked above, one thread
  // The wallet holds the true balance; the global and the counter are copies brought into line
  // after the payment.
  g().numMonedas = wallet.balance();
  counter_->setValue(g().numMonedas);
  return true;
}

void ShopOverlay::popItem(int i, double ms, bool thenClose) {
  const Item& it = items_[static_cast<size_t>(i)];
  // Keeps the enlarged picture from being covered by neighbouring items.
  it.group->toFront();
  // Its own entrance may still be running: the choice's pop replaces it.
  engine().tweens().cancel(it.image.get());
  // The pop ends at whatever values the picture has now, so scale and opacity are restored first;
  // an entrance stopped halfway would otherwise leave it small and faint. With a resting scale of
  // 0.8 it starts at 1.2 and settles back to 0.8.
  it.image->xScale = it.image->yScale = it.restScale;
  it.image->alpha = 1;
  pk::TweenOptions o{.time = ms, .easing = outElastic};
  if (thenClose) o.onComplete = [this] { closeShop(); };
  const float s = it.restScale * 1.5f;
  tween(it.image, {.xScale = s, .yScale = s}, o, true);
}

void ShopOverlay::popCounter(float from, double ms, bool thenClose) {
  auto group = counter_->group();
  engine().tweens().cancel(group.get());
  group->xScale = group->yScale = 1;
  pk::TweenOptions o{.time = ms, .easing = outElastic};
  if (thenClose) o.onComplete = [this] { closeShop(); };
  tween(group, {.xScale = from, .yScale = from}, o, true);
}

void ShopOverlay::glideTo(float y, double ms) {
  // Lets touchItem() tell this glide from a finger's coasting. A 1000 ms glide begun at 5000 lets
  // a tap at 5400 choose; from 6000 on, a tap on a moving list only stops it.
  glideUntil_ = engine().clock().now() + ms;
  list_->scrollToPosition(std::nullopt, y, ms);
}

void ShopOverlay::closeShop() {
  closing_ = true;
  // Hides only while this shop is still the overlay, so a late completion callback cannot close
  // something else.
  if (scenes().overlay() == this) scenes().hideOverlay(pk::SceneEffect::Fade, kCloseMs);
}

void ShopOverlay::show(pk::ScenePhase phase) {
  Globals& gl = g();
  if (phase == pk::ScenePhase::Will) {
    if (gl.SoundOn) {
      pk::Audio& au = engine().audio();
      wear_ = au.loadSound("mp3/coloca5.mp3");
      buy_ = au.loadSound("mp3/boton2.mp3");
      wrong_ = au.loadSound("mp3/wrong4.mp3");
    }
    // Parks the list off its resting place before the fade-in, giving the glide at the end of this
    // method a distance to cover.
    list_->scrollToPosition(std::nullopt, -100.0f);
    return;
  }
  if (gl.SoundOn) play(engine().audio().loadSound("mp3/pop3.mp3"));
  gl.numMonedas = app().wallet().balance();
  counter_->setValue(gl.numMonedas);
  glideTo(0, 1000);
}

void ShopOverlay::hide(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Will) return;
  // Set here as well as in closeShop(), so items also stop responding when the overlay is hidden
  // by another route.
  closing_ = true;
  // Only the shop's own transitions: the room's objects keep popping beneath.
  engine().tweens().cancelTag(tag());
  onClosing();
}

}  // namespace pimka
