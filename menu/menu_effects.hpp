// The endless loop of drifting hearts and sparkles behind the menu's tiles. Its two emitters
// are made once, when the menu is first loaded (their random rotations drawn then), and kept
// for the run; each pass emits three sparkles and three hearts and sends one more heart
// across, whose arrival starts the next pass. Stopping every transition ends the loop.
#pragma once

#include <memory>

#include "frame/emitter.hpp"

namespace pk {
class Engine;
class Group;
}  // namespace pk

namespace pimka {

class App;

struct Globals;

class MenuEffects {
 public:
  // Draws the two emitters' rotations from the engine's generator.
  MenuEffects(App& app, const Globals& g);

  const Emitter& heartEmitter() const { return heart_; }
  const Emitter& sparkleEmitter() const { return sparkle_; }

  // Starts the passes in `layer`; they run until the layer is removed or the transitions are
  // stopped. The MenuEffects must outlive the loop (the menu scene keeps it for the run).
  void start(pk::Group& layer);

  // Passes begun since this object was made.
  int passes() const { return passes_; }

  // The heart that chains the passes: 1500 ms from alpha 0.3, scale 0.1 at the centre.
  static constexpr double kChainMs = 1500;

 private:
  void pass(const std::weak_ptr<pk::Group>& layer);

  App& app_;
  pk::Engine& engine_;
  const Globals& g_;
  Emitter heart_;
  Emitter sparkle_;
  int passes_ = 0;
};

}  // namespace pimka
