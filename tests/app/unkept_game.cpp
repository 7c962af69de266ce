// The screen-shape tests' game without a rebuild: its targets and home button.
#include "unkept_game.hpp"

#include "app/app.hpp"
#include "engine/display/circle.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"

namespace pimka::testing {

void UnkeptGame::create(pk::Group& view) {
  // Never reset here, unlike found and targets, so a second create leaves creates at 2 and found
  // at 0.
  ++creates;
  addBackground(view, "menus/fondo2.png", BackgroundStretch::Wide1280);
  targets.clear();
  found = 0;
  for (int i = 0; i < kTargets; ++i) {
    auto t = engine().display().newCircle(view, kTargetX[i], kTargetY, 50);
    // Capturing the index rather than t keeps the circle from owning itself through its listener.
    t->touchListener = [this, i](pk::TouchEvent& e) {
      // Alpha doubles as the found mark: at 0.5, another tap pays nothing.
      if (e.phase != pk::TouchPhase::Began || targets[i]->alpha < 1) return true;
      targets[i]->alpha = 0.5f;
      heartAward(kHearts, kTargetX[i], kTargetY);
      ++found;
      return true;
    };
    targets.push_back(t);
  }
  home = addHomeButton(view, {});
}

}  // namespace pimka::testing
