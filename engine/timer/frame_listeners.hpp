// Per-frame callbacks ("enterFrame"): called once per frame after the transitions, in the order
// they were added. Adding or removing from inside a callback is safe: a listener added during
// a frame is first called in the next one, a removed one is never called again.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pk {

struct FrameHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const FrameHandle&) const = default;
};

// What a listener is told each frame.
struct FrameEvent {
  double time = 0;     // virtual ms since start
  double frameMs = 0;  // length of this frame
};

class FrameListeners {
 public:
  using Listener = std::function<void(const FrameEvent&)>;

  FrameHandle add(Listener fn);
  // Returns false when it was not (or no longer) registered.
  bool remove(FrameHandle handle);
  void clear();
  int count() const;

  // Calls every listener; the engine does this once per frame.
  void run(const FrameEvent& event);

 private:
  struct Entry {
    uint64_t id;
    Listener fn;
    bool dead;
  };
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  bool running_ = false;
};

}  // namespace pk
