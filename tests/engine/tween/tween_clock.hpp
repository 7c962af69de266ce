// What the transition tests share: a transition manager on a hand-driven clock that runs in
// frames of 10 ms.
#pragma once

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.hpp"

namespace pk::testing {

class TweenClock : public ::testing::Test {
 protected:
  // Runs frames of 10 ms until `ms` have passed.
  void run(double ms) {
    for (double end = now + ms; now < end - 1e-9;) {
      now += 10;
      tweens.update();
    }
  }
  double now = 0;
  TweenManager tweens{[this] { return now; }};
};

}  // namespace pk::testing
