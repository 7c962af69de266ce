// The logo scene: its picture at creation (sky, glows, brand, plate, glints) and the pieces'
// fly-in once it is on screen.
#include "app/logo/logo_scene.hpp"

#include <string>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "app/logo/logo_layout.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {
namespace {

using pk::easing::inOutElastic;
using pk::easing::linear;
using pk::easing::outQuad;

constexpr const char* kJingle = "mp3/logomiravo.mp3";
constexpr float kSkyWidth = 1280;
constexpr double kSkyScrollMs = 10000;
constexpr double kPlateDelayMs = 600, kPlateFadeMs = 1500;
constexpr double kGlowFadeMs = 2400, kGlowRiseMs = 30000;

// The three glints: where each turns to, over how long, after how long.
struct GlintMotion {
  float rotation;
  double time, delay;
};
constexpr GlintMotion kGlintMotion[3] = {{300, 3600, 1200}, {280, 4200, 1500}, {260, 4800, 1800}};

constexpr LogoScene::FlyFrom kFlyFrom[LogoScene::kPieces] = {
    {true, -1000},  {true, 1400},  {true, 1250},  {false, -400}, {false, 1000},
    {false, -1000}, {true, -1450}, {false, 1050}, {false, 1050},
};

}  // namespace

LogoScene::FlyFrom LogoScene::flyFrom(int n) {
  return kFlyFrom[static_cast<size_t>(n - 1)];
}

void LogoScene::create(pk::Group& view) {
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  pk::TweenManager& tw = e.tweens();
  pk::Random& rnd = e.random();
  const Globals& gl = g();
  const auto cx = static_cast<float>(gl.ANCHO / 2), cy = static_cast<float>(gl.ALTO / 2);
  const auto left = static_cast<float>(gl.LEFT);

  auto blue =
      d.newRect(view, cx, cy, static_cast<float>(1.2 * gl.ANCHOt), static_cast<float>(gl.ALTOt));
  blue->setFillColor(0.6f, 0.9f, 1.0f);

  // Two skies side by side scroll left together; the picture runs on from its right edge
  // into its left edge, so the seam does not show.
  const float skyFrom[2] = {cx + left, cx + kSkyWidth - 1 + left};
  for (int i = 0; i < 2; ++i) {
    auto sky = d.newImage(view, "logo/fondo1.png");
    sky->x = skyFrom[i];
    sky->y = cy;
    tw.to(sky, {.x = skyFrom[i] - kSkyWidth}, {.time = kSkyScrollMs, .easing = linear});
    skies_[static_cast<size_t>(i)] = sky;
  }

  glows_.clear();
  for (int i = 0; i < kGlows; ++i) {
    auto glow = d.newImage(view, "logo/glow.png");
    glow->x = static_cast<float>(rnd.between(1, gl.ANCHO));
    glow->y = static_cast<float>(rnd.between(200, 2 * gl.ALTO));
    const double fade = kGlowFadeMs + static_cast<double>(rnd.between(1, 1200));
    const auto top = static_cast<float>(-rnd.between(1000, 2000));
    tw.from(glow, {.alpha = 0}, {.time = fade});
    tw.to(glow, {.y = top}, {.time = kGlowRiseMs});
    glows_.push_back(glow);
  }

  auto brand = d.newImage(view, "logo/krelio.png");
  brand->x = static_cast<float>(gl.ANCHO - 90);
  brand->y = static_cast<float>(gl.ALTO - 30);
  brand->xScale = brand->yScale = 0.5f;
  brand->alpha = 0.5f;

  plate_ = d.newImage(view, "logo/blanco.png");
  plate_->x = cx + static_cast<float>(layout::kLogoPlateX);
  plate_->y = cy + static_cast<float>(layout::kLogoPlateY);
  plate_->alpha = 0;
  tw.to(plate_, {.alpha = 1}, {.delay = kPlateDelayMs, .time = kPlateFadeMs});

  for (int n = 1; n <= kPieces; ++n) {
    const layout::PiecePlace& place = layout::kLogoPieces[n - 1];
    auto piece = d.newImage(view, place.path);
    piece->x = cx + static_cast<float>(place.x);
    piece->y = cy + static_cast<float>(place.y);
    piece->alpha = 0;
    pieces_[static_cast<size_t>(n - 1)] = piece;
  }

  for (int i = 0; i < 3; ++i) {
    const layout::PiecePlace& place = layout::kLogoGlints[i];
    const GlintMotion& m = kGlintMotion[i];
    auto glint = d.newImage(view, place.path);
    glint->x = cx + static_cast<float>(place.x);
    glint->y = cy + static_cast<float>(place.y);
    glint->xScale = glint->yScale = 0.6f;
    glint->alpha = 0;
    tw.to(glint, {.rotation = m.rotation, .xScale = 1.5f, .yScale = 1.5f, .alpha = 0.9f},
          {.delay = m.delay, .time = m.time, .easing = outQuad});
    glints_[static_cast<size_t>(i)] = glint;
  }
}

void LogoScene::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  if (g().SoundOn) {
    pk::Audio& audio = engine().audio();
    audio.play(audio.loadSound(kJingle));
  }
  flyIn();
}

void LogoScene::flyIn() {
  pk::TweenManager& tw = engine().tweens();
  for (int n = 1; n <= kPieces; ++n) {
    const auto& piece = pieces_[static_cast<size_t>(n - 1)];
    const FlyFrom from = flyFrom(n);
    const double start = kPieceStepMs * n;
    // "From" transitions put the piece far off (and squashed) at once, so it waits out of
    // sight until its turn.
    pk::TweenProps flight, squash;
    if (from.horizontal) {
      flight.x = from.value;
      squash.xScale = 1.5f;
    } else {
      flight.y = from.value;
      squash.yScale = 1.5f;
    }
    tw.from(piece, flight, {.delay = start, .time = kFlyMs, .easing = inOutElastic});
    tw.from(piece, squash, {.delay = start + kScaleLagMs, .time = kFlyMs, .easing = inOutElastic});
    tw.to(piece, {.alpha = 1}, {.delay = start, .time = kFlyMs});
  }
}

void LogoScene::hide(pk::ScenePhase phase) {
  // Every transition of the app and all audio (the jingles are over long before).
  if (phase == pk::ScenePhase::Will) stopEverything();
}

}  // namespace pimka
