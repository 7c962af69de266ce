// The written form of the tunes: melodies, chord progressions and drum lanes as short texts,
// checked bar by bar so that a mistyped length is an error at generation time instead of a
// tune that drifts off the beat.
//
// Melody:  "E5:1 G5:0.5 A5 | C6:2 r:2"   note name (A-G, # or b, octave), ':' and a length in
//          beats (kept for the next notes until changed), 'r' a rest, '~' holds the previous
//          note longer, '[C4 E4 G4]' a chord, '>' before a note plays it accented, '|' a bar line.
// Chords:  "C | Am | F G | G7"   one or more chord symbols per bar, sharing the bar equally.
// Drums:   "x...o...x.x.o..."   one character a step, 'x' a hit, 'o' a soft hit, '.' nothing.
#pragma once

#include <string_view>
#include <vector>

namespace assetgen::sound {

struct Note {
  double beat = 0;    // start, in beats from the start of the phrase
  double length = 1;  // in beats
  int midi = 60;      // MIDI note number (60 = middle C)
  double velocity = 0.8;
};

struct ChordSpan {
  double beat = 0;
  double length = 0;
  int root = 0;                // pitch class, 0 = C
  std::vector<int> intervals;  // semitones above the root, starting with 0
};

class Score {
 public:
  // MIDI number of a note name like "C4", "F#5", "Bb3". Throws on anything else.
  static int midi(std::string_view name);
  // The notes of a melody text; every bar must hold exactly `beatsPerBar` beats (0: a free
  // phrase without bar lines, as effects and patterns are written).
  static std::vector<Note> melody(std::string_view text, int beatsPerBar);
  // The chords of a progression text, one bar per '|'-separated field.
  static std::vector<ChordSpan> chords(std::string_view text, int beatsPerBar);
  // Root (pitch class) and intervals of one chord symbol: C, Am, G7, Fmaj7, Dm7, Csus4, Csus2,
  // C6, Cadd9, Bdim.
  static ChordSpan chord(std::string_view symbol);
  // The hits of a drum lane, `steps` to the bar; its length must be a whole number of bars.
  static std::vector<Note> drums(std::string_view lane, int beatsPerBar, int stepsPerBar);
};

}  // namespace assetgen::sound
