// Rendering of an effect patch, sample by sample (see effect_synth.hpp). Filter cutoffs that
// sweep are recomputed every 16 samples: smooth to the ear and cheap.
#include "sound/synth/effect_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/synth/biquad.hpp"

namespace assetgen::sound {
namespace {

double sweptFreq(double start, double octavesPerSecond, double t) {
  return std::clamp(start * std::exp2(octavesPerSecond * t), 20.0, 20000.0);
}

}  // namespace

AudioBuffer EffectSynth::render(const EffectPatch& p) {
  const std::size_t n = AudioBuffer::framesFor(p.duration());
  AudioBuffer out(1, n);
  Oscillator osc(p.wave, p.seed);
  Biquad lp, hp, bp;
  constexpr int kUpdate = 16;
  const double dt = 1.0 / AudioBuffer::kSampleRate;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * dt;
    if (i % kUpdate == 0) {
      if (p.lowPass > 0)
        lp.set(Biquad::Type::LowPass, sweptFreq(p.lowPass, p.lowPassSweep, t), p.lowPassQ);
      if (p.highPass > 0) hp.set(Biquad::Type::HighPass, sweptFreq(p.highPass, p.highPassSweep, t));
      if (p.bandPass > 0)
        bp.set(Biquad::Type::BandPass, sweptFreq(p.bandPass, p.bandPassSweep, t), p.bandPassQ);
    }
    // Pitch: the slide integrates its acceleration; a repeat starts the whole curve over.
    const double tp = p.repeatEvery > 0 ? std::fmod(t, p.repeatEvery) : t;
    double octaves = p.slide * tp + 0.5 * p.slideAccel * tp * tp;
    double freq = std::clamp(p.freq * std::exp2(octaves), p.minFreq, p.maxFreq);
    if (p.arpAt > 0 && tp >= p.arpAt) freq *= p.arpRatio;
    if (p.vibratoDepth > 0)
      freq *= std::exp2(p.vibratoDepth / 12.0 * std::sin(2 * std::numbers::pi * p.vibratoRate * t));
    const double duty = std::clamp(p.duty + p.dutySweep * t, 0.05, 0.95);
    float s = osc.next(freq, duty);
    if (p.lowPass > 0) s = lp.process(s);
    if (p.highPass > 0) s = hp.process(s);
    if (p.bandPass > 0) s = bp.process(s);
    double level = p.env.at(t, p.gate);
    if (p.punch > 0) level *= 1.0 + p.punch * std::max(0.0, 1.0 - t / 0.04);
    out.at(i, 0) = static_cast<float>(s * level * p.gain);
  }
  return out;
}

}  // namespace assetgen::sound
