// The daily gift: building, the pick, the burst that pays, and the close.
#include "menu/gift_overlay.hpp"

#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/display/fit.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/emitter.hpp"
#include "frame/heart_badge.hpp"
#include "frame/screen_frame.hpp"
#include "frame/shuffle_table.hpp"
#include "menu/gift_texts.hpp"

namespace pimka {
namespace {

constexpr const char* kOpenSound = "mp3/ui_menu_popup_message_06.mp3";
constexpr const char* kPickSound = "mp3/jackpot.mp3";
// The widest a text may be: inside the frame's border, with a margin.
constexpr float kTextWidth = 820;

}  // namespace

void GiftOverlay::create(pk::Group& view) {
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  const Globals& gl = g();
  const auto cx = static_cast<float>(gl.ANCHO / 2), cy = static_cast<float>(gl.ALTO / 2);

  std::vector<int> amounts = {100, 200, 500};
  shuffleTable(e.random(), amounts);
  for (int i = 0; i < kBoxes; ++i)
    amounts_[static_cast<size_t>(i)] = amounts[static_cast<size_t>(i)];

  auto bg =
      d.newRect(view, cx, cy, static_cast<float>(1.3 * gl.ANCHOt), static_cast<float>(gl.ALTOt));
  bg->setFillColor(1, 0.7529411764705882f, 0.8313725490196079f);
  // The menu's frame, its sides at the visible edges on every shape.
  addScreenFrame(d, view, gl);

  const GiftTexts& texts = giftTexts(gl.IDIOMA);
  title_ = d.newText(view, texts.title, cx, 120, gl.mfont, 70);
  title_->setColor(gl.CROSA);
  pk::fitToWidth(*title_, kTextWidth);
  // White as given, embossed with a deep pink edge: plain white is hard to read on the
  // light pink background.
  auto line = d.newEmbossedText(view, texts.line, cx, 200, gl.mfont, 40);
  line->setColor({1, 1, 1, 1});
  line->setEmbossColor({1, 1, 1, 0.6f}, {0.55f, 0.16f, 0.36f, 0.9f});
  line_ = line;
  pk::fitToWidth(*line_, kTextWidth);

  for (int i = 1; i <= kBoxes; ++i) {
    auto box = d.newGroup(view);
    box->name = "gift" + std::to_string(i);
    box->x = static_cast<float>(gl.ANCHO / 2 + (i - 2) * 300);
    box->y = static_cast<float>(kBoxY);
    auto rays = d.newImage(box, "images/brillos.png");
    rays->alpha = 0.7f;
    rays->xScale = rays->yScale = 1.65f;
    rays->rotation = static_cast<float>(90 * i);
    // About 5.4 degrees a second, for as long as anyone waits.
    e.tweens().to(rays, {.rotation = 54000}, {.time = 9999999});
    auto closed = d.newImage(box, "images/regalo" + std::to_string(i) + ".png");
    closed->xScale = closed->yScale = 0.7f;
    auto open = d.newImage(box, "images/regalo" + std::to_string(i) + "c.png");
    open->y = -75;
    open->xScale = open->yScale = 0.9f;
    open->alpha = 0;
    // Only the box itself takes touches: the turning rays reach over the neighbouring boxes.
    closed->touchListener = [this, i](pk::TouchEvent& ev) {
      if (picked_ != 0) return false;  // one pick per gift
      if (ev.phase == pk::TouchPhase::Began) pick(i);
      return true;
    };
    boxes_[static_cast<size_t>(i - 1)] = box;
    opened_[static_cast<size_t>(i - 1)] = open;
  }
}

void GiftOverlay::show(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) {
    if (g().SoundOn) engine().audio().play(engine().audio().loadSound(kOpenSound));
    return;
  }
  engine().console().print("IDIOMA " + std::to_string(g().IDIOMA));
}

void GiftOverlay::hide(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Will) return;
  // A box picked but closed before it opened (another overlay took the place) still pays.
  if (picked_ != 0 && !paid_) pay(amount(picked_));
  if (!isOverlay()) return;
  parent().call("ActuaMarcador");
}

void GiftOverlay::pick(int i) {
  pk::Engine& e = engine();
  pk::TweenManager& tw = e.tweens();
  picked_ = i;
  if (g().SoundOn) e.audio().play(e.audio().loadSound(kPickSound));
  e.console().print("object " + std::to_string(i) + " was touched");
  for (int k = 1; k <= kBoxes; ++k) {
    if (k != i) tw.to(boxes_[static_cast<size_t>(k - 1)], {.alpha = 0}, {.time = 300});
  }
  auto box = boxes_[static_cast<size_t>(i - 1)];
  std::weak_ptr<pk::Group> weak = box;
  tw.to(box, {.x = static_cast<float>(g().ANCHO / 2)},
        {.time = kMoveMs, .easing = pk::easing::outQuad, .onComplete = [this, i, weak] {
           auto b = weak.lock();
           if (!b) return;
           opened_[static_cast<size_t>(i - 1)]->alpha = 1;
           burst(amount(i), b->x, b->y);
         }});
  tw.to(box, {.xScale = 1.3f}, {.delay = 400, .time = 3500, .easing = pk::easing::outElastic});
  tw.to(box, {.yScale = 1.3f}, {.delay = 300, .time = 3500, .easing = pk::easing::outElastic});
  // Made after the stretch, so it wins over the stretch's last few hundred milliseconds.
  tw.to(box, {.xScale = 3, .yScale = 3, .alpha = 0},
        {.delay = kGrowAtMs, .time = kGrowMs, .onComplete = [this] {
           scenes().hideOverlay(pk::SceneEffect::Fade, kCloseFadeMs);
         }});
}

void GiftOverlay::burst(int amount, double x, double y) {
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  pay(amount);

  const Emitter em = emitter::createEmitter(500, 30, 1, 1.5, 1, 0, 2000);
  for (int n = 0; n < kBurstRounds; ++n) {
    for (const char* image : {"brillo3.png", "images/corazonb.png", "images/hearts.png"}) {
      emit(app(), em, view(), x, y, image);
    }
  }

  badge_ =
      makeHeartBadge(d, view(), amount, x, y, {.heart = "images/corazongr.png", .textSize = 160});
  badge_->xScale = badge_->yScale = 0.1f;
  e.tweens().to(badge_, {.xScale = 1.3f, .yScale = 1.3f}, {.time = 1500});
  e.tweens().to(badge_, {.alpha = 0}, {.delay = 2500, .time = 200, .removeOnComplete = true});
}

void GiftOverlay::pay(int amount) {
  if (paid_) return;
  paid_ = true;
  Globals& gl = g();
  engine().console().print("monedas " + std::to_string(amount));
  // The menu zeroed PREMIO when it appeared; it keeps this amount until the menu hides.
  gl.PREMIO += amount;
  gl.numMonedas = app().wallet().pay(amount);
}

}  // namespace pimka
