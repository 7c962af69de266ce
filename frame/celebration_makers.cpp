// The makers' emitter values and pictures.
#include "frame/celebration_makers.hpp"

#include <string>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "frame/emitter.hpp"

namespace pimka {

// Turns one timer tick of a celebration into a small burst of particles. The caller names a maker,
// which sets up an emitter from fixed values and hands it to emit once per particle, with a random
// point and a random picture number. Nothing is kept between calls, so calls may come in any order
// and number. The draws share the engine's generator, so adding one shifts the results of those
// that follow.
CelebrationMakers::CelebrationMakers(App& app, pk::Group& layer, const Globals& g)
    : app_(app), engine_(app.engine()), layer_(layer), g_(g) {}

// These counts repeat the loops below by hand, so change both together. Variant 2 makes 30 calls
// of Sparkles and 40 of Balloons: 30 x 12 + 40 x 1 = 400 particles.
int CelebrationMakers::particlesPerCall(Maker maker) {
  switch (maker) {
    case Maker::Sparkles:
      return 12;
    case Maker::Stars:
      return 10;
    case Maker::Confetti:
      return 4;  // one piece of each of three shapes, one poppable
    case Maker::Balloons:
      return 1;
    case Maker::Bubbles:
      return 5;
    case Maker::Cupcakes:
      return 1;
  }
  // Reached only by a value outside the enum. With no default case, a compiler can warn when a new
  // maker is left out.
  return 0;
}

void CelebrationMakers::make(Maker maker) {
  switch (maker) {
    case Maker::Sparkles:
      sparkles();
      break;
    case Maker::Stars:
      stars();
      break;
    case Maker::Confetti:
      confetti();
      break;
    case Maker::Balloons:
      balloons();
      break;
    case Maker::Bubbles:
      bubbles();
      break;
    case Maker::Cupcakes:
      cupcakes();
      break;
  }
}

double CelebrationMakers::randomX() {
  return static_cast<double>(engine_.random().between(1, g_.ANCHO));
}
double CelebrationMakers::randomY() {
  return static_cast<double>(engine_.random().between(1, g_.ALTO));
}

void CelebrationMakers::sparkles() {
  // Drawn once per call, so the 12 sparkles share one rotation value while their pictures and
  // points differ.
  const auto rotation = static_cast<double>(engine_.random().between(1, 720));
  const Emitter e = emitter::createEmitter(15, rotation, 0.1, 0.7, 1, 0.4, 3300);
  for (int i = 0; i < 12; ++i) {
    const auto k = engine_.random().between(1, 3);
    emit(app_, e, layer_, randomX(), randomY(), "brillo" + std::to_string(k) + ".png");
  }
}

void CelebrationMakers::stars() {
  const Emitter e = emitter::createEmitter(g_.ALTO, 200, 0.1, 2, 1, 0, 4200);
  for (int i = 0; i < 10; ++i) {
    const auto k = engine_.random().between(1, 8);
    emit(app_, e, layer_, randomX(), randomY(), "particle" + std::to_string(k) + ".png");
  }
}

void CelebrationMakers::confetti() {
  const Emitter plain = emitter::createEmitter(200, 120, 1.5, 0.1, 1, 0.5, 2000);
  // The loop fixes the shape and draws only the second number, so each call shows all three
  // shapes, from 3 x 5 = 15 possible pictures.
  for (int shape = 1; shape <= 3; ++shape) {
    const auto k = engine_.random().between(1, 5);
    emit(app_, plain, layer_, randomX(), randomY(),
         "celebration/confeti" + std::to_string(shape) + "-" + std::to_string(k) + ".png");
  }
  // Poppable pieces come from emitterpompas, as the bubbles and cupcakes do, while the plain ones
  // above use emitter.
  const Emitter poppable = emitterpompas::createEmitter(200, 10, 2, 1.2, 1, 0.5, 3000);
  const auto k = engine_.random().between(1, 5);
  emit(app_, poppable, layer_, randomX(), randomY(),
       "celebration/confeti4-" + std::to_string(k) + ".png");
}

void CelebrationMakers::balloons() {
  const Emitter e = emitterglobos::createEmitter(g_.ALTO / 2, 20, 0.6, 1.2, 0.9, 1, 5000);
  // The upper bound must match the numbered pictures that exist; the same holds for the other
  // draws.
  const auto k = engine_.random().between(1, 10);
  emit(app_, e, layer_, randomX(), randomY(), "celebration/globo" + std::to_string(k) + ".png");
}

void CelebrationMakers::bubbles() {
  const Emitter e = emitterpompas::createEmitter(g_.ALTO, 1, 0.1, 1, 0.4, 0.9, 5000);
  for (int i = 0; i < 5; ++i) emit(app_, e, layer_, randomX(), randomY(), "celebration/pomp.png");
}

void CelebrationMakers::cupcakes() {
  const Emitter e = emitterpompas::createEmitter(200, 10, 2, 1.2, 1, 0.5, 3000);
  const auto k = engine_.random().between(1, 16);
  emit(app_, e, layer_, randomX(), randomY(),
       "celebration/pastelitos" + std::to_string(k) + ".png");
}

}  // namespace pimka
