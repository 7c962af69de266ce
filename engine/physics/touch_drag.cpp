// A touch joint per finger, made on "began" and removed on "ended" or "cancelled".
#include "engine/physics/touch_drag.hpp"

#include "engine/input/touch_event.hpp"

namespace pk {

// Keeps one touch joint per touch id, so several fingers can drag at once. handle() makes the
// joint on began, retargets it on moved and drops it on ended or cancelled; release() and the
// destructor drop whatever is left.
TouchDrag::TouchDrag(Physics& physics, TouchJointOptions options)
    : physics_(physics), options_(options) {}

TouchDrag::~TouchDrag() {
  release();
}

void TouchDrag::release() {
  for (auto& [id, joint] : joints_) joint.remove();
  joints_.clear();
}

bool TouchDrag::handle(const Body& body, TouchEvent& event) {
  auto it = joints_.find(event.id);
  switch (event.phase) {
    case TouchPhase::Began: {
      if (!body.valid()) return false;
      // A repeated began for the same id would otherwise overwrite the handle below and leave the
      // old joint pulling.
      if (it != joints_.end()) it->second.remove();
      TouchJoint joint = physics_.newTouchJoint(body, event.x, event.y, options_);
      if (!joint.valid()) return false;
      joints_[event.id] = joint;
      event.setFocus(event.target);
      return true;
    }
    case TouchPhase::Moved:
      if (it == joints_.end()) return false;
      it->second.setTarget(event.x, event.y);
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (it == joints_.end()) return false;
      it->second.remove();
      joints_.erase(it);
      event.setFocus(nullptr);
      return true;
  }
  return false;
}

}  // namespace pk
