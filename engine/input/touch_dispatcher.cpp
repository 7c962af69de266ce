// Touch delivery: a walk of the tree from the top (last child first), offering a touch to every
// listening object it hits until one takes it, and the per-touch focus that short-cuts the walk.
#include "engine/input/touch_dispatcher.hpp"

#include <algorithm>
#include <utility>

#include "engine/display/display_object.hpp"
#include "engine/display/group.hpp"

namespace pk {

void TouchEvent::setFocus(DisplayObject* obj) const {
  if (dispatcher) dispatcher->setFocus(id, obj);
}

bool TouchDispatcher::isBarrier(const DisplayObject* obj) const {
  return std::find(barriers_.begin(), barriers_.end(), obj) != barriers_.end();
}

bool TouchDispatcher::isExcluded(const DisplayObject* obj) const {
  return std::find(excluded_.begin(), excluded_.end(), obj) != excluded_.end();
}

void TouchDispatcher::addBarrier(const DisplayObject* obj) {
  if (obj && !isBarrier(obj)) barriers_.push_back(obj);
}

void TouchDispatcher::removeBarrier(const DisplayObject* obj) {
  barriers_.erase(std::remove(barriers_.begin(), barriers_.end(), obj), barriers_.end());
}

void TouchDispatcher::addExcluded(const DisplayObject* obj) {
  if (obj && !isExcluded(obj)) excluded_.push_back(obj);
}

void TouchDispatcher::removeExcluded(const DisplayObject* obj) {
  excluded_.erase(std::remove(excluded_.begin(), excluded_.end(), obj), excluded_.end());
}

void TouchDispatcher::setFocus(int touchId, DisplayObject* obj) {
  // An object being told it lost this touch cannot change who holds it now (a listener that
  // lets go on "cancelled" would otherwise drop the new holder's focus).
  if (losingTouch_ && *losingTouch_ == touchId) return;
  auto it = focus_.find(touchId);
  if (!obj) {
    if (it != focus_.end()) focus_.erase(it);
    return;
  }
  if (it != focus_.end() && it->second.obj != obj && !it->second.alive.expired())
    lostFocus_.emplace_back(touchId, it->second.alive);
  focus_[touchId] = Focus{obj, obj->weak_from_this()};
}

DisplayObject* TouchDispatcher::focus(int touchId) const {
  auto it = focus_.find(touchId);
  if (it == focus_.end()) return nullptr;
  auto alive = it->second.alive.lock();
  if (!alive || alive->removed()) return nullptr;
  return it->second.obj;
}

void TouchDispatcher::releaseAll() {
  focus_.clear();
  lostFocus_.clear();
}

bool TouchDispatcher::takesTouches(const DisplayObject& obj) const {
  return static_cast<bool>(obj.touchListener) && !obj.removed();
}

bool TouchDispatcher::deliver(DisplayObject& obj, TouchEvent& event) {
  // Keeps the object alive through its own listener, which may remove it.
  auto keep = obj.weak_from_this().lock();
  TouchListener listener = obj.touchListener;  // the listener may replace itself
  event.target = &obj;
  event.dispatcher = this;
  const bool handled = listener(event);
  flushCancels(event);
  return handled;
}

void TouchDispatcher::flushCancels(const TouchEvent& event) {
  while (!lostFocus_.empty()) {
    auto [id, weak] = lostFocus_.front();
    lostFocus_.erase(lostFocus_.begin());
    auto obj = weak.lock();
    if (!obj || obj->removed() || !obj->touchListener) continue;
    TouchEvent cancel = event;
    cancel.id = id;
    cancel.phase = TouchPhase::Cancelled;
    cancel.target = obj.get();
    cancel.dispatcher = this;
    TouchListener listener = obj->touchListener;
    losingTouch_ = id;
    listener(cancel);
    losingTouch_.reset();
  }
}

TouchDispatcher::Walk TouchDispatcher::walk(DisplayObject& obj, TouchEvent& event, bool& hitAny) {
  if (obj.removed()) return Walk::Continue;
  // An excluded subtree takes no touches, but a closing modal overlay still blocks.
  if (isExcluded(&obj)) return isBarrier(&obj) ? Walk::Blocked : Walk::Continue;
  const Vec2 p{event.x, event.y};
  if (auto* group = dynamic_cast<Group*>(&obj)) {
    // A snapshot: listeners may reorder or remove children while the walk goes on.
    std::vector<DisplayRef> children = group->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      Walk w = walk(**it, event, hitAny);
      if (w != Walk::Continue) return w;
    }
  }
  if (takesTouches(obj) && obj.hitTest(p)) {
    hitAny = true;
    if (deliver(obj, event)) return Walk::Handled;
  }
  if (isBarrier(&obj) && !obj.removed()) return Walk::Blocked;
  return Walk::Continue;
}

bool TouchDispatcher::dispatch(TouchEvent& event) {
  event.dispatcher = this;
  if (event.phase == TouchPhase::Began) {
    // A new touch on an id that is still held: the old touch never ended (its "up" was lost).
    // Its holder hears "cancelled" so a pressed button lets go; the new touch starts free.
    if (auto it = focus_.find(event.id); it != focus_.end()) {
      lostFocus_.emplace_back(event.id, it->second.alive);
      focus_.erase(it);
      flushCancels(event);
    }
  } else if (auto it = focus_.find(event.id); it != focus_.end()) {
    auto holder = it->second.alive.lock();
    if (holder && !holder->removed()) {
      const bool last = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled;
      bool handled = takesTouches(*holder) ? deliver(*holder, event) : true;
      if (last) {
        // The touch is over; the holder may have handed it on meanwhile, which ends too.
        focus_.erase(event.id);
      }
      return handled;
    }
    focus_.erase(it);  // a removed holder lets go; the touch is delivered as usual
  }
  if (!root_) return false;
  bool hitAny = false;
  return walk(*root_, event, hitAny) == Walk::Handled;
}

void TouchDispatcher::collect(DisplayObject& obj, Vec2 p, std::vector<DisplayObject*>& out,
                              bool& hitAny, bool& blocked) const {
  if (blocked || obj.removed()) return;
  if (isExcluded(&obj)) {
    blocked = isBarrier(&obj);
    return;
  }
  if (auto* group = dynamic_cast<Group*>(&obj)) {
    const auto& children = group->children();
    for (auto it = children.rbegin(); it != children.rend() && !blocked; ++it)
      collect(**it, p, out, hitAny, blocked);
    if (blocked) return;
  }
  if (takesTouches(obj) && obj.hitTest(p)) {
    hitAny = true;
    out.push_back(&obj);
  }
  if (isBarrier(&obj)) blocked = true;
}

std::vector<DisplayObject*> TouchDispatcher::candidatesAt(Vec2 p) const {
  std::vector<DisplayObject*> out;
  if (!root_) return out;
  bool hitAny = false, blocked = false;
  collect(*root_, p, out, hitAny, blocked);
  return out;
}

}  // namespace pk
