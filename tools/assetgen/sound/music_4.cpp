// Level tune 4: a little parade in B flat major: a soft brass tune over marimba, plucked
// bass, a marching snare and bells in the middle part. A B A, twenty-four bars at 124 beats
// a minute (46 s); the last A walks down from the dominant to the tune's first note while the
// snare rolls, so the loop comes round without a pause. Written in C and moved down a tone.
#include <string>

#include "core/group.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/common/tune_kit.hpp"
#include "sound/synth/arranger.hpp"

namespace assetgen::sound {
namespace {

using I = InstrumentKind;

constexpr int kKey = -2;  // B flat major
constexpr const char* kChordsA = "C | C | F | C | C | Am | D7 | G";
constexpr const char* kTuneA =
    "G4:0.5 C5 C5 D5 E5:1 C5:1 | E5:0.5 F5 G5 E5 C5:2 | A5:0.5 A5 G5 F5 A5:1 C6:1 | G5:2 E5:1 C5:1 "
    "|"
    "G4:0.5 C5 C5 D5 E5:1 G5:1 | A5:1 E5 A5 C6 | F#5:0.5 G5 A5 F#5 D5:2 |";
constexpr const char* kCadenceA = "G5:3 r:1";
// The last A's last bar: down the scale to the G that starts the tune again.
constexpr const char* kLeadInA = "G5:2 F5:0.5 E5 D5 B4";
constexpr const char* kChordsB = "F | C | F | C | Am | D7 | G | G7";
constexpr const char* kTuneB =
    "A5:1 C6 A5 F5 | G5:1 E5 C5:2 | F5:0.5 G5 A5 B5 C6:1 A5:1 | G5:3 r:1 |"
    "E5:0.5 A5 C6 A5 E5:2 | F#5:0.5 A5 D6 C6 A5:2 | B5:1 G5 D5 G5 | B5:1 D6 F5 G5";

void makeMusic4(GroupContext& ctx) {
  constexpr int kBeats = 4, kSection = 8 * kBeats;
  Sequencer seq(124, kBeats);
  const int brass = seq.addTrack({I::Brass, 1.0, 0.05, 0.12, 0.5, 0.25});
  const int bells = seq.addTrack({I::Bell, 0.4, 0.35});
  const int comp = seq.addTrack({I::Marimba, 0.5, -0.4});
  const int bass = seq.addTrack({I::PluckBass, 0.95, 0.0});
  const int kick = seq.addTrack({I::Kick, 0.65, 0.0});
  const int snare = seq.addTrack({I::Snare, 0.4, 0.1});
  const int hat = seq.addTrack({I::OpenHat, 0.25, 0.3});

  const auto chordsA = Score::chords(kChordsA, kBeats), chordsB = Score::chords(kChordsB, kBeats);
  const auto tuneA = Score::melody(std::string(kTuneA) + kCadenceA, kBeats);
  const auto lastA = Score::melody(std::string(kTuneA) + kLeadInA, kBeats);
  const auto tuneB = Score::melody(kTuneB, kBeats);
  const std::vector<ChordSpan>* chords[3] = {&chordsA, &chordsB, &chordsA};
  for (int s = 0; s < 3; ++s) {
    const double at = s * kSection;
    seq.add(brass, s == 1 ? tuneB : s == 2 ? lastA : tuneA, at, kKey, 1.0, 0.85);
    if (s == 1) seq.add(bells, tuneB, at, kKey + 12, 0.7);
    // March: bass on the beat, chords between.
    seq.add(bass, Arranger::follow(*chords[s], "1:1 r:1 5:1 r:1", 36, 0.9), at, kKey, 1.0, 0.6);
    for (const char* tone : {"r:1 3:0.5 r:1.5 3:0.5 r:0.5", "r:1 5:0.5 r:1.5 5:0.5 r:0.5"})
      seq.add(comp, Arranger::follow(*chords[s], tone, 60, 0.6), at, kKey);
  }
  seq.add(kick, Arranger::repeat(Score::drums("x.......x.......", kBeats, 16), kBeats, 24));
  seq.add(snare, Arranger::repeat(Score::drums("....x..o....x.oo", kBeats, 16), kBeats, 23));
  // The last bar's roll into the first downbeat.
  seq.add(snare, Score::drums("....x..o..o.xoxx", kBeats, 16), 23 * kBeats);
  seq.add(hat, Arranger::repeat(Score::drums("x...............", kBeats, 16), kBeats * 4, 6));
  TuneKit::writeLoop(ctx, "mp3/musica4.mp3", seq, 24);
}

ASSET_GROUP("music-4", makeMusic4, PIMKA_TUNE_INPUTS);

}  // namespace
}  // namespace assetgen::sound
