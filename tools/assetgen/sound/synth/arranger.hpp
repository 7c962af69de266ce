// Parts that follow a chord progression: bass lines and arpeggios from a pattern of chord
// tones, sustained chord blocks, and repetition of a phrase. The tunes write their melodies
// by hand and let these fill in the accompaniment.
//
// A pattern is a melody text (see score.hpp) whose "notes" are chord degrees: 1 the root,
// 3 the third, 5 the fifth, 7 the fourth chord tone (or the octave in a triad), 8 the octave,
// 10 and 12 the third and fifth an octave up, -5 the fifth below the root; 'r' is a rest.
// The pattern starts again at every chord and is cut where the chord ends.
#pragma once

#include <string_view>
#include <vector>

#include "sound/synth/score.hpp"

namespace assetgen::sound {

class Arranger {
 public:
  // `lowMidi` places the root: the lowest note of the root's pitch class at or above it.
  static std::vector<Note> follow(const std::vector<ChordSpan>& chords, std::string_view pattern,
                                  int lowMidi, double velocity = 0.8);
  // Each chord held for its whole span, its tones folded into the octave from `lowMidi`.
  static std::vector<Note> blocks(const std::vector<ChordSpan>& chords, int lowMidi,
                                  double velocity = 0.6);
  // `notes` played `times` times, one copy every `everyBeats` beats.
  static std::vector<Note> repeat(const std::vector<Note>& notes, double everyBeats, int times);
};

}  // namespace assetgen::sound
