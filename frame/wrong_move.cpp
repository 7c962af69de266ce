// The wrong-move answer: a damped rock of the touched object round its own rotation and a
// ring of soft glows that drift out and fade where the finger was.
#include "frame/wrong_move.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/display.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"

namespace pimka {
namespace {

constexpr int kPuffBits = 7;
constexpr float kPuffDrift = 44;  // units each glow drifts out

}  // namespace

void WrongMove::respond(pk::DisplayObject* touched, pk::Vec2 at, pk::Group& layer, double now) {
  if (touched && !touched->removed()) {
    auto it = std::find_if(shakes_.begin(), shakes_.end(),
                           [&](const Shake& s) { return s.obj.lock().get() == touched; });
    if (it != shakes_.end()) {
      it->from = now;  // rocks again from the rotation it had before the first
    } else {
      const pk::Bounds b = touched->contentBounds();
      const pk::Vec2 origin = touched->localToContent({0, 0});
      const float w = b.xMax - b.xMin, h = b.yMax - b.yMin;
      const bool far = b.xMin > b.xMax || origin.x < b.xMin + w * 0.2f ||
                       origin.x > b.xMax - w * 0.2f || origin.y < b.yMin + h * 0.2f ||
                       origin.y > b.yMax - h * 0.2f;
      shakes_.push_back({touched->weak_from_this(), touched->rotation, now, far, 0, touched->x});
    }
  }
  Puff puff;
  puff.group = display_.newGroup(layer);
  puff.group->name = kPuffName;
  const pk::Vec2 local = layer.contentToLocal(at);
  puff.group->x = local.x;
  puff.group->y = local.y;
  for (int i = 0; i <= kPuffBits; ++i) {
    auto bit = display_.newImage(puff.group, kPuffPicture);
    bit->setFillColor(0.96f, 0.86f, 1.0f);  // a soft lilac breath, never an alarm colour
    puff.bits.push_back(bit);
  }
  puff.from = now;
  puffs_.push_back(std::move(puff));
  tick(now);
}

void WrongMove::tick(double now) {
  for (auto it = shakes_.begin(); it != shakes_.end();) {
    auto obj = it->obj.lock();
    const double t = now - it->from;
    if (!obj || obj->removed()) {
      it = shakes_.erase(it);
      continue;
    }
    if (it->sideways && obj->x != it->lastX) {
      it = shakes_.erase(it);  // moved by someone else: theirs from here on
      continue;
    }
    if (t >= kShakeMs) {
      if (it->sideways) {
        obj->x -= it->offset;
      } else {
        obj->rotation = it->baseRotation;
      }
      it = shakes_.erase(it);
      continue;
    }
    // Three soft swings that die away; a frame after the touch it is already 4 degrees (or
    // 6 units) off.
    const double share = t / kShakeMs;
    const double swing = std::sin(share * 3 * 2 * M_PI) * (1 - share);
    if (it->sideways) {
      const auto offset = static_cast<float>(kShakeUnits * swing);
      obj->x += offset - it->offset;
      it->offset = offset;
      it->lastX = obj->x;
    } else {
      obj->rotation = it->baseRotation + static_cast<float>(kShakeDegrees * swing);
    }
    ++it;
  }
  for (auto it = puffs_.begin(); it != puffs_.end();) {
    const double t = now - it->from;
    if (t >= kPuffMs || it->group->removed()) {
      it->group->removeSelf();
      it = puffs_.erase(it);
      continue;
    }
    const float share = static_cast<float>(t / kPuffMs);
    const float out = 1 - (1 - share) * (1 - share);
    for (size_t i = 0; i < it->bits.size(); ++i) {
      pk::Image& bit = *it->bits[i];
      if (i == 0) {  // the centre glow swells and fades
        bit.xScale = bit.yScale = 1.2f + 0.8f * out;
        bit.alpha = 0.8f * (1 - share);
        continue;
      }
      const double angle = 2 * M_PI * static_cast<double>(i) / kPuffBits;
      bit.x = static_cast<float>(std::cos(angle)) * kPuffDrift * out;
      bit.y = static_cast<float>(std::sin(angle)) * kPuffDrift * out;
      bit.xScale = bit.yScale = 0.7f + 0.3f * out;
      bit.alpha = 0.9f * (1 - share * share);
    }
    ++it;
  }
}

void WrongMove::clear() {
  for (Shake& s : shakes_) {
    auto obj = s.obj.lock();
    if (!obj) continue;
    if (!s.sideways) {
      obj->rotation = s.baseRotation;
    } else if (obj->x == s.lastX) {
      obj->x -= s.offset;
    }
  }
  shakes_.clear();
  for (Puff& p : puffs_) p.group->removeSelf();
  puffs_.clear();
}

bool WrongMove::shaking(const pk::DisplayObject* obj) const {
  return std::any_of(shakes_.begin(), shakes_.end(),
                     [&](const Shake& s) { return s.obj.lock().get() == obj; });
}

}  // namespace pimka

namespace pimka {

float WrongMove::displacement(const pk::DisplayObject* obj) const {
  for (const Shake& s : shakes_) {
    auto o = s.obj.lock();
    if (o.get() != obj) continue;
    return s.sideways ? std::abs(s.offset) : std::abs(o->rotation - s.baseRotation);
  }
  return 0;
}

}  // namespace pimka
