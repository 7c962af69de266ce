// Small building blocks the effect tables are written with: a patch rendered, a phrase
// played on an instrument, parts placed on a time line.
#pragma once

#include <string_view>

#include "sound/synth/audio_buffer.hpp"
#include "sound/synth/effect_synth.hpp"
#include "sound/synth/instrument.hpp"

namespace assetgen::sound {

class EffectKit {
 public:
  static AudioBuffer tone(const EffectPatch& patch) { return EffectSynth::render(patch); }
  // A free phrase (melody text without bar lines) on one instrument at `bpm`, mono, left to
  // ring out; `gate` below 1 detaches the notes.
  static AudioBuffer phrase(InstrumentKind instrument, std::string_view melody, double bpm,
                            double gate = 1.0);
  // Adds `part` at `atSeconds` into `out` (grown as needed).
  static void place(AudioBuffer& out, const AudioBuffer& part, double atSeconds, double gain = 1.0);
  // One note of an instrument, mono, left to ring out. Phrases and notes play on the
  // soundfont's instruments when it is installed (the kit keeps its synthesised voices).
  static AudioBuffer note(InstrumentKind instrument, double freq, double gateSeconds,
                          double velocity = 0.9, std::uint64_t seed = 1);
};

}  // namespace assetgen::sound
