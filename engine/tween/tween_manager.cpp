// Transitions: one flat list updated in creation order. Entries are marked dead and swept
// after each update, so callbacks can cancel anything (themselves included) while the list is
// being walked, and new entries appended meanwhile wait for the next frame.
#include "engine/tween/tween_manager.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace pk {

TweenManager::TweenManager(std::function<double()> now) : now_(std::move(now)) {
  tweens_.reserve(256);
}

int TweenManager::channelsFor(DisplayObject& obj, const TweenProps& props,
                              std::array<Channel, 12>& out, bool isFrom) {
  int n = 0;
  auto add = [&](const std::optional<float>& value, float& field) {
    if (!value) return;
    Channel& c = out[n++];
    c.field = &field;
    if (isFrom) {
      c.start = *value;
      c.end = field;
      c.fromGiven = true;
    } else {
      c.end = *value;
    }
  };
  add(props.x, obj.x);
  add(props.y, obj.y);
  add(props.rotation, obj.rotation);
  add(props.xScale, obj.xScale);
  add(props.yScale, obj.yScale);
  add(props.alpha, obj.alpha);
  add(props.blur, obj.blur);
  add(props.maskX, obj.maskX);
  add(props.maskY, obj.maskY);
  add(props.maskRotation, obj.maskRotation);
  add(props.maskScaleX, obj.maskScaleX);
  add(props.maskScaleY, obj.maskScaleY);
  return n;
}

TweenHandle TweenManager::add(Tween&& tween) {
  tween.id = nextId_++;
  tween.startAt = now_() + std::max(0.0, tween.options.delay);
  if (tween.isFrom) {
    // A "from" shows its start values at once, even while it waits for its delay.
    for (int i = 0; i < tween.channelCount; ++i) *tween.channels[i].field = tween.channels[i].start;
  }
  tweens_.push_back(std::move(tween));
  return TweenHandle{tweens_.back().id};
}

TweenHandle TweenManager::to(const DisplayRef& obj, const TweenProps& props, TweenOptions options) {
  if (!obj) throw std::invalid_argument("TweenManager::to: no object");
  if (obj->removed()) return {};
  Tween t;
  t.obj = obj;
  t.hasOwner = true;
  t.channelCount = channelsFor(*obj, props, t.channels, false);
  t.options = std::move(options);
  return add(std::move(t));
}

TweenHandle TweenManager::from(const DisplayRef& obj, const TweenProps& props,
                               TweenOptions options) {
  if (!obj) throw std::invalid_argument("TweenManager::from: no object");
  if (obj->removed()) return {};
  Tween t;
  t.obj = obj;
  t.hasOwner = true;
  t.isFrom = true;
  t.channelCount = channelsFor(*obj, props, t.channels, true);
  t.options = std::move(options);
  return add(std::move(t));
}

TweenHandle TweenManager::toValue(float* value, float target, TweenOptions options,
                                  const DisplayRef& owner) {
  if (!value) throw std::invalid_argument("TweenManager::toValue: no value");
  if (owner && owner->removed()) return {};
  Tween t;
  t.obj = owner;
  t.hasOwner = owner != nullptr;
  t.channels[0].field = value;
  t.channels[0].end = target;
  t.channelCount = 1;
  t.options = std::move(options);
  return add(std::move(t));
}

TweenHandle TweenManager::fromValue(float* value, float start, TweenOptions options,
                                    const DisplayRef& owner) {
  if (!value) throw std::invalid_argument("TweenManager::fromValue: no value");
  if (owner && owner->removed()) return {};
  Tween t;
  t.obj = owner;
  t.hasOwner = owner != nullptr;
  t.isFrom = true;
  t.channels[0] = Channel{value, start, *value, true};
  t.channelCount = 1;
  t.options = std::move(options);
  return add(std::move(t));
}

TweenManager::Tween* TweenManager::find(uint64_t id) {
  for (auto& t : tweens_)
    if (t.id == id && !t.dead) return &t;
  return nullptr;
}

const TweenManager::Tween* TweenManager::find(uint64_t id) const {
  for (const auto& t : tweens_)
    if (t.id == id && !t.dead) return &t;
  return nullptr;
}

namespace {
// Lets go of what a stopped transition holds, so a cancelled object can be freed before the
// sweep. Callbacks being run have already been moved out of the entry.
template <class T>
void kill(T& t) {
  t.dead = true;
  t.obj.reset();
  t.options.onStart = nullptr;
  t.options.onComplete = nullptr;
}
}  // namespace

