// The ten poses' places and motions.
#include "frame/celebration_artwork.hpp"

#include <algorithm>

#include "app/globals.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {
namespace {

// Builds the picture of one celebration under a single root group and leaves its motion to the
// tween manager. The build step picks the variant, and a helper creates the images and sets their
// resting place and scale. The slides and some of the growths then run as from-tweens that end on
// those resting values, so the values must be set first. Blinking is a chain of scene timers, and
// it stops when the scene drops its timers or the eyes are gone.
std::string posePath(int n) {
  return "celebration/zp" + std::to_string(n) + ".png";
}
float f(double v) {
  return static_cast<float>(v);
}

}  // namespace

// Static, because Celebration asks for the sound before it creates the artwork. The cases go with
// its effects: 2 and 9 send up balloons, 4 bubbles.
std::string CelebrationArtwork::startSound(int variant) {
  switch (variant) {
    case 2:
    case 9:
      return "mp3/balloon_infla.mp3";
    case 4:
      return "mp3/pompas.mp3";
    case 6:
    case 8:
      return "mp3/toys1.mp3";
    default:
      return "";
  }
}

std::shared_ptr<pk::Image> CelebrationArtwork::pose(pk::Group& parent, const std::string& path,
                                                    double x, double y) {
  auto image = engine_.display().newImage(parent, path);
  image->x = f(x);
  image->y = f(y);
  return image;
}

void CelebrationArtwork::poseWithEyes(int n, double x, double y, double ex, double ey,
                                      double scale) {
  // Place and growth belong to the group, so the eyes stay on the face while it grows. In variant
  // 1 their offset (-9, -147) ends, at scale 1.5, as (-13.5, -220.5) from the root.
  root_ = engine_.display().newGroup(layer_);
  root_->x = f(x);
  root_->y = f(y);
  auto body = pose(*root_, posePath(n), 0, 0);
  body->anchorY = 1;
  eyes_ = pose(*root_, "celebration/zp" + std::to_string(n) + "ojos.png", ex, ey);
  eyes_->anchorY = 1;
  // Hidden until the first blink, which comes 1001 to 2000 ms after this.
  eyes_->visible = false;
  engine_.tweens().to(root_, {.xScale = f(scale), .yScale = f(scale)},
                      {.time = 3000, .easing = pk::easing::outQuad});
  blink();
}

// Unlike poseWithEyes, place and scale sit on the image and the group stays unmoved, so build
// animates the returned image and not root_.
std::shared_ptr<pk::Image> CelebrationArtwork::standing(int n, double x, double y, double scale) {
  root_ = engine_.display().newGroup(layer_);
  auto image = pose(*root_, posePath(n), x, y);
  image->anchorY = 1;
  image->xScale = image->yScale = f(scale);
  return image;
}

void CelebrationArtwork::blink() {
  const double pause = kBlinkPauseMs + static_cast<double>(engine_.random().between(1, 1000));
  // A weak pointer, so a pending timer does not keep the picture alive.
  std::weak_ptr<pk::Image> weak = eyes_;
  scene_.performWithDelay(pause, [this, weak] {
    auto eyes = weak.lock();
    // Returning here ends the chain, since the next blink is booked only after the eyes have
    // closed again.
    if (!eyes || eyes->removed()) return;
    eyes->visible = true;
    scene_.performWithDelay(kBlinkMs, [this, weak] {
      auto eyes = weak.lock();
      if (!eyes || eyes->removed()) return;
      eyes->visible = false;
      blink();
    });
  });
}

void CelebrationArtwork::swing(const std::shared_ptr<pk::Image>& wand, float to) {
  engine_.tweens().to(wand, {.rotation = to}, {.time = 2500, .iterations = 0, .yoyo = true});
}

void CelebrationArtwork::spin(const std::shared_ptr<pk::Image>& propeller) {
  engine_.tweens().to(propeller, {.yScale = 0.01f}, {.time = 100, .iterations = 0, .yoyo = true});
}

