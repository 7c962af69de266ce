// The pulsing hint ring: built for each showing, pulsed from the time since it came, dropped
// after kShowMs and built again kRepeatMs after the last one came while it is still wanted.
#include "frame/hint_ring.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/circle.hpp"
#include "engine/display/display.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"

namespace pimka {

HintRing::~HintRing() {
  drop();
}

void HintRing::show(pk::Group& layer, pk::Vec2 at, double radius, double now) {
  drop();
  layer_ = &layer;
  at_ = at;
  radius_ = std::max(24.0, radius);
  shownAt_ = now;
  build();
  tick(now);
}

void HintRing::stop() {
  drop();
  layer_ = nullptr;
}

void HintRing::drop() {
  if (ring_) ring_->removeSelf();
  ring_.reset();
  glow_.reset();
  circle_.reset();
}

void HintRing::build() {
  if (!layer_ || layer_->removed()) return;
  ring_ = display_.newGroup(*layer_);
  ring_->name = kName;
  const pk::Vec2 local = layer_->contentToLocal(at_);
  ring_->x = local.x;
  ring_->y = local.y;
  glow_ = display_.newImage(ring_, kGlowPicture);
  // A soft halo round the place, not over it: the child must still see what is there.
  const float size = std::max(1.0f, glow_->naturalWidth());
  glow_->xScale = glow_->yScale = static_cast<float>(radius_ * 2.9 / size);
  // A white ring edged in the house's pink reads on pale and on busy pictures alike.
  auto edge = display_.newCircle(ring_, 0, 0, static_cast<float>(radius_));
  edge->setFillColor(1, 1, 1, 0);
  edge->strokeWidth = 12;
  edge->setStrokeColor(0.898f, 0.4f, 0.639f, 0.9f);
  circle_ = display_.newCircle(ring_, 0, 0, static_cast<float>(radius_));
  circle_->setFillColor(1, 1, 1, 0);
  circle_->strokeWidth = 6;
  circle_->setStrokeColor(1, 1, 1, 1);
}

void HintRing::tick(double now) {
  if (!layer_) return;
  if (layer_->removed()) {
    stop();
    return;
  }
  const double t = now - shownAt_;
  if (!ring_ || ring_->removed()) {
    ring_.reset();
    if (t >= kRepeatMs) {
      shownAt_ = now;
      build();
    }
    if (!ring_) return;
  }
  const double age = now - shownAt_;
  if (age >= kShowMs) {
    drop();
    return;
  }
  if (ring_->parent()) ring_->toFront();
  const double pulse = 0.5 - 0.5 * std::cos(age / kPulseMs * 2 * M_PI);  // 0 .. 1 .. 0
  ring_->xScale = ring_->yScale = static_cast<float>(0.92 + 0.18 * pulse);
  const double fade = std::min({1.0, age / 150, (kShowMs - age) / 250});
  ring_->alpha = static_cast<float>(std::clamp(fade, 0.05, 1.0));
  glow_->alpha = static_cast<float>(0.25 + 0.25 * pulse);
}

}  // namespace pimka
