// The small sequencer of the tunes: tracks of notes in beats, each with an instrument, a
// level, a place in the stereo field and an echo, rendered at a tempo into a stereo buffer.
// A loop render folds everything that rings past the end back onto the start, so the file
// repeats as if the band played on without a seam.
#pragma once

#include <vector>

#include "sound/synth/audio_buffer.hpp"
#include "sound/synth/instrument.hpp"
#include "sound/synth/score.hpp"

namespace assetgen::sound {

struct TrackSettings {
  InstrumentKind instrument = InstrumentKind::SoftLead;
  double gain = 1.0;
  double pan = 0.0;           // -1 left .. 1 right
  double echo = 0.0;          // level of the echo send (0: none)
  double echoBeats = 0.75;    // echo delay
  double echoFeedback = 0.3;  // each repeat's level relative to the one before
};

class Sequencer {
 public:
  explicit Sequencer(double bpm, int beatsPerBar = 4);

  double bpm() const { return bpm_; }
  int beatsPerBar() const { return beatsPerBar_; }
  double beatSeconds() const { return 60.0 / bpm_; }

  // Adds a track; returns its number for `add`.
  int addTrack(const TrackSettings& settings);
  // Adds notes to a track, moved by `atBeat` beats and `transpose` semitones, their velocity
  // scaled by `velocity` and their sounding length by `gate` (below 1: detached).
  void add(int track, const std::vector<Note>& notes, double atBeat = 0, int transpose = 0,
           double velocity = 1.0, double gate = 1.0);

  // Renders `lengthBeats` beats as stereo. With `loop` the result is exactly that long and
  // whatever rings past the end (and notes placed past it) is added at the start; without it
  // the last notes ring out and the buffer ends when they are silent.
  AudioBuffer render(double lengthBeats, bool loop) const;

  // The tracks as written, for a renderer of another kind (the General MIDI one).
  struct Track {
    TrackSettings settings;
    std::vector<Note> notes;
  };
  const std::vector<Track>& tracks() const { return tracks_; }

 private:
  double bpm_;
  int beatsPerBar_;
  std::vector<Track> tracks_;
};

}  // namespace assetgen::sound