void CelebrationArtwork::bubbleScene() {
  root_ = engine_.display().newGroup(layer_);
  root_->y = 223;
  root_->xScale = root_->yScale = 1.3f;
  auto her = pose(*root_, posePath(10), 296, 223);
  // At x = 400 the scene reaches past the right edge of a 4:3 screen and cuts Pimka's arm
  // and pigtail off; there it moves left just enough to show her whole.
  const double reach = 1.3 * (296 + her->naturalWidth() / 2);
  // The 8 is a margin at the right edge. For a picture 200 wide, reach is 1.3 x 396 = 514.8: RIGHT
  // = 900 gives x = 377.2, while RIGHT = 960 would give 437.2 and is held to 400.
  root_->x = f(std::min(400.0, g_.RIGHT - reach - 8));
  auto wand = pose(*root_, "celebration/zp103.png", 296, 269);
  wand->anchorX = 1;  // turns about her hand
  wand->anchorY = 1;
  // The starting angle is one end of the swing, so the wand moves between -5 and 5 degrees, 2.5 s
  // each way.
  wand->rotation = -5;
  swing(wand, 5);
  auto friendFlying = pose(*root_, "celebration/zp104.png", 37, 223);
  // These are units of the scaled group: 350 - 37 = 313 becomes 313 x 1.3 = 406.9 in the layer.
  engine_.tweens().to(friendFlying, {.x = 350.0f}, {.time = 6000});
  pose(*root_, "celebration/zp102.png", 68, 140);
  pose(*root_, "celebration/zp101.png", 198, 306);
}

void CelebrationArtwork::flyingScene() {
  root_ = engine_.display().newGroup(layer_);
  root_->x = f(-200 + g_.LEFT);
  root_->y = f(g_.ALTO / 2 + 50);
  root_->xScale = root_->yScale = 0.5f;
  pose(*root_, posePath(9), 0, 0);
  auto propeller = pose(*root_, "celebration/helice.png", 210, 60);
  // The flight takes 10 s but the celebration starts to close after 6 s, so its cancelAll cuts
  // this short. Moving the group carries the propeller along.
  engine_.tweens().to(root_, {.x = 2000.0f, .xScale = 1.7f, .yScale = 1.7f}, {.time = 10000});
  spin(propeller);
}

void CelebrationArtwork::build(int variant) {
  const double LEFT = g_.LEFT, ALTO = g_.ALTO, ANCHO = g_.ANCHO;
  // Where the pictures of variants 3, 5 and 10 start their slide to the left.
  const float slideFrom = f(g_.ANCHOt + 300);
  pk::TweenManager& tweens = engine_.tweens();
  switch (variant) {
    case 1:
      poseWithEyes(8, 180 + LEFT, ALTO, -9, -147, 1.5);
      break;
    case 2: {
      auto image = standing(1, ANCHO / 2, ALTO, 1.2);
      tweens.from(image, {.xScale = 0.1f, .yScale = 0.1f}, {.time = 5000});
      break;
    }
    case 3: {
      auto image = standing(3, 300 + LEFT, ALTO, 1.6);
      // 8 s is longer than the 6 s shown. With outQuad the slide has covered 1 - 0.25 x 0.25,
      // about 94% of the way, when the closing starts.
      tweens.from(image, {.x = slideFrom}, {.time = 8000, .easing = pk::easing::outQuad});
      break;
    }
    case 4:
      bubbleScene();
      break;
    case 5: {
      auto image = standing(5, 300 + LEFT, ALTO, 1.2);
      tweens.from(image, {.x = slideFrom}, {.time = 6000, .easing = pk::easing::outQuad});
      break;
    }
    case 6:
      poseWithEyes(2, 210 + LEFT, ALTO, -66, -215, 1.2);
      break;
    case 7:
      poseWithEyes(6, 380, ALTO, -75, -169, 1.5);
      break;
    case 8: {
      auto image = standing(7, ANCHO / 2, ALTO, 1);
      tweens.from(image, {.xScale = 0.8f, .yScale = 0.8f},
                  {.time = 6000, .easing = pk::easing::outQuad});
      break;
    }
    case 9:
      flyingScene();
      break;
    case 10: {
      auto image = standing(4, 300 + LEFT, ALTO, 1);
      tweens.from(image, {.x = slideFrom}, {.time = 6000, .easing = pk::easing::outQuad});
      break;
    }
    // Any other number builds nothing, and root() and eyes() stay null on a new object.
    default:
      break;
  }
}

}  // namespace pimka
