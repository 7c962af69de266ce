// The how-to-play hand: its showings (at once, then after the idle time), the three plays of
// the move in each, and the pose of every frame computed from the time alone, so no game's
// clean-up of transitions can leave it half-way.
#include "frame/demo_hand.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/circle.hpp"
#include "engine/display/display.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"

namespace pimka {
namespace {

constexpr double kFadeMs = 300;
constexpr double kApproachMs = 450;  // from beside the point to it
constexpr double kPressMs = 180;
constexpr double kRestMs = 350;      // after the fade-out, before the next play
constexpr float kApproachFrom = 70;  // units down-right of the first point
constexpr float kPressScale = 0.86f;
constexpr double kUnitsPerMs = 0.45;  // the carry's speed on a drag or a trace

float smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return static_cast<float>(t * t * (3 - 2 * t));
}

pk::Vec2 lerp(pk::Vec2 a, pk::Vec2 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double lineLength(const std::vector<pk::Vec2>& p) {
  double n = 0;
  for (size_t i = 1; i < p.size(); ++i) n += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
  return n;
}

// The point `share` (0..1) of the way along the line.
pk::Vec2 along(const std::vector<pk::Vec2>& p, double share) {
  if (p.size() < 2) return p.empty() ? pk::Vec2{} : p[0];
  double left = std::clamp(share, 0.0, 1.0) * lineLength(p);
  for (size_t i = 1; i < p.size(); ++i) {
    const double seg = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
    if (left <= seg && seg > 0) return lerp(p[i - 1], p[i], static_cast<float>(left / seg));
    left -= seg;
  }
  return p.back();
}

}  // namespace

DemoHand::~DemoHand() {
  hideHand();
}

void DemoHand::start(pk::Group& layer, NextMove nextMove, double now, bool showNow) {
  hideHand();
  layer_ = &layer;
  nextMove_ = std::move(nextMove);
  idleFrom_ = now;
  // From the next frame, once the game has finished setting up its turn.
  wantNow_ = showNow;
}

void DemoHand::stop() {
  hideHand();
  nextMove_ = nullptr;
  layer_ = nullptr;
}

void DemoHand::dismiss(double now) {
  hideHand();
  wantNow_ = false;
  idleFrom_ = now;
}

void DemoHand::hideHand() {
  if (hand_) hand_->removeSelf();
  hand_.reset();
  picture_.reset();
  ripple_.reset();
}

bool DemoHand::ask() {
  std::optional<DemoMove> move = nextMove_ ? nextMove_() : std::nullopt;
  if (!move || move->points.empty()) return false;
  move_ = std::move(*move);
  if (move_.kind != DemoMove::Kind::Tap && move_.points.size() < 2)
    move_.kind = DemoMove::Kind::Tap;
  return true;
}

bool DemoHand::show(double now) {
  if (!nextMove_ || !layer_ || layer_->removed()) return false;
  if (!ask()) {
    // Nothing to show this frame (a mole still down, a board still moving): the hand asks
    // again every frame until there is.
    wantNow_ = true;
    (void)now;
    return false;
  }
  wantNow_ = false;
  cycle_ = 0;
  hand_ = display_.newGroup(*layer_);
  hand_->name = kName;
  ripple_ = display_.newCircle(hand_, 0, 0, 34);
  ripple_->setFillColor(1, 1, 1, 0.35f);
  ripple_->strokeWidth = 5;
  ripple_->setStrokeColor(1, 1, 1, 0.9f);
  ripple_->alpha = 0;
  picture_ = display_.newImage(hand_, kPicture);
  // The picture's fingertip is its reference point, so the press scales round the tip.
  picture_->anchorX = 0.30f;
  picture_->anchorY = 0.06f;
  shownAt_ = now;
  tick(now);
  return true;
}

double DemoHand::cycleMs() const {
  switch (move_.kind) {
    case DemoMove::Kind::Tap:
      return kFadeMs + kApproachMs + 2 * kPressMs + 500 + kFadeMs + kRestMs;
    case DemoMove::Kind::Tilt:
      return 2400;
    case DemoMove::Kind::Drag:
    case DemoMove::Kind::Trace: {
      const double carry = std::clamp(lineLength(move_.points) / kUnitsPerMs, 700.0, 2600.0);
      return kApproachMs + kPressMs + carry + kPressMs + kFadeMs + kRestMs;
    }
  }
  return 2000;
}

DemoHand::Pose DemoHand::poseAt(double t) const {
  Pose p;
  const pk::Vec2 first = move_.points[0];
  const pk::Vec2 beside{first.x + kApproachFrom, first.y + kApproachFrom};
  if (move_.kind == DemoMove::Kind::Tilt) {
    // The hand rocks over the ball toward the way to tilt, as a hand tipping the tablet.
    const pk::Vec2 to = move_.points[1];
    const float dx = to.x - first.x, dy = to.y - first.y;
    const float len = std::max(1.0f, std::hypot(dx, dy));
    const float swing = std::sin(static_cast<float>(t / cycleMs() * 2 * M_PI));
    const float lean = std::max(0.0f, swing);
    p.at = {first.x + dx / len * 70 * lean, first.y + dy / len * 70 * lean};
    p.rotation = (dx >= 0 ? 1.0f : -1.0f) * 28 * swing;
    p.alpha = std::min(smooth(t / kFadeMs), smooth((cycleMs() - t) / kFadeMs));
    return p;
  }
  if (t < kApproachMs) {  // comes in beside the point and fades in
    p.at = lerp(beside, first, smooth(t / kApproachMs));
    p.alpha = smooth(t / kFadeMs);
    return p;
  }
  t -= kApproachMs;
  if (move_.kind == DemoMove::Kind::Tap) {
    p.at = first;
    if (t < kPressMs) {
      p.press = smooth(t / kPressMs);
    } else if (t < 2 * kPressMs) {
      p.press = 1 - smooth((t - kPressMs) / kPressMs);
    } else {
      p.alpha = smooth((cycleMs() - kApproachMs - kRestMs - t) / kFadeMs);
    }
    return p;
  }
  const double carry = std::clamp(lineLength(move_.points) / kUnitsPerMs, 700.0, 2600.0);
  if (t < kPressMs) {
    p.at = first;
    p.press = smooth(t / kPressMs);
    return p;
  }
  t -= kPressMs;
  if (t < carry) {
    p.at = along(move_.points, smooth(t / carry));
    p.press = 1;
    return p;
  }
  t -= carry;
  p.at = move_.points.back();
  p.press = 1 - smooth(t / kPressMs);
  if (t > kPressMs) p.alpha = smooth((kPressMs + kFadeMs - t) / kFadeMs);
  return p;
}

void DemoHand::tick(double now) {
  if (!nextMove_) return;
  if (hand_ && (hand_->removed() || !layer_ || layer_->removed())) {
    hand_.reset();
    picture_.reset();
    ripple_.reset();
  }
  if (!hand_) {
    if (layer_ && !layer_->removed() && (wantNow_ || now - idleFrom_ >= kIdleMs)) show(now);
    return;
  }
  // Each play starts where the move is now; the time of the plays before is kept.
  while (now - shownAt_ >= cycleMs()) {
    shownAt_ += cycleMs();
    if (++cycle_ >= kCycles || !ask()) {
      dismiss(now);  // shown enough; back after another idle spell
      return;
    }
  }
  const Pose p = poseAt(now - shownAt_);
  // Always in front of what the game adds later.
  if (hand_->parent() && hand_->parent()->numChildren() > 0) hand_->toFront();
  const pk::Vec2 local = layer_->contentToLocal(p.at);
  hand_->x = local.x;
  hand_->y = local.y;
  hand_->alpha = std::clamp(p.alpha, 0.01f, 1.0f);
  picture_->rotation = p.rotation;
  picture_->xScale = picture_->yScale = 1 - (1 - kPressScale) * p.press;
  ripple_->alpha = p.press;
  ripple_->xScale = ripple_->yScale = 0.6f + 0.4f * p.press;
}

}  // namespace pimka
