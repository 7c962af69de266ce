// The title splash: the picture built at creation with its endless motions, the title
// reveal and the timed hand-over once it is on screen.
#include "app/splash/splash_scene.hpp"

#include <cmath>
#include <string>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "app/logo/logo_layout.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_sequence.hpp"

namespace pimka {
namespace {

using pk::easing::linear;
using pk::easing::outElastic;

constexpr float kPictureWidth = 1280;
constexpr double kChicksFromWidth = 1000;  // narrower screens have no room for the chicks
constexpr float kDriftToX = 2999, kDriftMs = 99999;
constexpr float kButterflyToX = -999;
// The wheel turns about 10 degrees a second, for hours.
constexpr float kWheelTurn = 99999;
constexpr double kWheelTurnMs = 9999999;
constexpr float kGondolaRadius = 85;

}  // namespace

pk::Image* SplashScene::escenaPiece(const std::string& path) const {
  if (!escena_) return nullptr;
  for (const auto& child : escena_->children()) {
    const std::string* p = child->imagePath();
    if (p != nullptr && *p == path) return dynamic_cast<pk::Image*>(child.get());
  }
  return nullptr;
}

void SplashScene::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  handOver_ = {};

  background_ = d.newImage(view, "splash/fondo.png");
  background_->x = static_cast<float>(gl.ANCHO / 2);
  background_->y = static_cast<float>(gl.ALTO / 2);
  // Wider than 16:9: the picture grows to cover the margins (with a little to spare).
  if (gl.LEFT < -160) {
    background_->xScale = background_->yScale =
        static_cast<float>((gl.ANCHOt + 30) / kPictureWidth);
  }

  buildGround(view);
  buildWheel(view);
  buildEscena(view);
  // The title goes over everything, so the wheel never hides its heart on very wide screens.
  buildTitle(view);

  licensor_ = d.newImage(view, "splash/orbeli.png");
  licensor_->x = 160;
  licensor_->y = 676;
  licensor_->visible = false;
}

void SplashScene::buildGround(pk::Group& view) {
  pk::Display& d = engine().display();
  pk::TweenManager& tw = engine().tweens();
  const Globals& gl = g();
  const auto alto = static_cast<float>(gl.ALTO);
  auto place = [&](const char* path, float x, float y) {
    auto img = d.newImage(view, path);
    img->x = x;
    img->y = y;
    return img;
  };

  place("splash/topo.png", 500, alto - 80);
  chicks_[0] = place("splash/pollito1.png", 650, alto - 80);
  chicks_[0]->anchorY = 1;
  swing(chicks_[0], 5, 3000, -4, 2500);
  chicks_[1] = place("splash/pollito2.png", 710, alto - 50);
  for (auto& chick : chicks_) chick->visible = gl.ANCHOt >= kChicksFromWidth;
  place("splash/flor.png", 380, alto - 80);
  place("splash/flor.png", 300, alto - 110);

  for (auto [path, x, y] :
       {std::tuple{"splash/nube2.png", 456.f, 69.f}, std::tuple{"splash/nube1.png", 299.f, 73.f}}) {
    auto cloud = place(path, x, y);
    tw.to(cloud, {.x = kDriftToX}, {.time = kDriftMs, .easing = linear});
  }
}

void SplashScene::buildWheel(pk::Group& view) {
  pk::Display& d = engine().display();
  pk::TweenManager& tw = engine().tweens();

  auto post = d.newImage(view, "splash/palo.png");
  post->x = 700;
  post->y = 170;

  // The whole wheel turns, carrying the gondolas round; each gondola turns back at the same
  // rate, so it hangs upright all the way.
  wheel_ = d.newGroup(view);
  wheel_->x = 700;
  wheel_->y = 120;
  d.newImage(wheel_, "splash/rueda.png");
  for (int i = 1; i <= kGondolas; ++i) {
    auto gondola = d.newImage(wheel_, "splash/cesta" + std::to_string(i) + ".png");
    const double a = 6.28 * i / kGondolas;
    gondola->x = static_cast<float>(kGondolaRadius * std::sin(a));
    gondola->y = static_cast<float>(kGondolaRadius * std::cos(a));
    tw.to(gondola, {.rotation = -kWheelTurn}, {.time = kWheelTurnMs, .easing = linear});
    gondolas_[static_cast<size_t>(i - 1)] = gondola;
  }
  tw.to(wheel_, {.rotation = kWheelTurn}, {.time = kWheelTurnMs, .easing = linear});
}

