// Building blocks of the effects (see effect_kit.hpp).
#include "sound/common/effect_kit.hpp"

#include <algorithm>

#include "sound/synth/score.hpp"
#include "sound/synth/sequencer.hpp"

namespace assetgen::sound {

AudioBuffer EffectKit::phrase(InstrumentKind instrument, std::string_view melody, double bpm,
                              double gate) {
  Sequencer seq(bpm, 4);
  const int t = seq.addTrack({instrument, 1.0, 0.0});
  const auto notes = Score::melody(melody, 0);
  double end = 0;
  // Takes the latest note end, whatever order the notes come in, so the render covers them all; an
  // empty melody leaves it at 0.
  for (const Note& n : notes) end = std::max(end, n.beat + n.length);
  seq.add(t, notes, 0, 0, 1.0, gate);
  return seq.render(end, false).toMono();
}

void EffectKit::place(AudioBuffer& out, const AudioBuffer& part, double atSeconds, double gain) {
  // The gain scales only the incoming part. Overlapping parts add up, and finishEffect sets the
  // final peak later.
  out.mix(part, AudioBuffer::framesFor(atSeconds), static_cast<float>(gain));
}

AudioBuffer EffectKit::note(InstrumentKind instrument, double freq, double gateSeconds,
                            double velocity, std::uint64_t seed) {
  // Starts with one channel and no frames, so the length comes from what the instrument plays.
  AudioBuffer out(1, 0);
  Instrument(instrument).play(out, 0.0, gateSeconds, freq, velocity, seed);
  return out;
}

}  // namespace assetgen::sound
