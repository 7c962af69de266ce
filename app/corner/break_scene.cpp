// Pimka's break: her yawn, the lullaby, and the two ways out.
#include "app/corner/break_scene.hpp"

#include <algorithm>

#include "app/app.hpp"
#include "app/corner/corner_texts.hpp"
#include "app/globals.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/display/fit.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_sequence.hpp"

namespace pimka {
namespace {

constexpr pk::Color kInk{0.45f, 0.30f, 0.70f, 1};  // a sleepy lilac
constexpr double kYawnEveryMs = 5000, kDayCheckMs = 1000;

void onTap(pk::DisplayObject& o, std::function<void()> fn) {
  o.touchListener = [fn = std::move(fn)](pk::TouchEvent& e) {
    if (e.phase == pk::TouchPhase::Ended) fn();
    return true;
  };
}

}  // namespace

void BreakScene::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  leaving_ = false;
  auto sky = d.newRect(view, static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2),
                       static_cast<float>(1.2 * gl.ANCHOt), static_cast<float>(gl.ALTOt));
  sky->setFillColor(0.86f, 0.84f, 0.98f);
  // Touches on the sky do nothing: the break is not tapped away.
  sky->touchListener = [](pk::TouchEvent&) { return true; };
  auto moon = d.newImage(view, "children/moon.png");
  moon->x = 700;
  moon->y = 110;

  pimka_ = d.newImage(view, "children/yawn.png");
  pimka_->anchorY = 1;
  pimka_->x = 270;
  pimka_->y = static_cast<float>(gl.ALTO) - 10;

  auto text = d.newEmbossedText(view, cornerTexts(gl.IDIOMA).breakTime, 705, 330, gl.mfont, 54, 400,
                                pk::TextAlign::Center);
  text->setColor(kInk);
  text->name = "breakText";
  // Clear of her pigtails (to x 480) on every screen.
  pk::fitToWidth(*text, 410);

  // The grown-ups' key, in the corner a child does not go for.
  auto key = d.newImage(view, "children/key.png");
  key->name = "breakGrownUp";
  key->xScale = key->yScale = 0.7f;
  key->x = std::min(890.f, static_cast<float>(gl.RIGHT) - 50);
  key->y = static_cast<float>(gl.ALTO) - 60;
  onTap(*key, [this] {
    app().gate().ask([this] {
      app().playClock().lift();
      engine().console().print("break lifted for today");
      leave("intro");
    });
  });
}

void BreakScene::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  pk::Engine& e = engine();
  e.console().print("break time");
  if (g().MusicOn) e.audio().play(e.audio().loadStream(kTune), {.loops = -1});
  yawn();
  performWithDelay(
      kYawnEveryMs, [this] { yawn(); }, 0);
  performWithDelay(
      kDayCheckMs, [this] { checkDay(); }, 0);
}

void BreakScene::yawn() {
  // A slow stretch up and back, like a yawn.
  pk::TweenManager& tw = engine().tweens();
  pk::TweenSequence(tw)
      .to(pimka_, {.xScale = 0.97f, .yScale = 1.05f},
          {.time = 900, .easing = pk::easing::inOutQuad})
      .to(pimka_, {.xScale = 1, .yScale = 1}, {.time = 1200})
      .start();
}

void BreakScene::checkDay() {
  // A new day (or a grown-up's lift from elsewhere) opens the games again.
  if (!app().breakDue()) leave(app().menuScene());
}

void BreakScene::leave(const std::string& scene) {
  if (leaving_) return;
  leaving_ = true;
  scenes().gotoScene(scene, pk::SceneEffect::Fade, kFadeMs);
}

void BreakScene::hide(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Will) return;
  app().gate().cancel();
  stopEverything();
}

}  // namespace pimka
