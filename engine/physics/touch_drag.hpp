// The drag helper for physics bodies: a game hands it every touch event on an object that has
// a body. A finger going down attaches a touch joint there and captures the touch, moving the
// finger moves the joint's target, lifting it removes the joint; the body is pulled towards
// the finger while it still collides with everything.
#pragma once

#include <map>

#include "engine/physics/physics.hpp"

namespace pk {

struct TouchEvent;

class TouchDrag {
 public:
  explicit TouchDrag(Physics& physics, TouchJointOptions options = {});
  ~TouchDrag();
  TouchDrag(const TouchDrag&) = delete;
  TouchDrag& operator=(const TouchDrag&) = delete;

  // Returns true when the event was taken (a began touch on a live body, or a later phase of
  // a touch this helper is dragging with).
  bool handle(const Body& body, TouchEvent& event);
  bool dragging() const { return !joints_.empty(); }
  // Drops every joint (a scene that hides in the middle of a drag).
  void release();

 private:
  Physics& physics_;
  TouchJointOptions options_;
  std::map<int, TouchJoint> joints_;  // by touch id
};

}  // namespace pk
