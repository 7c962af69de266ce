// The effects loop: emits, then one heart whose transition chains the next pass.
#include "menu/menu_effects.hpp"

#include <string>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {
namespace {

constexpr const char* kHeart = "images/corazon.png";

}  // namespace

MenuEffects::MenuEffects(App& app, const Globals& g)
    : app_(app),
      engine_(app.engine()),
      g_(g),
      heart_(emitter::createEmitter(900, static_cast<double>(engine_.random().between(1, 72)), 0.1,
                                    3, 0.5, 0, 10000)),
      sparkle_(emitter::createEmitter(100, static_cast<double>(engine_.random().between(1, 720)),
                                      0.5, 0.1, 0.9, 0, 10000)) {}

void MenuEffects::start(pk::Group& layer) {
  auto ref = std::static_pointer_cast<pk::Group>(layer.shared_from_this());
  pass(ref);
}

void MenuEffects::pass(const std::weak_ptr<pk::Group>& weakLayer) {
  auto layer = weakLayer.lock();
  if (!layer || layer->removed()) return;
  ++passes_;
  pk::Random& rnd = engine_.random();
  const double cx = g_.ANCHO / 2, cy = g_.ALTO / 2;
  for (int i = 0; i < 3; ++i) {
    const std::string sparkle = "brillo" + std::to_string(rnd.between(1, 4)) + ".png";
    const double sx = static_cast<double>(rnd.between(1, g_.ANCHO));
    const double sy = static_cast<double>(rnd.between(1, g_.ALTO));
    emit(app_, sparkle_, *layer, sx, sy, sparkle);
    emit(app_, heart_, *layer, cx, cy, kHeart);
  }
  auto chain = engine_.display().newImage(layer, kHeart);
  chain->x = static_cast<float>(cx);
  chain->y = static_cast<float>(cy);
  chain->alpha = 0.3f;
  chain->xScale = chain->yScale = 0.1f;
  // The x range is the canvas height, as the loop has always drifted.
  const auto toX = static_cast<float>(rnd.between(1, g_.ALTO));
  // The spent heart goes, or a long stay on the menu would pile up invisible images.
  engine_.tweens().to(chain, {.x = toX, .xScale = 3, .yScale = 3, .alpha = 0},
                      {.time = kChainMs, .removeOnComplete = true, .onComplete = [this, weakLayer] {
                         pass(weakLayer);
                       }});
}

}  // namespace pimka
