// Parsing of melody, chord and drum texts (see score.hpp).
#include "sound/synth/score.hpp"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen::sound {
namespace {

// Turns short texts into notes and chords placed in beats, throwing std::invalid_argument when a
// text is malformed. The melody reader cuts its text into words and walks them with a running
// beat, passing lengths to parseLength and names to midi. The chord reader first splits at bar
// lines, keeping empty fields so that a bar without a chord is noticed, and the drum reader goes
// character by character. The pieces cut from a text are views into it, so that text must outlive
// them.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Cuts at whitespace, except that a bracketed chord stays whole with its inner spaces: ">[C4
// E4]:2|" gives ">[C4 E4]:2" and "|".
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t j = i;
    if (j < text.size() && text[j] == '|') {
      // A bar line is a word of its own even when written against a note.
      out.push_back(text.substr(j, 1));
      i = j + 1;
      continue;
    }
    const bool accented = j + 1 < text.size() && text[j] == '>';
    // An unclosed '[' runs to the end of the text, and melody then rejects that word.
    if (j < text.size() && text[accented ? j + 1 : j] == '[') {
      while (j < text.size() && text[j] != ']') ++j;
      // The chord's closing bracket and any length after it belong to the same word.
      while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) &&
             text[j] != '|')
        ++j;
    } else {
      while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) &&
             text[j] != '|')
        ++j;
    }
    // Trailing whitespace leaves j equal to i. Dropping that empty piece lets melody call front()
    // on a word without a check.
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

double parseLength(std::string_view s, std::string_view whole) {
  std::string str(s);
  std::size_t used = 0;
  double value = 0;
  const auto slash = str.find('/');
  try {
    if (slash != std::string::npos) {
      const double num = std::stod(str.substr(0, slash), &used);
      std::size_t used2 = 0;
      const double den = std::stod(str.substr(slash + 1), &used2);
      // stod stops quietly at the first character it cannot use, so both counts must cover their
      // whole part: "3/2" gives 1.5, while "3/2x" fails.
      if (used != slash || used2 != str.size() - slash - 1 || den == 0)
        throw std::invalid_argument("");
      value = num / den;
    } else {
      value = std::stod(str, &used);
      if (used != str.size()) throw std::invalid_argument("");
    }
  } catch (const std::exception&) {
    // Failures of stod itself also arrive here, so the message can quote the whole word instead of
    // the bare number.
    throw std::invalid_argument("bad length in '" + std::string(whole) + "'");
  }
  // Written as a negation so that NaN, which stod accepts as text, is refused too.
  if (!(value > 0))
    throw std::invalid_argument("length must be positive in '" + std::string(whole) + "'");
  return value;
}

// Semitones above C, or -1 for other characters, lowercase letters included; callers must test for
// it before adding a sharp or flat.
int pitchClass(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

}  // namespace

int Score::midi(std::string_view name) {
  const std::string whole(name);
  if (name.size() < 2) throw std::invalid_argument("bad note name '" + whole + "'");
  int pc = pitchClass(name[0]);
  if (pc < 0) throw std::invalid_argument("bad note name '" + whole + "'");
  std::size_t i = 1;
  if (name[i] == '#') {
    ++pc;
    ++i;
  } else if (name[i] == 'b') {
    --pc;
    ++i;
  }
  // Exactly one digit must remain, so "C10" is refused. For "C#" the size test fails first, which
  // keeps name[i] from being read past the end.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
    throw std::invalid_argument("bad note name '" + whole + "'");
  const int octave = name[i] - '0';
  // "Bb3" gives 12 * 4 + 10 = 58. The pitch class is not wrapped here, so "Cb4" comes out as 59,
  // one below C4, as it should.
  return 12 * (octave + 1) + pc;
}