int TweenManager::cancel(TweenHandle handle) {
  if (Tween* t = find(handle.id)) {
    kill(*t);
    return 1;
  }
  return 0;
}

int TweenManager::cancel(const DisplayObject* obj) {
  if (!obj) return 0;
  int n = 0;
  for (auto& t : tweens_)
    if (!t.dead && t.obj.get() == obj) {
      kill(t);
      ++n;
    }
  return n;
}

int TweenManager::cancelTag(const std::string& tag) {
  int n = 0;
  for (auto& t : tweens_)
    if (!t.dead && t.options.tag == tag) {
      kill(t);
      ++n;
    }
  return n;
}

int TweenManager::cancelAll() {
  int n = 0;
  for (auto& t : tweens_) {
    if (t.dead) continue;
    if (spareFrom_ && t.id >= *spareFrom_) continue;
    kill(t);
    ++n;
  }
  return n;
}

void TweenManager::pause(TweenHandle handle) {
  if (Tween* t = find(handle.id); t && t->pausedAt < 0) t->pausedAt = now_();
}

void TweenManager::resume(TweenHandle handle) {
  if (Tween* t = find(handle.id); t && t->pausedAt >= 0) {
    t->startAt += now_() - t->pausedAt;
    t->pausedAt = -1;
  }
}

bool TweenManager::running(TweenHandle handle) const {
  return find(handle.id) != nullptr;
}

int TweenManager::count() const {
  int n = 0;
  for (const auto& t : tweens_) n += t.dead ? 0 : 1;
  return n;
}

int TweenManager::countOf(const DisplayObject* obj) const {
  int n = 0;
  for (const auto& t : tweens_) n += (!t.dead && t.obj.get() == obj) ? 1 : 0;
  return n;
}

void TweenManager::update() {
  if (updating_) return;  // a callback running a frame by hand must not re-enter
  updating_ = true;
  const double now = now_();
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    {
      Tween& t = tweens_[i];
      if (t.dead) continue;
      if (t.hasOwner && (!t.obj || t.obj->removed())) {
        kill(t);  // removed objects lose their transitions without a word
        continue;
      }
      if (t.pausedAt >= 0 || now < t.startAt) continue;
      if (!t.started) {
        t.started = true;
        for (int c = 0; c < t.channelCount; ++c)
          if (!t.channels[c].fromGiven) t.channels[c].start = *t.channels[c].field;
        if (t.options.onStart) {
          auto fn = std::move(t.options.onStart);
          t.options.onStart = nullptr;
          fn();  // may append to tweens_: t is not used after this
          if (tweens_[i].dead) continue;
        }
      }
    }
    Tween& t = tweens_[i];
    const double time = t.options.time;
    double p = time > 0 ? (now - t.startAt) / time : 1.0;
    bool finished = false;
    if (p >= 1) {
      const double whole = std::floor(p);
      const int iterations = t.options.iterations;
      if (iterations > 0 && t.iterationsDone + whole >= iterations) {
        finished = true;
        p = 1;
      } else {
        // Finite runs stay below `iterations` here; endless ones keep only the parity (all
        // a yoyo needs), so a tiny iteration time can never overflow the count.
        t.iterationsDone = iterations > 0 ? t.iterationsDone + static_cast<int>(whole)
                                          : (t.iterationsDone + (std::fmod(whole, 2.0) != 0)) % 2;
        t.startAt += whole * time;
        p -= whole;
      }
    }
    // A yoyo's odd iterations run backwards: from the end values to the start values.
    const bool backwards =
        t.options.yoyo && ((finished ? t.options.iterations - 1 : t.iterationsDone) % 2 == 1);
    const double e = finished ? 1.0 : (t.options.easing ? t.options.easing(p) : p);
    for (int c = 0; c < t.channelCount; ++c) {
      Channel& ch = t.channels[c];
      const float from = backwards ? ch.end : ch.start;
      const float to = backwards ? ch.start : ch.end;
      *ch.field = finished ? to : static_cast<float>(from + (to - from) * e);
    }
    if (finished) {
      auto fn = std::move(t.options.onComplete);
      DisplayRef obj = std::move(t.obj);  // kept alive for the callback
      const bool remove = t.options.removeOnComplete;
      kill(t);
      if (remove && obj) obj->removeSelf();
      if (fn) fn(obj);  // may start or cancel transitions, or remove objects
    }
  }
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }),
      tweens_.end());
  updating_ = false;
}

}  // namespace pk
