// A second-order filter (low-pass, high-pass, band-pass, peak) from the usual cookbook
// formulas; effects sweep its cutoff, instruments use it to soften their tone.
#pragma once

namespace assetgen::sound {

class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass, Peak };

  Biquad() = default;
  Biquad(Type type, double freq, double q = 0.707, double gainDb = 0.0) {
    set(type, freq, q, gainDb);
  }

  // freq in Hz (clamped below Nyquist); q the resonance; gainDb only for Peak.
  void set(Type type, double freq, double q = 0.707, double gainDb = 0.0);
  float process(float x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }
  void reset() { z1_ = z2_ = 0.0; }

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace assetgen::sound
