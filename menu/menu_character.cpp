// The six character variants and the timeline of one appearance.
#include "menu/menu_character.hpp"

#include <stdexcept>
#include <string>

#include "app/app.hpp"
#include "app/app_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {
namespace {

// Row v - 1 holds variant v. variant() checks v against kVariants, not this vector's size, so the
// two must change together. Variant 4 makes 100 passes of 400 ms, 40 s in all, which outlasts its
// walk.
const std::vector<CharacterVariant>& variants() {
  static const std::vector<CharacterVariant> kVariants = {
      {421, 4, {1, 2, 3, 4, 1}, 800, 2},  {438, 6, {1, 2, 3, 4, 5, 6}, 800, 3},
      {423, 6, {1, 2, 3, 4, 5}, 2800, 1}, {425, 2, {1, 2}, 400, 100},
      {421, 2, {1, 2}, 3000, 2},          {422, 2, {1, 2}, 3000, 1},
  };
  return kVariants;
}

// The walking variant plays from the start and leaves to the left.
constexpr int kWalker = 4;
// The walk lasts until 13000 ms but the fade-out begins at 8000, halfway: a sprite starting at x =
// 500 disappears near x = -250.
constexpr double kWalkAtMs = 3000, kWalkMs = 10000, kWalkToX = -1000;
constexpr double kFadeInAtMs = 4000, kFadeOutAtMs = 8000, kFadeMs = 100;

}  // namespace

const CharacterVariant& MenuCharacter::variant(int v) {
  if (v < 1 || v > kVariants) {
    throw std::out_of_range("MenuCharacter: no variant " + std::to_string(v));
  }
  return variants()[static_cast<size_t>(v - 1)];
}

std::string MenuCharacter::sheetPath(int v) {
  return "menus/zp" + std::to_string(v) + ".png";
}

std::shared_ptr<pk::Sprite> MenuCharacter::start(AppScene& scene, pk::Group& parent, int v) {
  const CharacterVariant& cv = variant(v);
  pk::Engine& e = scene.engine();
  pk::Display& d = e.display();
  auto sheet = d.newImageSheet(sheetPath(v), cv.frameWidth, kFrameHeight, cv.sheetFrames);
  pk::SpriteSequence seq;
  seq.name = "zp" + std::to_string(v);
  seq.frames = cv.frames;
  seq.time = cv.passMs;
  seq.loopCount = cv.passes;
  auto sprite = d.newSprite(parent, sheet, {seq});
  sprite->x = static_cast<float>(300 + e.random().between(1, 400));
  sprite->y = static_cast<float>(scene.g().ALTO - 250);
  sprite->alpha = 0;

  pk::TweenManager& tweens = e.tweens();
  if (v == kWalker) {
    sprite->play();
    tweens.to(sprite, {.x = static_cast<float>(kWalkToX)},
              {.delay = kWalkAtMs, .time = kWalkMs, .easing = pk::easing::linear});
  }
  // The timers hold the sprite weakly so they don't keep it alive. The menu may still own one
  // already taken off the display, hence the removed() test as well.
  std::weak_ptr<pk::Sprite> weak = sprite;
  scene.performWithDelay(kFadeInAtMs, [weak, &tweens] {
    auto s = weak.lock();
    if (!s || s->removed()) return;
    tweens.to(s, {.alpha = 1}, {.time = kFadeMs, .onComplete = [weak] {
                                  auto sp = weak.lock();
                                  // The other variants start moving only once fully visible, at
                                  // about 4100 ms; variant 1's two 800 ms passes then end near
                                  // 5700. The walker is already playing, and the test keeps it
                                  // from being started again.
                                  if (sp && !sp->isPlaying()) sp->play();
                                }});
  });
  scene.performWithDelay(kFadeOutAtMs, [weak, &tweens] {
    auto s = weak.lock();
    if (!s || s->removed()) return;
    tweens.to(s, {.alpha = 0}, {.time = kFadeMs});
  });
  return sprite;
}

}  // namespace pimka
