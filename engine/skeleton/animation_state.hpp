// Plays animations of a SkeletonData on a Skeleton, on one track (track 0) with a queue and no
// mixing: setAnimation replaces what plays, addAnimation queues an entry that starts when the
// entry before it ends (a one-shot at its end, a loop at the end of the pass it is in), and
// update/apply move the time on and pose the bones. Keys are applied over the current values
// (rotate and translate add to the setup values, scale multiplies them); bones an animation
// does not key keep what they have.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_data.hpp"

namespace pk::skeleton {

// Poses the skeleton as `anim` is at `time` seconds (looped: time wraps at the duration).
void applyAnimation(const SkeletonData& data, const Animation& anim, float time, bool loop,
                    Skeleton& skeleton);

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  struct Entry {
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0;  // seconds since the entry started
  };

  // Replace what track 0 plays (and drop the queue). Returns false, changing nothing, when
  // the data has no animation of that name.
  bool setAnimation(int track, const std::string& name, bool loop);
  // Queue an entry after the last one (or start it at once when the track is empty).
  bool addAnimation(int track, const std::string& name, bool loop);
  void clearTrack(int track);

  // Moves time on by `dt` seconds times the playback speed; queued entries start as the
  // ones before them end, with the time that ran over carried into them.
  void update(float dt);
  void apply(Skeleton& skeleton) const;

  float timeScale = 1;  // playback speed

  const Entry* current() const { return current_.animation ? &current_ : nullptr; }
  size_t queued() const { return queue_.size(); }

 private:
  std::shared_ptr<const SkeletonData> data_;
  Entry current_;
  std::deque<Entry> queue_;
};

}  // namespace pk::skeleton
