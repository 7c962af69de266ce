// The choice of the child who plays.
#include "app/corner/who_is_playing_scene.hpp"

#include <algorithm>

#include "app/app.hpp"
#include "app/children/child_avatar.hpp"
#include "app/corner/corner_texts.hpp"
#include "app/globals.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/display/fit.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {
namespace {

// Shows a row of tappable avatars and turns one tap into the current child. create() builds the
// picture and the touch listeners, and show() starts the bobbing once the scene is on screen. A
// finished tap goes to chosen(), which selects the child and then leaves for the intro. hide()
// stops the motion first and releases the avatars afterwards.
constexpr pk::Color kInk{0.80f, 0.24f, 0.50f, 1};
constexpr float kRowY = 430, kAvatarScale = 1.0f, kMostSpacing = 220;

}  // namespace

void WhoIsPlayingScene::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  // chosen() leaves this flag set, so a view built again on the same scene object would ignore
  // taps without the reset.
  leaving_ = false;
  auto back = d.newRect(view, static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2),
                        static_cast<float>(1.2 * gl.ANCHOt), static_cast<float>(gl.ALTOt));
  back->setFillColor(1.0f, 0.88f, 0.93f);
  auto title = d.newEmbossedText(view, cornerTexts(gl.IDIOMA).whoIsPlaying,
                                 static_cast<float>(gl.ANCHO / 2), 150, gl.mfont, 64);
  title->setColor(kInk);
  pk::fitToWidth(*title, 900);

  avatars_.clear();
  const auto& kids = app().children().children();
  // Four children get min(220, 225) = 220 units between centres, five would get 180. The max with
  // 1 keeps an empty list from dividing by zero.
  const float n = static_cast<float>(kids.size());
  // As wide apart as a 4:3 screen holds four of them.
  const float spacing = std::min(kMostSpacing, 900 / std::max(1.f, n));
  // Centres the row: with ANCHO 960 and four children the first x is 480 - 220 * 3 / 2 = 150, and
  // the last is 810.
  float x = static_cast<float>(gl.ANCHO / 2) - spacing * (n - 1) / 2;
  for (const Child& c : kids) {
    auto avatar = newChildAvatar(d, view, c, x, kRowY, kAvatarScale);
    avatars_.push_back(avatar);
    // Copied by value because the listener runs after the loop, when the reference c is gone.
    const int slot = c.slot;
    avatar->touchListener = [this, slot](pk::TouchEvent& e) {
      if (e.phase == pk::TouchPhase::Ended) chosen(slot);
      return true;
    };
    x += spacing;
  }
}

void WhoIsPlayingScene::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  // The avatars bob gently, one after another, asking to be tapped.
  double delay = 0;
  for (const auto& avatar : avatars_) {
    engine().tweens().to(avatar, {.xScale = 0.96f, .yScale = 1.06f},
                         {.delay = delay, .time = 700, .iterations = 0, .yoyo = true});
    delay += 150;
  }
}

void WhoIsPlayingScene::chosen(int slot) {
  // The fade takes time, and a second tap during it must not switch to another child or start
  // another transition.
  if (leaving_) return;
  leaving_ = true;
  if (g().SoundOn) engine().audio().play(g().SoundButton);
  app().useChild(slot);
  scenes().gotoScene("intro", pk::SceneEffect::Fade, kMenuFadeMs);
}

void WhoIsPlayingScene::hide(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) stopEverything();
  if (phase == pk::ScenePhase::Did) avatars_.clear();
}

}  // namespace pimka
