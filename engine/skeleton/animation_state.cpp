// Key interpolation and the track-0 animation queue.
#include "engine/skeleton/animation_state.hpp"

#include <algorithm>
#include <cmath>

namespace pk::skeleton {
namespace {

// Index of the last key at or before `t`, or -1 when t is before the first key.
template <class K>
int keyBefore(const std::vector<K>& keys, float t) {
  // Keys must be sorted by time. With keys at 0, 1 and 2 and t = 1, the search stops at the key at
  // 2 and the result is 1. Of several keys at the same time, the last one wins.
  auto it =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// The value pair of a timeline at time t (before the first key: the first key's values).
void sample(const std::vector<Key>& keys, float t, float& a, float& b) {
  // Needs at least one key, since a result of -1 reads the front one.
  const int i = keyBefore(keys, t);
  if (i < 0) {
    a = keys.front().a;
    b = keys.front().b;
    return;
  }
  const Key& k0 = keys[static_cast<size_t>(i)];
  if (static_cast<size_t>(i) + 1 >= keys.size()) {
    a = k0.a;
    b = k0.b;
    return;
  }
  const Key& k1 = keys[static_cast<size_t>(i) + 1];
  const float span = k1.time - k0.time;
  // The earlier key's curve shapes the stretch up to the next key. With a = 10 at 1 s and a = 30
  // at 3 s, t = 2 hands the curve 0.5; if it returns 0.5, a is 20.
  const float f = span > 0 ? k0.curve.apply((t - k0.time) / span) : 1.0f;
  a = k0.a + (k1.a - k0.a) * f;
  b = k0.b + (k1.b - k0.b) * f;
}

}  // namespace

void applyAnimation(const SkeletonData& data, const Animation& anim, float time, bool loop,
                    Skeleton& skeleton) {
  // An empty skeleton has no bone or slot states, so the indexing below would run out of range.
  if (skeleton.empty()) return;
  float t = time;
  // With a duration of 2, time 5 poses as 1, and exactly 2 wraps to 0. A one-shot is held at its
  // last moment instead.
  if (loop && anim.duration > 0) t = std::fmod(time, anim.duration);
  if (!loop) t = std::fmin(t, anim.duration);
  auto& bones = skeleton.bones();
  for (const BoneTimeline& tl : anim.boneTimelines) {
    // The index is used unchecked in both lists, so the skeleton must have been made from this
    // same data.
    const BoneData& setup = data.bones[static_cast<size_t>(tl.bone)];
    BoneState& bone = bones[static_cast<size_t>(tl.bone)];
    float a = 0, b = 0;
    sample(tl.keys, t, a, b);
    // Values are built from the setup pose, not from the bone's present ones, so applying the same
    // time twice gives the same pose: setup 30 with a key of 15 is 45 each time.
    switch (tl.type) {
      case BoneTimeline::Type::Rotate:
        bone.rotation = setup.rotation + a;
        break;
      case BoneTimeline::Type::Translate:
        bone.x = setup.x + a;
        bone.y = setup.y + b;
        break;
      case BoneTimeline::Type::Scale:
        bone.scaleX = setup.scaleX * a;
        bone.scaleY = setup.scaleY * b;
        break;
    }
  }
  auto& slots = skeleton.slots();
  for (const AttachmentTimeline& tl : anim.attachmentTimelines) {
    const int i = keyBefore(tl.keys, t);
    if (i < 0) continue;  // before its first key the slot keeps what it shows
    slots[static_cast<size_t>(tl.slot)].attachment = tl.keys[static_cast<size_t>(i)].name;
  }
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

bool AnimationState::setAnimation(int track, const std::string& name, bool loop) {
  if (track != 0 || !data_) return false;
  const Animation* a = data_->findAnimation(name);
  if (!a) return false;
  queue_.clear();
  // The entry points into data_, which this object shares ownership of, so the animation outlives
  // it.
  current_ = Entry{a, loop, 0};
  return true;
}

bool AnimationState::addAnimation(int track, const std::string& name, bool loop) {
  if (track != 0 || !data_) return false;
  const Animation* a = data_->findAnimation(name);
  if (!a) return false;
  if (!current_.animation)
    current_ = Entry{a, loop, 0};
  else
    queue_.push_back(Entry{a, loop, 0});
  return true;
}

void AnimationState::clearTrack(int track) {
  if (track != 0) return;
  current_ = Entry{};
  queue_.clear();
}

void AnimationState::update(float dt) {
  // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
  if (!current_.animation || !(dt > 0) || !std::isfinite(dt)) return;
  // A negative timeScale counts as 0, so time stands still and never runs backwards.
  const float step = dt * std::fmax(timeScale, 0.0f);
  float before = current_.time;
  current_.time += step;
  // Hand over to queued entries; a long step may run through several short ones.
  while (!queue_.empty()) {
    const float dur = current_.animation->duration;
    float end = dur;
    // The end is taken from the pass the step began in. With duration 2, before = 3.5 and a step
    // of 1, end is 4, and the next entry starts at 0.5.
    if (current_.loop && dur > 0) end = (std::floor(before / dur) + 1) * dur;
    if (current_.time < end) break;
    const float over = current_.time - end;
    current_ = queue_.front();
    queue_.pop_front();
    current_.time = over;
    // The new entry began at zero, so its own end is counted from its first pass, even when the
    // time carried over is longer than that.
    before = 0;
  }
}

void AnimationState::apply(Skeleton& skeleton) const {
  if (!current_.animation || !data_) return;
  applyAnimation(*data_, *current_.animation, current_.time, current_.loop, skeleton);
}

}  // namespace pk::skeleton
