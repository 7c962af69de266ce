// One band-limited oscillator (sine, triangle, saw, square/pulse with PolyBLEP edges, and
// sample-and-hold noise pitched by its frequency): the tone source of effects and instruments.
#pragma once

#include <cstdint>

#include "sound/synth/noise.hpp"

namespace assetgen::sound {

enum class Wave { Sine, Triangle, Saw, Square, Noise };

class Oscillator {
 public:
  explicit Oscillator(Wave wave, std::uint64_t seed = 1) : wave_(wave), noise_(seed) {}

  // The next sample (about -1..1) at `freq` Hz; `duty` (0..1) shapes the square wave.
  float next(double freq, double duty = 0.5);
  void setPhase(double phase) { phase_ = phase; }
  double phase() const { return phase_; }

 private:
  Wave wave_;
  double phase_ = 0.0;
  float held_ = 0.0f;
  Noise noise_;
};

}  // namespace assetgen::sound
