// The instruments of the tunes and of the musical effects: a soft square lead, a plucked bass,
// marimba, bell, music box, celesta, pizzicato strings, a warm pad, a small brass voice and a
// light drum kit. Each note
// is rendered on its own into a mono track, so notes never depend on the order they are drawn.
#pragma once

#include <cstdint>

#include "sound/synth/audio_buffer.hpp"

namespace assetgen::sound {

enum class InstrumentKind {
  SoftLead,
  PluckBass,
  Marimba,
  Bell,
  MusicBox,
  Pad,
  Brass,
  Kick,
  Snare,
  Clap,
  HiHat,
  OpenHat,
  Shaker,
  WoodBlock,
  Celesta,    // the effects' small bright bells
  Pizzicato,  // plucked strings: the effects' soft taps and uh-ohs
};

class Instrument {
 public:
  explicit Instrument(InstrumentKind kind) : kind_(kind) {}

  InstrumentKind kind() const { return kind_; }
  // Whether the pitch of a note matters (drums ignore it, except the wood block).
  bool pitched() const;
  // Seconds a note may ring after its gate closes.
  double tail() const;

  // Adds one note to `out` (mono, grown as needed): starting at `startSeconds`, held for
  // `gateSeconds`, at `freq` Hz, velocity 0..1; `seed` varies the noise of noisy voices.
  void play(AudioBuffer& out, double startSeconds, double gateSeconds, double freq, double velocity,
            std::uint64_t seed) const;

  // The frequency of a MIDI note number (69 = A 440 Hz).
  static double midiToFreq(double midi);

 private:
  InstrumentKind kind_;
};

}  // namespace assetgen::sound
