// Rendering of the sequencer's tracks (see sequencer.hpp).
#include "sound/synth/sequencer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen::sound {

// Collects notes in beats on numbered tracks and renders them into one stereo buffer. A track must
// be added before notes can go to it. Rendering plays each track into its own mono buffer, applies
// the gain, pans it into the mix and then adds its echo, built from that same buffer. A loop is
// folded to length last, once all tails are in the mix.
Sequencer::Sequencer(double bpm, int beatsPerBar) : bpm_(bpm), beatsPerBar_(beatsPerBar) {
  if (!(bpm > 0) || beatsPerBar <= 0)
    throw std::invalid_argument("a tempo and a bar length must be positive");
}

int Sequencer::addTrack(const TrackSettings& settings) {
  tracks_.push_back(Track{settings, {}});
  return static_cast<int>(tracks_.size()) - 1;
}

void Sequencer::add(int track, const std::vector<Note>& notes, double atBeat, int transpose,
                    double velocity, double gate) {
  if (track < 0 || track >= static_cast<int>(tracks_.size()))
    throw std::out_of_range("no such track");
  // Works on copies, so one phrase can be added repeatedly. The gate shortens the sound but leaves
  // the start times alone.
  for (Note n : notes) {
    n.beat += atBeat;
    n.midi += transpose;
    n.velocity *= velocity;
    n.length *= gate;
    tracks_[static_cast<std::size_t>(track)].notes.push_back(n);
  }
}

AudioBuffer Sequencer::render(double lengthBeats, bool loop) const {
  const double spb = beatSeconds();
  const std::size_t length = AudioBuffer::framesFor(lengthBeats * spb);
  // Also keeps the modulo in the loop fold from dividing by zero.
  if (length == 0) throw std::invalid_argument("nothing to render");
  AudioBuffer mix(2, length);
  for (std::size_t t = 0; t < tracks_.size(); ++t) {
    const Track& track = tracks_[t];
    const Instrument instrument(track.settings.instrument);
    AudioBuffer dry(1, length);
    for (std::size_t k = 0; k < track.notes.size(); ++k) {
      const Note& n = track.notes[k];
      // Depends only on track and note positions, so it is the same in each render.
      const std::uint64_t seed = (static_cast<std::uint64_t>(t) << 32) ^ (k * 2654435761u) ^ 0x51ED;
      instrument.play(dry, n.beat * spb, n.length * spb, Instrument::midiToFreq(n.midi), n.velocity,
                      seed);
    }
    dry.scale(static_cast<float>(track.settings.gain));
    mix.mix(dry, 0, 1.0f, static_cast<float>(track.settings.pan));
    if (track.settings.echo > 0) {
      // Repeats on the far side of the stereo field, each a little darker than the last.
      const std::size_t delay =
          std::max<std::size_t>(1, AudioBuffer::framesFor(track.settings.echoBeats * spb));
      AudioBuffer wet(1, dry.frames());
      double level = track.settings.echo;
      // Level 0.3 with feedback 0.3 gives four repeats, the next being 0.00243. The cap ends
      // echoes that do not fade.
      for (int r = 1; level > 0.004 && r < 32; ++r, level *= track.settings.echoFeedback) {
        const std::size_t offset = delay * static_cast<std::size_t>(r);
        wet.reserveFrames(dry.frames() + offset);
        for (std::size_t i = 0; i < dry.frames(); ++i)
          wet.samples()[i + offset] += static_cast<float>(level) * dry.samples()[i];
      }
      float prev = 0;
      for (float& s : wet.samples()) {
        // Moves 35% of the way to each sample, dulling the summed repeats in one pass.
        prev += 0.35f * (s - prev);
        s = prev;
      }
      mix.mix(
          wet, 0, 1.0f,
          static_cast<float>(-0.6 * track.settings.pan + (track.settings.pan == 0 ? 0.4 : 0.0)));
    }
  }
  if (!loop) return mix;
  // Fold: a sample past the end lands where the next round of the loop would play it.
  AudioBuffer out(2, length);
  // The modulo lets a tail longer than the loop wrap more than once: with length 1000, frame 2300
  // lands on 300.
  for (std::size_t i = 0; i < mix.frames(); ++i)
    for (int c = 0; c < 2; ++c) out.at(i % length, c) += mix.at(i, c);
  return out;
}

}  // namespace assetgen::sound