void SplashScene::buildEscena(pk::Group& view) {
  pk::Display& d = engine().display();
  pk::TweenManager& tw = engine().tweens();
  const Globals& gl = g();
  const auto left = static_cast<float>(gl.LEFT);

  // The group's x is the picture's own pixel column.
  escena_ = d.newGroup(view);
  escena_->x = -static_cast<float>(640 - gl.ANCHO / 2);

  enum class Motion { None, Wave, Nod, Drift };
  struct Piece {
    const char* path;
    float x, y;
    Motion motion;
  };
  const Piece pieces[] = {
      {"splash/mano2.png", 1110 - left / 2, 180, Motion::Wave},
      {"splash/mano1.png", 984 - left / 2, 180, Motion::Wave},
      {"splash/cuerpo.png", 1046 - left / 2, 167, Motion::None},
      {"splash/mariposa.png", 530, 81, Motion::Drift},
      {"splash/sol.png", 232 + left / 2, 81, Motion::None},
      {"splash/tibo.png", 236 + left / 3, 331, Motion::None},
      {"splash/cuerpo_2_.png", 231, 551, Motion::None},
      {"splash/cabeza.png", 292, 501, Motion::Nod},
      {"splash/cuerpo_3_.png", 111, 631, Motion::None},
      {"splash/cabezar.png", 85, 567, Motion::Nod},
      {"splash/zp.png", 948 - left / 1.32f, 515, Motion::None},
  };
  for (const Piece& p : pieces) {
    auto img = d.newImage(escena_, p.path);
    img->x = p.x;
    img->y = p.y;
    switch (p.motion) {
      case Motion::Wave:
        swing(img, 10, 500, -10, 500);
        break;
      case Motion::Nod:
        nod(img);
        break;
      case Motion::Drift:
        tw.to(img, {.x = kButterflyToX}, {.time = kDriftMs, .easing = linear});
        break;
      case Motion::None:
        break;
    }
  }
}

void SplashScene::buildTitle(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  title_ = d.newGroup(view);
  title_->x = static_cast<float>(gl.ANCHO / 2 - 280);
  title_->y = static_cast<float>(gl.ALTO / 2 - 155);
  title_->xScale = title_->yScale = static_cast<float>(0.85 - gl.LEFT / 1000);
  for (int i = 0; i < kTitlePieces; ++i) {
    const layout::PiecePlace& place = layout::kTitlePieces[i];
    auto piece = d.newImage(title_, place.path);
    piece->x = static_cast<float>(place.x);
    piece->y = static_cast<float>(place.y);
    piece->visible = false;
    titlePieces_[static_cast<size_t>(i)] = piece;
  }
}

void SplashScene::swing(const std::shared_ptr<pk::DisplayObject>& obj, float a, double ta, float b,
                        double tb) {
  pk::TweenSequence legs(engine().tweens());
  legs.to(obj, {.rotation = a}, {.time = ta});
  if (ta == tb) {
    legs.to(obj, {.rotation = b}, {.time = tb, .iterations = 0, .yoyo = true});
  } else {  // uneven legs: each leg chains the next
    std::weak_ptr<pk::DisplayObject> weak = obj;
    legs.to(obj, {.rotation = b}, {.time = tb}).call([this, weak, a, ta, b, tb] {
      if (auto back = weak.lock()) swing(back, a, ta, b, tb);
    });
  }
  legs.start();
}

void SplashScene::nod(const std::shared_ptr<pk::DisplayObject>& head) {
  pk::TweenManager& tw = engine().tweens();
  pk::Random& rnd = engine().random();
  tw.to(head, {.rotation = 3}, {.time = 1000});
  const double back = 1000 + static_cast<double>(rnd.between(1, 1000));
  const double backTime = 1000 + static_cast<double>(rnd.between(1, 1000));
  tw.to(
      head, {.rotation = -3},
      {.delay = back, .time = backTime, .onComplete = [this](const pk::DisplayRef& h) { nod(h); }});
}

void SplashScene::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  reveal();
}

void SplashScene::reveal() {
  pk::TweenManager& tw = engine().tweens();
  // The maker's line shows at once.
  licensor_->visible = true;
  // Each piece pops in, wide and tall at first, and wobbles down to its size.
  for (int i = 1; i <= kTitlePieces; ++i) {
    const auto& piece = titlePieces_[static_cast<size_t>(i - 1)];
    const double delay = 30.0 * i;
    piece->visible = true;
    tw.from(piece, {.alpha = 0}, {.delay = delay, .time = 100});
    tw.from(piece, {.xScale = 2}, {.delay = delay, .time = 2000 + 100.0 * i, .easing = outElastic});
    tw.from(piece, {.yScale = 2}, {.delay = delay, .time = 3000 + 100.0 * i, .easing = outElastic});
  }
  // The screen metrics again, then the hand-over to the menu.
  app().computeMetrics();
  // Held by the scene: leaving early cancels it.
  handOver_ = performWithDelay(kHandOverMs, [this] {
    scenes().gotoScene(app().menuScene(), pk::SceneEffect::ZoomInOutFade, kHandOverEffectMs);
  });
}

void SplashScene::hide(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Will) return;
  stopEverything();
  // The scene manager drops the timers the scene holds as well; said here so the splash's
  // own rule does not rest on that alone.
  cancelTimer(handOver_);
  handOver_ = {};
}

}  // namespace pimka