std::vector<Note> Score::melody(std::string_view text, int beatsPerBar) {
  std::vector<Note> notes;
  double beat = 0, length = 1;
  double barStart = 0;
  int bar = 1;
  bool lastWasNote = false;
  std::size_t lastChordSize = 0;
  for (std::string_view w : words(text)) {
    if (w == "|") {
      if (beatsPerBar <= 0) throw std::invalid_argument("a bar line in a text without bars");
      // The tolerance absorbs rounding from lengths such as 1/3, whose sums may miss a whole beat
      // slightly.
      if (std::abs(beat - barStart - beatsPerBar) > 1e-6)
        throw std::invalid_argument("bar " + std::to_string(bar) + " holds " +
                                    std::to_string(beat - barStart) + " beats instead of " +
                                    std::to_string(beatsPerBar));
      barStart = beat;
      ++bar;
      continue;
    }
    double velocity = 0.8;
    if (w.front() == '>') {
      velocity = 1.0;
      w.remove_prefix(1);
      if (w.empty()) throw std::invalid_argument("accent without a note");
    }
    std::string_view head = w;
    const auto bracketEnd = w.find(']');
    // In a chord the search starts at the closing bracket, so only a colon after it sets a length.
    const auto colon = w.find(':', bracketEnd == std::string_view::npos ? 0 : bracketEnd);
    if (colon != std::string_view::npos) {
      head = w.substr(0, colon);
      // Set before the kind of word is known, so a length on a rest or a hold also carries over to
      // the notes after it.
      length = parseLength(w.substr(colon + 1), w);
    }
    if (head == "r") {
      lastWasNote = false;
    } else if (head == "~") {
      if (!lastWasNote)
        throw std::invalid_argument("'~' after no note (bar " + std::to_string(bar) + ")");
      // A hold lengthens all notes of the last chord: "[C4 E4]:1 ~:2" leaves both 3 beats long. A
      // bar line does not clear lastWasNote, so a note can be held across it; a rest does.
      for (std::size_t k = notes.size() - lastChordSize; k < notes.size(); ++k)
        notes[k].length += length;
    } else if (head.front() == '[') {
      if (head.back() != ']')
        throw std::invalid_argument("unclosed chord '" + std::string(w) + "'");
      const auto inner = words(head.substr(1, head.size() - 2));
      if (inner.empty()) throw std::invalid_argument("empty chord");
      for (std::string_view n : inner) notes.push_back({beat, length, midi(n), velocity});
      lastWasNote = true;
      lastChordSize = inner.size();
    } else {
      notes.push_back({beat, length, midi(head), velocity});
      lastWasNote = true;
      lastChordSize = 1;
    }
    beat += length;
  }
  // The last bar may be full, or empty because the text ended with '|'. Free phrases skip this
  // check.
  if (beatsPerBar > 0 && std::abs(beat - barStart) > 1e-6 &&
      std::abs(beat - barStart - beatsPerBar) > 1e-6)
    throw std::invalid_argument("last bar holds " + std::to_string(beat - barStart) +
                                " beats instead of " + std::to_string(beatsPerBar));
  return notes;
}

ChordSpan Score::chord(std::string_view symbol) {
  const std::string whole(symbol);
  if (symbol.empty()) throw std::invalid_argument("empty chord symbol");
  int root = pitchClass(symbol[0]);
  if (root < 0) throw std::invalid_argument("bad chord '" + whole + "'");
  std::size_t i = 1;
  if (i < symbol.size() && symbol[i] == '#') {
    ++root;
    ++i;
  } else if (i < symbol.size() && symbol[i] == 'b') {
    --root;
    ++i;
  }
  const std::string_view q = symbol.substr(i);
  ChordSpan c;
  // Wraps roots that leave the octave: "Cb" goes from -1 to 11, "B#" from 12 to 0.
  c.root = (root + 12) % 12;
  if (q == "")
    c.intervals = {0, 4, 7};
  else if (q == "m")
    c.intervals = {0, 3, 7};
  else if (q == "7")
    c.intervals = {0, 4, 7, 10};
  else if (q == "maj7")
    c.intervals = {0, 4, 7, 11};
  else if (q == "m7")
    c.intervals = {0, 3, 7, 10};
  else if (q == "sus4")
    c.intervals = {0, 5, 7};
  else if (q == "sus2")
    c.intervals = {0, 2, 7};
  else if (q == "6")
    c.intervals = {0, 4, 7, 9};
  else if (q == "add9")
    c.intervals = {0, 4, 7, 14};
  else if (q == "dim")
    c.intervals = {0, 3, 6};
  else
    throw std::invalid_argument("unknown chord quality in '" + whole + "'");
  return c;
}

std::vector<ChordSpan> Score::chords(std::string_view text, int beatsPerBar) {
  std::vector<ChordSpan> out;
  double beat = 0;
  for (std::string_view barText : split(text, '|')) {
    const auto symbols = words(barText);
    if (symbols.empty())
      throw std::invalid_argument("a bar without a chord in '" + std::string(text) + "'");
    // Two symbols in a bar of 4 beats last 2 beats each. A '|' at either end of the text makes an
    // empty field and throws above.
    const double each = static_cast<double>(beatsPerBar) / static_cast<double>(symbols.size());
    for (std::string_view s : symbols) {
      ChordSpan c = chord(s);
      c.beat = beat;
      c.length = each;
      out.push_back(c);
      beat += each;
    }
  }
  return out;
}

std::vector<Note> Score::drums(std::string_view lane, int beatsPerBar, int stepsPerBar) {
  std::vector<Note> hits;
  std::size_t step = 0;
  const double stepBeats = static_cast<double>(beatsPerBar) / stepsPerBar;
  for (char c : lane) {
    // Spaces and bar lines are there for the reader and take no time; a '.' does advance the step.
    if (std::isspace(static_cast<unsigned char>(c)) || c == '|') continue;
    if (c == 'x')
      hits.push_back({static_cast<double>(step) * stepBeats, stepBeats, 60, 0.9});
    else if (c == 'o')
      hits.push_back({static_cast<double>(step) * stepBeats, stepBeats, 60, 0.5});
    else if (c != '.')
      throw std::invalid_argument(std::string("bad drum step '") + c + "'");
    ++step;
  }
  if (step == 0 || step % static_cast<std::size_t>(stepsPerBar) != 0)
    throw std::invalid_argument("a drum lane of " + std::to_string(step) +
                                " steps is not a whole number of bars");
  return hits;
}

}  // namespace assetgen::sound
