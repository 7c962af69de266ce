// Timers: a flat list; each frame collects the due ones, sorts them by due time and creation,
// and fires them one by one, checking before each that it is still alive.
#include "engine/timer/timer_manager.hpp"

#include <algorithm>
#include <utility>

#include "engine/display/display_object.hpp"

namespace pk {

namespace {
// Frame times are sums of 1000/60; a timer due "at 100 ms" must not miss the frame at
// 99.99999 ms.
constexpr double kEpsilon = 1e-6;
}  // namespace

TimerManager::TimerManager(std::function<double()> now) : now_(std::move(now)) {
  timers_.reserve(64);
}

TimerHandle TimerManager::performWithDelay(double delayMs, std::function<void()> fn, int iterations,
                                           const std::shared_ptr<DisplayObject>& owner) {
  Timer t;
  t.id = nextId_++;
  t.delay = std::max(0.0, delayMs);
  t.due = now_() + t.delay;
  t.iterations = iterations;
  t.fn = std::move(fn);
  t.owner = owner;
  t.hasOwner = owner != nullptr;
  timers_.push_back(std::move(t));
  return TimerHandle{timers_.back().id};
}

TimerManager::Timer* TimerManager::find(uint64_t id) {
  for (auto& t : timers_)
    if (t.id == id && !t.dead) return &t;
  return nullptr;
}

const TimerManager::Timer* TimerManager::find(uint64_t id) const {
  for (const auto& t : timers_)
    if (t.id == id && !t.dead) return &t;
  return nullptr;
}

bool TimerManager::cancel(TimerHandle handle) {
  Timer* t = find(handle.id);
  if (!t) return false;
  t->dead = true;
  // The callback may be the one running now: it was moved out before the call, so dropping the
  // slot's copy here is safe.
  t->fn = nullptr;
  return true;
}

void TimerManager::cancelAll() {
  for (auto& t : timers_) {
    t.dead = true;
    t.fn = nullptr;
  }
}

void TimerManager::pause(TimerHandle handle) {
  if (Timer* t = find(handle.id); t && t->remaining < 0)
    t->remaining = std::max(0.0, t->due - now_());
}

void TimerManager::resume(TimerHandle handle) {
  if (Timer* t = find(handle.id); t && t->remaining >= 0) {
    t->due = now_() + t->remaining;
    t->remaining = -1;
  }
}

bool TimerManager::pending(TimerHandle handle) const {
  return find(handle.id) != nullptr;
}

double TimerManager::timeLeft(TimerHandle handle) const {
  const Timer* t = find(handle.id);
  if (!t) return -1;
  return t->remaining >= 0 ? t->remaining : std::max(0.0, t->due - now_());
}

int TimerManager::count() const {
  int n = 0;
  for (const auto& t : timers_) n += t.dead ? 0 : 1;
  return n;
}

void TimerManager::update() {
  const double now = now_();
  // Timers made by the callbacks below wait for the next frame.
  const uint64_t madeBefore = nextId_;
  for (auto& t : timers_) {
    t.doneThisFrame = false;
    if (t.dead || !t.hasOwner) continue;
    auto owner = t.owner.lock();
    if (!owner || owner->removed()) {
      t.dead = true;
      t.fn = nullptr;
    }
  }
  for (;;) {
    // The next occurrence due: earliest due time, then the oldest timer.
    size_t best = timers_.size();
    for (size_t i = 0; i < timers_.size(); ++i) {
      const Timer& t = timers_[i];
      if (t.dead || t.doneThisFrame || t.remaining >= 0 || t.id >= madeBefore) continue;
      if (t.due > now + kEpsilon) continue;
      if (best == timers_.size() || t.due < timers_[best].due) best = i;
    }
    if (best == timers_.size()) break;
    Timer& t = timers_[best];
    const uint64_t id = t.id;
    t.fired++;
    const bool last = t.iterations > 0 && t.fired >= t.iterations;
    std::function<void()> fn = std::move(t.fn);
    t.fn = nullptr;
    if (last) {
      t.dead = true;
    } else {
      t.due += t.delay;
      if (t.delay <= 0) t.doneThisFrame = true;
    }
    if (fn) fn();  // may cancel or add timers, so the slot is looked up again below
    if (!last) {
      if (Timer* again = find(id)) again->fn = std::move(fn);  // cancelled timers stay empty
    }
  }
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
      timers_.end());
}

}  // namespace pk
