// The one kind answer to a wrong move, the same in every game: what was touched rocks gently
// for a moment and a soft puff opens where the finger was, both from the very next frame.
// Never a cross over the picture. Animated from the time alone (see tick), so a game's
// clean-up of its transitions cannot leave a piece tilted.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/geometry.hpp"

namespace pk {
class Display;
class DisplayObject;
class Group;
class Image;
}  // namespace pk

namespace pimka {

class WrongMove {
 public:
  static constexpr const char* kPuffName = "wrongPuff";
  static constexpr const char* kPuffPicture = "particle0.png";
  static constexpr double kShakeMs = 420;
  static constexpr double kShakeDegrees = 7;
  static constexpr double kShakeUnits = 9;  // the sideways wiggle of an off-centre object
  static constexpr double kPuffMs = 520;
  static constexpr double kWrongVolume = 0.45;  // wrong sounds play this much softer

  explicit WrongMove(pk::Display& display) : display_(display) {}
  WrongMove(const WrongMove&) = delete;
  WrongMove& operator=(const WrongMove&) = delete;

  // `touched` (may be null) rocks; the puff opens at `at` (canvas units) on `layer`.
  void respond(pk::DisplayObject* touched, pk::Vec2 at, pk::Group& layer, double now);
  void tick(double now);
  // Puts every rocked object back as it was and drops the puffs (the scene hides).
  void clear();
  bool shaking(const pk::DisplayObject* obj) const;
  // How far `obj` is off its rest now: degrees, or units for a sideways wiggle (0 when still).
  float displacement(const pk::DisplayObject* obj) const;

 private:
  struct Shake {
    std::weak_ptr<pk::DisplayObject> obj;
    float baseRotation = 0;
    double from = 0;
    // An object drawn away from its own origin (a piece group placed by an offset) would
    // swing round that far point: it wiggles sideways instead. When anything else moves it
    // meanwhile (a finger picks it up), the wiggle stops there and leaves x to the mover.
    bool sideways = false;
    float offset = 0;
    float lastX = 0;  // x as the wiggle last left it
  };
  struct Puff {
    std::shared_ptr<pk::Group> group;
    std::vector<std::shared_ptr<pk::Image>> bits;
    double from = 0;
  };
  pk::Display& display_;
  std::vector<Shake> shakes_;
  std::vector<Puff> puffs_;
};

}  // namespace pimka
