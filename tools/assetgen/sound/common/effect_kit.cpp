// Building blocks of the effects (see effect_kit.hpp).
#include "sound/common/effect_kit.hpp"

#include <algorithm>
#include <cmath>

#include "sound/gm/gm_renderer.hpp"
#include "sound/synth/score.hpp"
#include "sound/synth/sequencer.hpp"

namespace assetgen::sound {
namespace {

// The kit keeps its own voices: General MIDI drums have one pitch each, and the effects tune
// their wood blocks (a tick above its tock).
bool sampled(InstrumentKind kind) {
  switch (kind) {
    case InstrumentKind::Kick:
    case InstrumentKind::Snare:
    case InstrumentKind::Clap:
    case InstrumentKind::HiHat:
    case InstrumentKind::OpenHat:
    case InstrumentKind::Shaker:
    case InstrumentKind::WoodBlock:
      return false;
    default:
      return true;
  }
}

// The sequencer played on the soundfont's instruments when it is installed (the tunes'
// instruments), else on the synthesiser; mono, left to ring out.
// A sampled effect rings at most this long past its last note, fading over the last part: the
// soundfont's bells and the room would ring on for seconds, and an effect stays short.
constexpr double kSampledRingSeconds = 0.6, kSampledFadeSeconds = 0.3;

AudioBuffer play(const Sequencer& seq, InstrumentKind kind, double lengthBeats) {
  if (sampled(kind))
    if (const auto font = GmRenderer::soundFont()) {
      AudioBuffer out = GmRenderer::render(seq, lengthBeats, false, *font).toMono();
      const std::size_t most =
          AudioBuffer::framesFor(lengthBeats * seq.beatSeconds() + kSampledRingSeconds);
      if (out.frames() > most) out.resize(most);
      const std::size_t fade = std::min(out.frames(), AudioBuffer::framesFor(kSampledFadeSeconds));
      for (std::size_t i = 0; i < fade; ++i)
        out.at(out.frames() - fade + i, 0) *=
            1.0f - static_cast<float>(i + 1) / static_cast<float>(fade);
      return out;
    }
  return seq.render(lengthBeats, false).toMono();
}

// Struck and plucked notes ring on by themselves: held long on the soundfont they would
// sustain, so a sampled effect lets each go after a moment.
constexpr double kSampledHoldSeconds = 0.35;

}  // namespace

AudioBuffer EffectKit::phrase(InstrumentKind instrument, std::string_view melody, double bpm,
                              double gate) {
  Sequencer seq(bpm, 4);
  const int t = seq.addTrack({instrument, 1.0, 0.0});
  auto notes = Score::melody(melody, 0);
  if (sampled(instrument) && GmRenderer::soundFont())
    for (Note& n : notes) n.length = std::min(n.length, kSampledHoldSeconds / seq.beatSeconds());
  double end = 0;
  for (const Note& n : notes) end = std::max(end, n.beat + n.length);
  seq.add(t, notes, 0, 0, 1.0, gate);
  return play(seq, instrument, end);
}

void EffectKit::place(AudioBuffer& out, const AudioBuffer& part, double atSeconds, double gain) {
  // The gain scales only the incoming part. Overlapping parts add up, and finishEffect sets the
  // final peak later.
  out.mix(part, AudioBuffer::framesFor(atSeconds), static_cast<float>(gain));
}

AudioBuffer EffectKit::note(InstrumentKind instrument, double freq, double gateSeconds,
                            double velocity, std::uint64_t seed) {
  if (sampled(instrument) && GmRenderer::soundFont()) {
    // One beat a second: the note's gate in beats is its gate in seconds.
    Sequencer seq(60, 4);
    const int t = seq.addTrack({instrument, 1.0, 0.0});
    const int midi = static_cast<int>(std::lround(69 + 12 * std::log2(freq / 440.0)));
    const double hold = std::min(gateSeconds, kSampledHoldSeconds);
    seq.add(t, {Note{0, hold, midi, std::clamp(velocity, 0.0, 1.0)}});
    return play(seq, instrument, hold);
  }
  AudioBuffer out(1, 0);
  Instrument(instrument).play(out, 0.0, gateSeconds, freq, velocity, seed);
  return out;
}

}  // namespace assetgen::sound
