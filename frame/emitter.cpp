// Emitting: random start and end points, one out-quad transition per particle, self-removal,
// and the pop of balloons and bubbles. Each kind's first use in a run seeds the generator; that
// memory is one of the app's per-run services, so a fresh app (a new run, a new test) starts
// over.
#include "frame/emitter.hpp"

#include <cmath>
#include <ctime>

#include "app/app.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {
namespace {

// What a run remembers of each kind: whether it has been used, and its pop sound.
struct KindState {
  bool used = false;
  pk::SoundHandle pop;
};
struct RunState {
  KindState kinds[3];
};

// The clock in seconds: the virtual clock in a headless run (repeatable runs), the wall clock
// on a real window, where every start should look different.
uint64_t clockSeconds(pk::Engine& engine) {
  if (engine.config().headless) {
    return static_cast<uint64_t>(std::floor(engine.clock().now() / 1000.0));
  }
  return static_cast<uint64_t>(std::time(nullptr));
}

KindState& firstUse(App& app, EmitterKind kind) {
  pk::Engine& engine = app.engine();
  KindState& state = app.services().get<RunState>().kinds[static_cast<int>(kind)];
  if (!state.used) {
    state.used = true;
    engine.random().seed(emitterSeed(clockSeconds(engine), engine.config().seed));
    if (kind == EmitterKind::Balloon) state.pop = engine.audio().loadSound(kBalloonPopSound);
    if (kind == EmitterKind::Bubble) state.pop = engine.audio().loadSound(kBubblePopSound);
  }
  return state;
}

}  // namespace

uint64_t emitterSeed(uint64_t clockSeconds, std::optional<uint64_t> runSeed) {
  if (!runSeed) return clockSeconds;
  // The run's seed spread over all 64 bits (one step of splitmix64), so neighbouring seeds
  // give unrelated generators.
  uint64_t z = *runSeed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return clockSeconds ^ (z ^ (z >> 31));
}

Emitter EmitterMaker::operator()(double radiusRange, double particleRotation, double initScale,
                                 double endScale, double initAlpha, double endAlpha,
                                 double particleDuration) const {
  Emitter e;
  e.kind = kind;
  e.radiusRange = radiusRange;
  e.particleRotation = particleRotation;
  e.initScale = initScale;
  e.endScale = endScale;
  e.initAlpha = initAlpha;
  e.endAlpha = endAlpha;
  e.particleDuration = particleDuration;
  return e;
}

std::shared_ptr<pk::Image> emit(App& app, const Emitter& record, pk::Group& group, double x,
                                double y, const std::string& image) {
  pk::Engine& engine = app.engine();
  KindState& kind = firstUse(app, record.kind);
  pk::Random& random = engine.random();
  const double r = record.radiusRange;
  const auto x0 = random.between(x - r / 4, x + r / 4);
  const auto y0 = random.between(y - r / 4, y + r / 4);
  const auto x1 = random.between(x - r, x + r);
  const auto y1 = random.between(y - r, y + r);

  auto particle = engine.display().newImage(group, image);
  particle->x = static_cast<float>(x0);
  particle->y = static_cast<float>(y0);

  if (record.kind != EmitterKind::Plain) {
    const pk::SoundHandle pop = kind.pop;
    pk::Audio* audio = &engine.audio();
    std::weak_ptr<pk::Image> weak = particle;
    particle->touchListener = [weak, pop, audio](pk::TouchEvent& event) {
      if (event.phase == pk::TouchPhase::Ended) {
        if (auto p = weak.lock()) {
          p->touchListener = nullptr;  // a popped particle takes no further touches
          p->visible = false;
        }
        audio->play(pop);
      }
      return true;
    };
  }

  const auto rotation = random.between(1, record.particleRotation);
  particle->alpha = static_cast<float>(record.initAlpha);
  particle->xScale = particle->yScale = static_cast<float>(record.initScale);

  pk::TweenProps to;
  to.x = static_cast<float>(x1);
  to.y = static_cast<float>(y1);
  to.rotation = static_cast<float>(rotation);
  to.xScale = to.yScale = static_cast<float>(record.endScale);
  to.alpha = static_cast<float>(record.endAlpha);
  pk::TweenOptions options;
  options.time = record.particleDuration;
  options.easing = pk::easing::outQuad;
  options.removeOnComplete = true;
  engine.tweens().to(particle, to, std::move(options));
  return particle;
}

}  // namespace pimka
