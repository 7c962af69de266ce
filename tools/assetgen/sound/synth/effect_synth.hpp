// The effect voice: one oscillator with pitch slides, vibrato, an arpeggio jump, duty sweep,
// an envelope with punch and swept filters, in the manner of the classic retro effect makers.
// Most sound effects of the game are one or a few of these layered.
#pragma once

#include <cstdint>

#include "sound/synth/audio_buffer.hpp"
#include "sound/synth/envelope.hpp"
#include "sound/synth/oscillator.hpp"

namespace assetgen::sound {

struct EffectPatch {
  Wave wave = Wave::Square;
  double freq = 440.0;        // starting pitch, Hz
  double slide = 0.0;         // pitch change, octaves per second (negative falls)
  double slideAccel = 0.0;    // change of the slide, octaves per second per second
  double minFreq = 20.0;      // the slide stops here...
  double maxFreq = 18000.0;   // ...and here
  double vibratoDepth = 0.0;  // semitones
  double vibratoRate = 6.0;   // Hz
  double duty = 0.5;          // square duty at the start
  double dutySweep = 0.0;     // duty change per second
  double arpAt = 0.0;         // seconds after which the pitch jumps by arpRatio (0: never)
  double arpRatio = 1.0;
  double repeatEvery = 0.0;  // seconds after which pitch and arpeggio start over (0: never)
  Envelope env{0.002, 0.0, 0.1, 0.0, 0.05};
  double gate = 0.05;         // seconds the envelope stays open
  double punch = 0.0;         // extra level (0..1) at the note's start, gone after 40 ms
  double lowPass = 0.0;       // cutoff Hz (0: off)
  double lowPassSweep = 0.0;  // octaves per second
  double lowPassQ = 0.707;
  double highPass = 0.0;  // cutoff Hz (0: off)
  double highPassSweep = 0.0;
  double bandPass = 0.0;  // centre Hz (0: off)
  double bandPassSweep = 0.0;
  double bandPassQ = 1.0;
  double gain = 1.0;
  std::uint64_t seed = 1;  // for the noise wave

  double duration() const { return env.end(gate); }
};

class EffectSynth {
 public:
  // Renders the patch as a mono buffer exactly `patch.duration()` long.
  static AudioBuffer render(const EffectPatch& patch);
};

}  // namespace assetgen::sound
