// Accompaniment from chords (see arranger.hpp).
#include "sound/synth/arranger.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace assetgen::sound {
namespace {

// Turns chord spans into lists of notes measured in beats. A text pattern is first parsed into
// steps that carry a chord degree instead of a pitch; the steps are then laid end to end over each
// chord, and each degree is resolved against that chord's root and intervals. Held blocks skip the
// pattern and use the chord tones directly. Nothing is kept between calls.
struct Step {
  double beat, length, velocity;
  int degree;  // 0: rest
};

// Reads the pattern with the melody reader by spelling each degree as a stand-in note, so
// lengths, ties and bar checks work the same as in melodies.
std::vector<Step> parsePattern(std::string_view pattern) {
  std::string text;
  std::vector<int> degrees;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    const bool startsNumber =
        (c >= '0' && c <= '9') ||
        (c == '-' && i + 1 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9');
    // Digits elsewhere in a word, such as a length after a colon, are copied unchanged: "1:0.5 5"
    // becomes "C4:0.5 C4" with degrees 1 and 5.
    const bool atWordStart = i == 0 || pattern[i - 1] == ' ' || pattern[i - 1] == '>';
    if (startsNumber && atWordStart) {
      std::size_t j = i + 1;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') ++j;
      degrees.push_back(std::stoi(std::string(pattern.substr(i, j - i))));
      text += "C4";
      i = j;
    } else {
      text += c;
      ++i;
    }
  }
  // A pattern may be shorter than a bar, so it is read as a free phrase.
  const auto notes = Score::melody(text, 0);
  // Degrees are paired with notes by position, so unequal counts would shift every later degree
  // onto the wrong note.
  if (notes.size() != degrees.size())
    throw std::invalid_argument("chords inside a pattern are not supported");
  std::vector<Step> steps;
  for (std::size_t k = 0; k < notes.size(); ++k)
    steps.push_back({notes[k].beat, notes[k].length, notes[k].velocity, degrees[k]});
  if (steps.empty()) throw std::invalid_argument("empty pattern");
  return steps;
}

int toneOf(const ChordSpan& c, int degree, int rootMidi) {
  const auto& iv = c.intervals;
  // Intervals are picked by position, not by size; a chord that lists too few falls back to a
  // major third and a perfect fifth.
  const int third = iv.size() > 1 ? iv[1] : 4;
  const int fifth = iv.size() > 2 ? iv[2] : 7;
  switch (degree) {
    case 1:
      return rootMidi;
    case 3:
      return rootMidi + third;
    case 5:
      return rootMidi + fifth;
    case 7:
      return rootMidi + (iv.size() > 3 ? iv[3] : 12);
    case 8:
      return rootMidi + 12;
    case 10:
      return rootMidi + 12 + third;
    case 12:
      return rootMidi + 12 + fifth;
    case -5:
      return rootMidi + fifth - 12;
    default:
      throw std::invalid_argument("unknown chord degree " + std::to_string(degree));
  }
}

}  // namespace

std::vector<Note> Arranger::follow(const std::vector<ChordSpan>& chords, std::string_view pattern,
                                   int lowMidi, double velocity) {
  const auto steps = parsePattern(pattern);
  double span = 0;
  for (const Step& s : steps) span = std::max(span, s.beat + s.length);
  std::vector<Note> out;
  for (const ChordSpan& c : chords) {
    // The second modulo keeps the offset in 0..11 when the difference is negative: lowMidi 40 and
    // root 0 give -4, then 8, so the root lands on 48.
    const int root = lowMidi + ((c.root - lowMidi) % 12 + 12) % 12;
    for (double base = 0; base < c.length - 1e-9; base += span) {
      for (const Step& s : steps) {
        const double at = base + s.beat;
        // Stopping here relies on the steps being in beat order. The small tolerance keeps
        // rounding in the summed beats from adding a sliver of a note at the chord's end.
        if (at >= c.length - 1e-9) break;
        if (s.degree == 0) continue;
        const double len = std::min(s.length, c.length - at);
        // A step velocity of 0.8 is neutral and plays at the requested level; with velocity 0.6, a
        // step of 1.0 comes out at 0.75.
        out.push_back({c.beat + at, len, toneOf(c, s.degree, root), velocity * s.velocity / 0.8});
      }
    }
  }
  return out;
}

std::vector<Note> Arranger::blocks(const std::vector<ChordSpan>& chords, int lowMidi,
                                   double velocity) {
  std::vector<Note> out;
  for (const ChordSpan& c : chords) {
    for (int iv : c.intervals) {
      // Folding can invert the chord: from lowMidi 55, intervals 0, 4, 7 on root 0 become 60, 64
      // and 55.
      const int pc = (c.root + iv) % 12;
      const int midi = lowMidi + ((pc - lowMidi) % 12 + 12) % 12;
      out.push_back({c.beat, c.length, midi, velocity});
    }
  }
  return out;
}

std::vector<Note> Arranger::repeat(const std::vector<Note>& notes, double everyBeats, int times) {
  std::vector<Note> out;
  for (int k = 0; k < times; ++k)
    for (Note n : notes) {
      // The loop variable is a copy, so shifting it leaves the input phrase as it was.
      n.beat += everyBeats * k;
      out.push_back(n);
    }
  return out;
}

}  // namespace assetgen::sound
