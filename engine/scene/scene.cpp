// Scene helpers: the view, the parent of an overlay, named operations and the timers and
// listeners a scene holds until it hides.
#include "engine/scene/scene.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/group.hpp"

namespace pk {

// Lends a scene the engine's services and remembers what it started there. Each helper registers
// with the engine's timers, frame listeners or input, then keeps the returned handle in a list, so
// that releaseHeld() can later cancel everything in one sweep. Starting anything goes through
// engine(), which throws while no engine is attached, whereas releasing, counting and calling an
// operation test the pointer themselves and carry on without one.
Scene::~Scene() = default;

Engine& Scene::engine() const {
  if (!engine_) throw std::logic_error("scene \"" + name_ + "\" is not managed by an engine yet");
  return *engine_;
}

SceneManager& Scene::scenes() const {
  if (!manager_) throw std::logic_error("scene \"" + name_ + "\" is not managed by an engine yet");
  return *manager_;
}

Group& Scene::view() const {
  if (!view_)
    throw std::logic_error("scene \"" + name_ + "\" has no view now (outside create..destroy)");
  return *view_;
}

Scene& Scene::parent() const {
  if (!parent_) throw std::logic_error("scene \"" + name_ + "\" has no parent scene");
  return *parent_;
}

// A second definition under the same name replaces the first.
void Scene::defineOperation(const std::string& op, std::function<void()> fn) {
  operations_[op] = std::move(fn);
}

bool Scene::call(const std::string& op) {
  auto it = operations_.find(op);
  // An empty function stored under the name counts as no operation, since invoking it would throw
  // std::bad_function_call.
  if (it == operations_.end() || !it->second) {
    if (engine_) engine_->console().print("scene " + name_ + " has no operation " + op);
    return false;
  }
  // Runs a copy, because assigning to the map entry from inside would destroy the function while
  // it is still executing.
  auto fn = it->second;  // the operation may redefine itself
  fn();
  return true;
}

TimerHandle Scene::performWithDelay(double delayMs, std::function<void()> fn, int iterations) {
  auto& timers = engine().timers();
  // Forget handles of timers that have run out, so a long-lived scene's list stays short.
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](TimerHandle h) { return !timers.pending(h); }),
                timers_.end());
  TimerHandle h = timers.performWithDelay(delayMs, std::move(fn), iterations);
  timers_.push_back(h);
  return h;
}

bool Scene::cancelTimer(TimerHandle handle) {
  // The return value is the timer manager's answer, not whether this scene held the handle.
  timers_.erase(std::remove(timers_.begin(), timers_.end(), handle), timers_.end());
  return engine().timers().cancel(handle);
}

FrameHandle Scene::addFrameListener(FrameListeners::Listener fn) {
  // The handle is stored only after the engine has taken the listener, so a throw from engine()
  // leaves the list as it was.
  FrameHandle h = engine().frameListeners().add(std::move(fn));
  frameListeners_.push_back(h);
  return h;
}

bool Scene::removeFrameListener(FrameHandle handle) {
  frameListeners_.erase(std::remove(frameListeners_.begin(), frameListeners_.end(), handle),
                        frameListeners_.end());
  return engine().frameListeners().remove(handle);
}

InputHandle Scene::addAccelerometerListener(Input::AccelerometerListener fn) {
  InputHandle h = engine().input().addAccelerometerListener(std::move(fn));
  accelListeners_.push_back(h);
  return h;
}

bool Scene::removeAccelerometerListener(InputHandle handle) {
  accelListeners_.erase(std::remove(accelListeners_.begin(), accelListeners_.end(), handle),
                        accelListeners_.end());
  return engine().input().removeAccelerometerListener(handle);
}

InputHandle Scene::addTouchObserver(Input::TouchObserver fn) {
  InputHandle h = engine().input().addTouchObserver(std::move(fn));
  touchObservers_.push_back(h);
  return h;
}

bool Scene::removeTouchObserver(InputHandle handle) {
  touchObservers_.erase(std::remove(touchObservers_.begin(), touchObservers_.end(), handle),
                        touchObservers_.end());
  return engine().input().removeTouchObserver(handle);
}

void Scene::releaseHeld() {
  // With no engine there is nothing to cancel, and engine() would throw here.
  if (!engine_) return;
  // The list may still hold timers that have run out, as they are pruned only when another is
  // started.
  for (auto h : timers_) engine_->timers().cancel(h);
  for (auto h : frameListeners_) engine_->frameListeners().remove(h);
  for (auto h : accelListeners_) engine_->input().removeAccelerometerListener(h);
  for (auto h : touchObservers_) engine_->input().removeTouchObserver(h);
  touchObservers_.clear();
  timers_.clear();
  frameListeners_.clear();
  accelListeners_.clear();
}

int Scene::heldCount() const {
  int n =
      static_cast<int>(frameListeners_.size() + accelListeners_.size() + touchObservers_.size());
  // Timers are asked one by one because spent handles linger: two frame listeners, one touch
  // observer and three timers with one pending give 4. Without an engine, timers add nothing.
  if (engine_)
    for (auto h : timers_) n += engine_->timers().pending(h) ? 1 : 0;
  return n;
}

}  // namespace pk
