// Envelope levels (see envelope.hpp).
#include "sound/synth/envelope.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {
namespace {

double openLevel(const Envelope& e, double t) {
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.hold) return 1.0;
  t -= e.hold;
  if (e.decay <= 0.0) return e.sustain;
  return e.sustain + (1.0 - e.sustain) * std::exp(-4.6 * t / e.decay);
}

}  // namespace

double Envelope::at(double t, double gate) const {
  if (t < 0.0) return 0.0;
  if (t < gate) return openLevel(*this, t);
  const double r = t - gate;
  if (release <= 0.0 || r >= release) return 0.0;
  const double x = r / release;
  // The (1 - x) factor lands the exponential exactly on zero, so no note ends in a click.
  return openLevel(*this, gate) * std::exp(-4.0 * x) * (1.0 - x);
}

}  // namespace assetgen::sound
