// One-shot and repeating timers on the engine's virtual clock. Due timers fire in order of due
// time and then of creation; a repeating timer whose period is shorter than a frame fires as
// often as its period fits (a 0 ms period once a frame). A callback may cancel any timer, itself
// included, and start new ones (they fire in a later frame at the earliest).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pk {

class DisplayObject;

struct TimerHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TimerHandle&) const = default;
};

class TimerManager {
 public:
  // `now` reads the engine's virtual clock (ms).
  explicit TimerManager(std::function<double()> now);
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;

  // Calls fn after `delayMs` (then every `delayMs`) for `iterations` times; 0 or -1 = for ever.
  // `owner`, when given, ties the timer to a display object: it is dropped silently once that
  // object is removed (or destroyed).
  TimerHandle performWithDelay(double delayMs, std::function<void()> fn, int iterations = 1,
                               const std::shared_ptr<DisplayObject>& owner = nullptr);
  // Returns false when the timer had already ended or been cancelled.
  bool cancel(TimerHandle handle);
  void cancelAll();
  // A paused timer keeps the time it had left and goes on from there on resume.
  void pause(TimerHandle handle);
  void resume(TimerHandle handle);

  bool pending(TimerHandle handle) const;
  // Ms until the timer next fires (a paused one: what it keeps), so a timer stopped with its
  // owner can be made again for what it had left; -1 when it is not pending.
  double timeLeft(TimerHandle handle) const;
  int count() const;

  // Fires the timers due at the clock's current time. Called once per frame by the engine.
  void update();

 private:
  struct Timer {
    uint64_t id = 0;
    double delay = 0;
    double due = 0;
    double remaining = -1;  // >= 0 while paused
    int iterations = 1;
    int fired = 0;
    std::function<void()> fn;
    std::weak_ptr<DisplayObject> owner;
    bool hasOwner = false;
    bool dead = false;
    bool doneThisFrame = false;  // a 0 ms repeating timer fires once a frame
  };
  Timer* find(uint64_t id);
  const Timer* find(uint64_t id) const;

  std::function<double()> now_;
  std::vector<Timer> timers_;
  uint64_t nextId_ = 1;
};

}  // namespace pk
