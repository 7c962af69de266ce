// Level tune 1: a skipping tune in F major on marimba, with a music box answering above,
// plucked bass, shaker and soft drums. A B A, twenty-four bars at 132 beats a minute (44 s);
// the last A turns back up into the tune's first note, so the loop comes round without a
// pause. Written in C and moved up a fourth.
#include <string>

#include "core/group.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/common/tune_kit.hpp"
#include "sound/synth/arranger.hpp"

namespace assetgen::sound {
namespace {

using I = InstrumentKind;

constexpr int kKey = 5;  // F major
constexpr const char* kChordsA = "C | F | C | G | C | F | G | C";
constexpr const char* kTuneA =
    "C5:0.75 D5:0.25 E5:0.75 F5:0.25 G5:1 E5:1 | A5:0.75 G5:0.25 F5:0.75 E5:0.25 D5:2 |"
    "E5:0.75 F5:0.25 G5:0.75 A5:0.25 G5:1 C6:1 | B5:0.75 A5:0.25 G5:1 D5:2 |"
    "C5:0.75 D5:0.25 E5:0.75 F5:0.25 G5:1 C6:1 | A5:0.75 C6:0.25 A5:0.75 F5:0.25 A5:2 |"
    "G5:0.75 F5:0.25 E5:0.75 D5:0.25 B4:1 D5:1 |";
constexpr const char* kCadenceA = "C5:3 r:1";
// The last A's last bar: a turn round the C that opens the tune again.
constexpr const char* kLeadInA = "C5:2 E5:0.75 D5:0.25 B4:1";
constexpr const char* kChordsB = "Am | Em | F | C | F | G | Em Am | Dm G";
constexpr const char* kTuneB =
    "E5:1 A5 C6:1.5 B5:0.5 | B5:1 G5 E5:2 | F5:1 A5 C6 A5 | G5:1 E5 C5:2 |"
    "A5:1 C6 F6:1.5 E6:0.5 | D6:1 B5 G5:2 | E5:1 G5 A5 C6 | D6:1 C6:0.5 B5:0.5 D6:2";
// The music box's answers: a held note at the end of every second bar.
constexpr const char* kAnswers =
    "r:3 G6:1 | E6:4 | r:3 C7:1 | B6:4 | r:3 G6:1 | A6:4 | r:3 F6:1 | E6:4";

void makeMusic1(GroupContext& ctx) {
  constexpr int kBeats = 4, kSection = 8 * kBeats;
  Sequencer seq(132, kBeats);
  const int melody = seq.addTrack({I::Marimba, 1.0, -0.1, 0.15, 0.75, 0.25});
  const int box = seq.addTrack({I::MusicBox, 0.45, 0.4, 0.2, 0.5, 0.3});
  const int pad = seq.addTrack({I::Pad, 0.3, -0.2});
  const int bass = seq.addTrack({I::PluckBass, 0.9, 0.0});
  const int comp = seq.addTrack({I::Marimba, 0.35, -0.45});
  const int kick = seq.addTrack({I::Kick, 0.6, 0.0});
  const int snare = seq.addTrack({I::Snare, 0.3, 0.05});
  const int shaker = seq.addTrack({I::Shaker, 0.45, 0.4});

  const auto chordsA = Score::chords(kChordsA, kBeats), chordsB = Score::chords(kChordsB, kBeats);
  const auto tuneA = Score::melody(std::string(kTuneA) + kCadenceA, kBeats);
  const auto lastA = Score::melody(std::string(kTuneA) + kLeadInA, kBeats);
  const auto tuneB = Score::melody(kTuneB, kBeats);
  const auto answers = Score::melody(kAnswers, kBeats);
  const std::vector<ChordSpan>* chords[3] = {&chordsA, &chordsB, &chordsA};
  for (int s = 0; s < 3; ++s) {
    const double at = s * kSection;
    seq.add(melody, s == 1 ? tuneB : s == 2 ? lastA : tuneA, at, kKey, 1.0, 0.9);
    seq.add(pad, Arranger::blocks(*chords[s], 55, 0.45), at, kKey);
    seq.add(bass, Arranger::follow(*chords[s], "1:1 r:0.5 5:0.5 8:1 5:1", 36, 0.85), at, kKey, 1.0,
            0.7);
    // Off-beat chords, as a ukulele would strum them.
    for (const char* tone : {"r:0.5 3:0.5", "r:0.5 5:0.5"})
      seq.add(comp, Arranger::follow(*chords[s], tone, 60, 0.55), at, kKey);
  }
  seq.add(box, answers, 0, kKey);
  seq.add(box, answers, 2 * kSection, kKey);
  seq.add(kick, Arranger::repeat(Score::drums("x.......x.......", kBeats, 16), kBeats, 24));
  seq.add(snare, Arranger::repeat(Score::drums("....o.......o..o", kBeats, 16), kBeats, 24));
  seq.add(shaker, Arranger::repeat(Score::drums("xoooxoooxoooxooo", kBeats, 16), kBeats, 24));
  TuneKit::writeLoop(ctx, "mp3/musica1.mp3", seq, 24);
}

ASSET_GROUP("music-1", makeMusic1, PIMKA_TUNE_INPUTS);

}  // namespace
}  // namespace assetgen::sound
