// A touch as delivered to a display object's touch listener.
#pragma once

#include <memory>

#include "engine/display/geometry.hpp"

namespace pk {

class DisplayObject;
class TouchDispatcher;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  int id = 0;                       // touch id: one finger keeps its id from began to ended
  float x = 0, y = 0;               // canvas units
  float xStart = 0, yStart = 0;     // where this touch began
  double time = 0;                  // virtual ms since start
  DisplayObject* target = nullptr;  // the object whose listener is being called
  TouchDispatcher* dispatcher = nullptr;

  // Captures the rest of this touch for `obj` (nullptr releases it): later phases go to that
  // object alone, wherever the finger is. A scroll view's child hands the touch to the view
  // with this (takeFocus).
  void setFocus(DisplayObject* obj) const;
};

}  // namespace pk
