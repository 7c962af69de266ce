// Everything that comes in from outside the program, queued until the start of the next frame:
// touches (handed to the TouchDispatcher), key events (offered to the key handlers in order
// until one returns true) and accelerometer readings (100 per second of virtual time).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/touch_dispatcher.hpp"
#include "engine/input/touch_event.hpp"

namespace pk {

struct KeyEvent {
  std::string keyName;  // "back", "s", "q", "left", ...
  std::string phase;    // "down" or "up"
};

struct AccelerometerEvent {
  double time = 0;                                 // virtual ms of this reading
  double deltaTime = 0;                            // ms since the previous reading
  float xGravity = 0, yGravity = 0, zGravity = 0;  // g along the device's axes
};

struct InputHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const InputHandle&) const = default;
};

class Input {
 public:
  using KeyHandler = std::function<bool(const KeyEvent&)>;
  using AccelerometerListener = std::function<void(const AccelerometerEvent&)>;
  // Hears every touch before it is dispatched, whatever it lands on (a how-to-play hand that
  // goes the moment a finger comes down); it cannot take the touch.
  using TouchObserver = std::function<void(const TouchEvent&)>;

  // `now` reads the engine's virtual clock (ms).
  explicit Input(std::function<double()> now);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  TouchDispatcher& dispatcher() { return dispatcher_; }

  // --- touches (canvas units), delivered at the start of the next frame ---
  void pushTouch(TouchPhase phase, float x, float y, int id = 0);
  int pendingTouches() const { return static_cast<int>(touches_.size()); }
  InputHandle addTouchObserver(TouchObserver observer);
  bool removeTouchObserver(InputHandle handle);

  // --- keys ---
  // Queued for the next frame; `onResult` hears whether a handler took it.
  void pushKey(const std::string& keyName, const std::string& phase,
               std::function<void(bool handled)> onResult = {});
  // Offers the event to the handlers now, oldest first, until one returns true.
  bool dispatchKey(const KeyEvent& event);
  InputHandle addKeyHandler(KeyHandler handler);
  bool removeKeyHandler(InputHandle handle);

  // --- accelerometer ---
  // The current reading (g); every reading from now on reports it.
  void setTilt(float gx, float gy, float gz);
  AccelerometerEvent tilt() const { return tilt_; }
  // Readings per second of virtual time (default 100).
  void setAccelerometerRate(int perSecond);
  int accelerometerRate() const { return ratePerSecond_; }
  InputHandle addAccelerometerListener(AccelerometerListener listener);
  bool removeAccelerometerListener(InputHandle handle);

  // Start of a frame: delivers the queued touches and keys, then the readings due up to now.
  void deliver();

 private:
  struct QueuedTouch {
    TouchPhase phase;
    float x, y;
    int id;
  };
  struct QueuedKey {
    KeyEvent event;
    std::function<void(bool)> onResult;
  };
  template <class F>
  struct Slot {
    uint64_t id;
    F fn;
    bool dead;
  };

  void deliverTouch(const QueuedTouch& t);
  void deliverReadings();

  std::function<double()> now_;
  TouchDispatcher dispatcher_;
  std::deque<QueuedTouch> touches_;
  std::deque<QueuedKey> keys_;
  std::map<int, Vec2> touchStart_;
  std::vector<Slot<KeyHandler>> keyHandlers_;
  std::vector<Slot<AccelerometerListener>> accelListeners_;
  std::vector<Slot<TouchObserver>> touchObservers_;
  AccelerometerEvent tilt_{0, 0, 0, 0, -1};
  int ratePerSecond_ = 100;
  double lastReadingAt_ = 0;  // virtual ms of the last reading delivered
  uint64_t nextId_ = 1;
  int dispatchDepth_ = 0;
};

}  // namespace pk
