// Input queues: what arrived between frames is delivered at the start of the next one, touches
// first, then keys, then the accelerometer readings that fell due during the frame.
#include "engine/input/input.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pk {

namespace {
constexpr double kEpsilon = 1e-6;

template <class Slots>
void sweep(Slots& slots) {
  slots.erase(std::remove_if(slots.begin(), slots.end(), [](const auto& s) { return s.dead; }),
              slots.end());
}
}  // namespace

Input::Input(std::function<double()> now) : now_(std::move(now)) {}

void Input::pushTouch(TouchPhase phase, float x, float y, int id) {
  touches_.push_back(QueuedTouch{phase, x, y, id});
}

void Input::pushKey(const std::string& keyName, const std::string& phase,
                    std::function<void(bool)> onResult) {
  keys_.push_back(QueuedKey{KeyEvent{keyName, phase}, std::move(onResult)});
}

InputHandle Input::addKeyHandler(KeyHandler handler) {
  keyHandlers_.push_back({nextId_++, std::move(handler), false});
  return InputHandle{keyHandlers_.back().id};
}

bool Input::removeKeyHandler(InputHandle handle) {
  for (auto& s : keyHandlers_)
    if (s.id == handle.id && !s.dead) {
      s.dead = true;
      s.fn = nullptr;  // safe: a running handler was copied out before its call
      if (dispatchDepth_ == 0) sweep(keyHandlers_);
      return true;
    }
  return false;
}

bool Input::dispatchKey(const KeyEvent& event) {
  ++dispatchDepth_;
  bool handled = false;
  const size_t n = keyHandlers_.size();
  for (size_t i = 0; i < n && !handled; ++i) {
    if (keyHandlers_[i].dead) continue;
    // Moved out for the call (a handler may remove itself), moved back if it is still there.
    const uint64_t id = keyHandlers_[i].id;
    KeyHandler fn = std::move(keyHandlers_[i].fn);
    handled = fn(event);
    if (keyHandlers_[i].id == id && !keyHandlers_[i].dead) keyHandlers_[i].fn = std::move(fn);
  }
  if (--dispatchDepth_ == 0) sweep(keyHandlers_);
  return handled;
}

void Input::setTilt(float gx, float gy, float gz) {
  tilt_.xGravity = gx;
  tilt_.yGravity = gy;
  tilt_.zGravity = gz;
}

void Input::setAccelerometerRate(int perSecond) {
  if (perSecond < 1 || perSecond > 1000)
    throw std::invalid_argument("accelerometer rate out of range");
  ratePerSecond_ = perSecond;
}

InputHandle Input::addAccelerometerListener(AccelerometerListener listener) {
  accelListeners_.push_back({nextId_++, std::move(listener), false});
  return InputHandle{accelListeners_.back().id};
}

bool Input::removeAccelerometerListener(InputHandle handle) {
  for (auto& s : accelListeners_)
    if (s.id == handle.id && !s.dead) {
      s.dead = true;
      s.fn = nullptr;
      if (dispatchDepth_ == 0) sweep(accelListeners_);
      return true;
    }
  return false;
}

InputHandle Input::addTouchObserver(TouchObserver observer) {
  touchObservers_.push_back({nextId_++, std::move(observer), false});
  return InputHandle{touchObservers_.back().id};
}

bool Input::removeTouchObserver(InputHandle handle) {
  for (auto& s : touchObservers_)
    if (s.id == handle.id && !s.dead) {
      s.dead = true;
      s.fn = nullptr;
      if (dispatchDepth_ == 0) sweep(touchObservers_);
      return true;
    }
  return false;
}

void Input::deliverTouch(const QueuedTouch& q) {
  TouchEvent e;
  e.phase = q.phase;
  e.id = q.id;
  e.x = q.x;
  e.y = q.y;
  e.time = now_();
  if (q.phase == TouchPhase::Began) touchStart_[q.id] = Vec2{q.x, q.y};
  auto start = touchStart_.find(q.id);
  const Vec2 s = start != touchStart_.end() ? start->second : Vec2{q.x, q.y};
  e.xStart = s.x;
  e.yStart = s.y;
  if (!touchObservers_.empty()) {
    ++dispatchDepth_;
    // By index: an observer may add another (it hears the next touch).
    for (size_t i = 0, n = touchObservers_.size(); i < n; ++i) {
      if (touchObservers_[i].dead || !touchObservers_[i].fn) continue;
      const TouchObserver fn = touchObservers_[i].fn;  // the list may grow during the call
      fn(e);
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) sweep(touchObservers_);
  }
  dispatcher_.dispatch(e);
  if (q.phase == TouchPhase::Ended || q.phase == TouchPhase::Cancelled) touchStart_.erase(q.id);
}

void Input::deliverReadings() {
  const double now = now_();
  const double period = 1000.0 / ratePerSecond_;
  // Readings sit on a fixed grid of virtual time, so a 60 fps frame sees one or two of them,
  // evenly spaced, whatever the listeners do.
  while (lastReadingAt_ + period <= now + kEpsilon) {
    lastReadingAt_ += period;
    AccelerometerEvent e = tilt_;
    e.time = lastReadingAt_;
    e.deltaTime = period;
    ++dispatchDepth_;
    const size_t n = accelListeners_.size();
    for (size_t i = 0; i < n; ++i) {
      if (accelListeners_[i].dead) continue;
      const uint64_t id = accelListeners_[i].id;
      AccelerometerListener fn = std::move(accelListeners_[i].fn);
      fn(e);
      if (accelListeners_[i].id == id && !accelListeners_[i].dead)
        accelListeners_[i].fn = std::move(fn);
    }
    if (--dispatchDepth_ == 0) sweep(accelListeners_);
  }
}

void Input::deliver() {
  // Only what was queued before this frame: a listener that queues more waits a frame.
  size_t touches = touches_.size();
  while (touches-- > 0 && !touches_.empty()) {
    QueuedTouch q = touches_.front();
    touches_.pop_front();
    deliverTouch(q);
  }
  size_t keys = keys_.size();
  while (keys-- > 0 && !keys_.empty()) {
    QueuedKey q = std::move(keys_.front());
    keys_.pop_front();
    const bool handled = dispatchKey(q.event);
    if (q.onResult) q.onResult(handled);
  }
  deliverReadings();
}

}  // namespace pk
