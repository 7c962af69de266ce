// Delivers touches to display objects: a began touch goes to the topmost visible object under
// the finger that listens, falling through to the objects beneath while listeners return
// false; a touch captured with setFocus goes to its focused object alone until released.
// Modal barriers (an open modal overlay, an alert) stop the walk: nothing beneath them is hit.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/touch_event.hpp"

namespace pk {

class DisplayObject;
class Group;

class TouchDispatcher {
 public:
  // The tree to walk, normally the Stage (its layers back to front: background, scenes,
  // overlays, alerts). The dispatcher does not own it.
  void setRoot(Group* root) { root_ = root; }
  Group* root() const { return root_; }

  // Delivers one touch (canvas units). Fills target and dispatcher. Returns true when some
  // listener returned true.
  bool dispatch(TouchEvent& event);

  // Capture of one touch id; nullptr releases. An object that takes the focus of a touch
  // another object held gets it from now on, and the former holder is sent a cancelled phase
  // (once the listener running now has returned), so a pressed button lets go.
  void setFocus(int touchId, DisplayObject* obj);
  DisplayObject* focus(int touchId) const;  // nullptr when free or the holder was removed
  void releaseAll();

  // Walks stop below a visible barrier (whether or not anything in it was hit).
  void addBarrier(const DisplayObject* obj);
  void removeBarrier(const DisplayObject* obj);
  // Subtrees that take no touches for a while (a scene fading out).
  void addExcluded(const DisplayObject* obj);
  void removeExcluded(const DisplayObject* obj);

  // The objects a began touch at p would be offered to, topmost first, listeners only
  // (tests and the automation driver use it).
  std::vector<DisplayObject*> candidatesAt(Vec2 p) const;

 private:
  struct Focus {
    DisplayObject* obj = nullptr;
    std::weak_ptr<DisplayObject> alive;
  };
  enum class Walk { Continue, Handled, Blocked };

  Walk walk(DisplayObject& obj, TouchEvent& event, bool& hitAny);
  void collect(DisplayObject& obj, Vec2 p, std::vector<DisplayObject*>& out, bool& hitAny,
               bool& blocked) const;
  bool deliver(DisplayObject& obj, TouchEvent& event);
  bool takesTouches(const DisplayObject& obj) const;
  bool isBarrier(const DisplayObject* obj) const;
  bool isExcluded(const DisplayObject* obj) const;
  void flushCancels(const TouchEvent& event);

  Group* root_ = nullptr;
  std::map<int, Focus> focus_;
  std::vector<const DisplayObject*> barriers_;
  std::vector<const DisplayObject*> excluded_;
  // Objects that lost a touch to another and still have to hear about it.
  std::vector<std::pair<int, std::weak_ptr<DisplayObject>>> lostFocus_;
  std::optional<int> losingTouch_;  // the touch whose former holder is being told
};

}  // namespace pk
