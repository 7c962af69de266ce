// The celebration's life: payout and save when built, the variant and the count-up when it
// has appeared, the self-closing timer, and the clear-up as it starts to close.
#include "frame/celebration.hpp"

#include <algorithm>
#include <cmath>

#include "app/app.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/celebration_artwork.hpp"
#include "frame/celebration_makers.hpp"
#include "frame/emitter.hpp"
#include "frame/falling_objects.hpp"
#include "frame/heart_counter.hpp"

namespace pimka {
namespace {

// The effect timers of each variant: maker, every T ms, n calls.
struct EffectTimer {
  Maker maker;
  double everyMs;
  int times;
};

std::vector<EffectTimer> effectsOf(int variant) {
  switch (variant) {
    case 2:
    case 9:
      return {{Maker::Sparkles, 100, 30}, {Maker::Balloons, 100, 40}};
    case 3:
      return {{Maker::Sparkles, 100, 30}, {Maker::Stars, 100, 40}, {Maker::Confetti, 200, 20}};
    case 4:
      return {{Maker::Sparkles, 130, 30}, {Maker::Bubbles, 200, 20}};
    case 10:
      return {{Maker::Sparkles, 100, 40}, {Maker::Cupcakes, 40, 100}, {Maker::Stars, 100, 40}};
    default:
      return {};
  }
}

float f(double v) {
  return static_cast<float>(v);
}

}  // namespace

Celebration::Celebration(App& app) : AppScene(app) {}
Celebration::~Celebration() = default;

void Celebration::create(pk::Group& view) {
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  Globals& gl = g();

  // The pink of the counters, every component doubled and capped at 1.
  background_ = d.newRect(view, f(gl.ANCHO / 2), f(gl.ALTO / 2), f(1.1 * gl.ANCHOt), f(gl.ALTO));
  background_->setFillColor(std::min(1.0f, 2 * gl.CROSA.r), std::min(1.0f, 2 * gl.CROSA.g),
                            std::min(1.0f, 2 * gl.CROSA.b));
  e.tweens().from(background_, {.alpha = 0.0f}, {.time = kBackgroundFadeMs});
  effects_ = d.newGroup(view);
  artwork_ = d.newGroup(view);
  walls_ = d.newGroup(view);
  counterLayer_ = d.newGroup(view);
  counterEffects_ = d.newGroup(counterLayer_);
  openingBurst(*effects_);

  // The payout: the record holds the new balance at once, the working copy the old one until
  // the menu or a shop reloads it.
  old_ = app().wallet().balance();
  gl.numMonedas = old_;
  new_ = app().wallet().pay(std::max(0, gl.PREMIO));
  app().noteHeartsEarned(gl.PREMIO);
}

void Celebration::openingBurst(pk::Group& layer) {
  // Something to see from the very first frame, while the variant's own effects start up: a
  // ring of sparkles that opens round the middle and fades as the artwork comes in. Fixed
  // places, so it draws nothing from the run's random numbers.
  pk::Engine& e = engine();
  const Globals& gl = g();
  auto burst = e.display().newGroup(layer);
  burst->name = "openingBurst";
  burst->x = f(gl.ANCHO / 2);
  burst->y = f(gl.ALTO / 2);
  for (int i = 0; i < kOpeningSparkles; ++i) {
    const double a = 2 * M_PI * i / kOpeningSparkles;
    auto s = e.display().newImage(burst, "brillo" + std::to_string(i % 4 + 1) + ".png");
    const double r = i % 2 == 0 ? 230 : 150;
    s->x = f(r * std::cos(a));
    s->y = f(r * std::sin(a) * 0.8);
    s->xScale = s->yScale = i % 2 == 0 ? 1.3f : 1.0f;
    e.tweens().from(s, {.x = 0.0f, .y = 0.0f, .rotation = -90.0f, .xScale = 0.4f, .yScale = 0.4f},
                    {.time = 700, .easing = pk::easing::outBack});
  }
  e.tweens().to(burst, {.alpha = 0.0f},
                {.delay = kOpeningHoldMs, .time = 500, .removeOnComplete = true});
}

void Celebration::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  Globals& gl = g();
  gl.nCelebration += 1;
  if (gl.nCelebration > 10 || gl.nCelebration < 1) gl.nCelebration = 1;
  variant_ = gl.nCelebration;
  startVariant(variant_);

  performWithDelay(kShowMs, [this] { scenes().hideOverlay(pk::SceneEffect::Fade, kCloseFadeMs); });

  counter_ = std::make_unique<HeartCounter>(engine().display(), *counterLayer_, gl, gl.numMonedas);
  engine().tweens().from(counter_->group(), {.xScale = 2.0f, .yScale = 2.0f, .alpha = 0.0f},
                         {.time = kCounterInMs,
                          .easing = pk::easing::outElastic,
                          .onComplete = [this] { startCountUp(); }});
}

void Celebration::hide(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Will) return;
  g().PREMIO = 0;
  engine().tweens().cancelAll();
  releaseHeld();  // the effect timers and the closing timer, if still pending
  counting_ = false;
}

void Celebration::startVariant(int variant) {
  pk::Engine& e = engine();
  // The celebration's sounds play whatever the sound switch says.
  if (const std::string sound = CelebrationArtwork::startSound(variant); !sound.empty()) {
    e.audio().play(e.audio().loadSound(sound));
  }
  makers_ = std::make_unique<CelebrationMakers>(app(), *effects_, g());
  for (const EffectTimer& t : effectsOf(variant)) {
    const Maker maker = t.maker;
    performWithDelay(
        t.everyMs, [this, maker] { makers_->make(maker); }, t.times);
  }
  if (auto kind = FallingObjects::forVariant(variant)) {
    pile_ = std::make_unique<FallingObjects>(e, g(), *effects_, *walls_);
    pile_->start(*kind);
    performWithDelay(kPileGoesMs, [this] { pile_->goAway(); });
  }
  art_ = std::make_unique<CelebrationArtwork>(e, *this, g(), *artwork_);
  art_->build(variant);
}

void Celebration::startCountUp() {
  if (new_ == 0) return;  // nothing to count: the counter stays as it is
  shown_ = old_;
  step_ = (new_ - old_) * kCountRate / kCountTime;
  countFrames_ = 0;
  counting_ = true;
  // Per-frame listeners run after the transitions, so one added here would already hear
  // this frame; the count starts on the next.
  countFrom_ = engine().clock().frames();
  countListener_ = addFrameListener([this](const pk::FrameEvent&) { countStep(); });
}

void Celebration::countStep() {
  if (!counting_ || engine().clock().frames() == countFrom_) return;
  ++countFrames_;
  const double steps = kCountTime / kCountRate;  // 66.67: steps 1 to 67 add, the 68th lands
  if (countFrames_ < steps + 1) {
    // From the whole numbers, so the 67th frame shows old + 1.005 x (new - old) exactly.
    shown_ = old_ + (static_cast<double>(new_ - old_) * kCountRate * countFrames_) / kCountTime;
    counter_->setValue(static_cast<int>(std::trunc(shown_)));
  } else {
    counter_->setValue(new_);
    counting_ = false;
    removeFrameListener(countListener_);
  }
  if (step_ > 1) {
    const Emitter hearts = emitter::createEmitter(130, 60, 0.8, 0.1, 1, 0, 1000);
    emit(app(), hearts, *counterEffects_, g().LEFT + 90, 60, "images/corazons.png");
  }
}

}  // namespace pimka
