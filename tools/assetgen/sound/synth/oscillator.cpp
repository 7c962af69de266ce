// Oscillator waveforms. Square and saw get PolyBLEP corrections at their jumps so that high
// notes do not fold back into harsh aliases.
#include "sound/synth/oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/synth/audio_buffer.hpp"

namespace assetgen::sound {
namespace {

// The PolyBLEP residual for a jump at phase 0 of a wave advancing dt per sample.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

float Oscillator::next(double freq, double duty) {
  const double dt = std::clamp(freq / AudioBuffer::kSampleRate, 0.0, 0.49);
  double value = 0.0;
  switch (wave_) {
    case Wave::Sine:
      value = std::sin(2.0 * std::numbers::pi * phase_);
      break;
    case Wave::Saw:
      value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
      break;
    case Wave::Triangle:
      // Its harmonics fall as 1/n^2: soft enough to need no edge correction.
      value = 4.0 * std::abs(phase_ - 0.5) - 1.0;
      break;
    case Wave::Square: {
      const double d = std::clamp(duty, 0.02, 0.98);
      value = phase_ < d ? 1.0 : -1.0;
      value += polyBlep(phase_, dt);
      double falling = phase_ - d;
      if (falling < 0.0) falling += 1.0;
      value -= polyBlep(falling, dt);
      break;
    }
    case Wave::Noise:
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) {
    phase_ -= std::floor(phase_);
    if (wave_ == Wave::Noise) held_ = noise_.bipolar();
  }
  if (wave_ == Wave::Noise) {
    // Above a few kHz a new value every sample: plain white noise.
    if (dt > 0.2) held_ = noise_.bipolar();
    return held_;
  }
  return static_cast<float>(value);
}

}  // namespace assetgen::sound
