// Per-frame listeners: a flat list walked up to the length it had when the frame began;
// removals mark entries dead and the sweep runs once the walk is over.
#include "engine/timer/frame_listeners.hpp"

#include <algorithm>
#include <utility>

namespace pk {

FrameHandle FrameListeners::add(Listener fn) {
  entries_.push_back(Entry{nextId_++, std::move(fn), false});
  return FrameHandle{entries_.back().id};
}

bool FrameListeners::remove(FrameHandle handle) {
  for (auto& e : entries_) {
    if (e.id != handle.id || e.dead) continue;
    e.dead = true;
    if (!running_) {
      entries_.erase(
          std::remove_if(entries_.begin(), entries_.end(), [](const Entry& x) { return x.dead; }),
          entries_.end());
    }
    return true;
  }
  return false;
}

void FrameListeners::clear() {
  for (auto& e : entries_) e.dead = true;
  if (!running_) entries_.clear();
}

int FrameListeners::count() const {
  int n = 0;
  for (const auto& e : entries_) n += e.dead ? 0 : 1;
  return n;
}

void FrameListeners::run(const FrameEvent& event) {
  if (running_) return;
  running_ = true;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].dead) continue;
    // Moved out for the call: the listener may remove itself (and with it the slot's copy).
    Listener fn = std::move(entries_[i].fn);
    const uint64_t id = entries_[i].id;
    fn(event);
    // Entries are only appended while running, so index i is still this listener.
    if (entries_[i].id == id && !entries_[i].dead) entries_[i].fn = std::move(fn);
  }
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& x) { return x.dead; }),
      entries_.end());
  running_ = false;
}

}  // namespace pk
