// Level tune 5: a calypso in A major: marimba and bells in a syncopated tune, a bouncing
// bass, shaker, a wooden clave and soft drums. A B A, twenty-four bars at 140 beats a minute
// (41 s); the last A's last bar runs on into the tune's first note, so the loop comes round
// without a pause. Written in C and moved down a minor third.
#include <string>

#include "core/group.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/common/tune_kit.hpp"
#include "sound/synth/arranger.hpp"

namespace assetgen::sound {
namespace {

using I = InstrumentKind;

constexpr int kKey = -3;  // A major
constexpr const char* kChordsA = "C | F | G | C | C | F | G | C";
constexpr const char* kTuneA =
    "E5:0.5 G5 r G5 A5 G5:1 E5:0.5 | F5:0.5 A5 r A5 C6 A5:1 F5:0.5 | D5:0.5 G5 r B5 D6 B5:1 G5:0.5 "
    "|"
    "C6:1.5 G5:0.5 E5:2 | E5:0.5 G5 r G5 A5 G5:1 C6:0.5 | C6:0.5 A5 r A5 F5 A5:1 C6:0.5 |"
    "B5:0.5 D6 r B5 G5 D5:1 F5:0.5 |";
constexpr const char* kCadenceA = "E5:1.5 D5:0.5 C5:2";
// The last A's last bar: the cadence cut short by a skip up into the E that opens the tune.
constexpr const char* kLeadInA = "E5:1.5 D5:0.5 C5:1 C5:0.5 D5:0.5";
constexpr const char* kChordsB = "F | F | C | C | G | G | C | G7";
constexpr const char* kTuneB =
    "A5:1 C6:0.5 A5 r F5:1.5 | G5:0.5 A5 C6 D6 C6:2 | E6:1 C6:0.5 G5 r E5:1.5 | D5:0.5 E5 G5 A5 "
    "G5:2 |"
    "B5:1 D6:0.5 B5 r G5:1.5 | A5:0.5 B5 D6 E6 D6:2 | E6:1 D6:0.5 C6 r G5:1.5 | F5:0.5 G5 A5 B5 "
    "D6:2";

void makeMusic5(GroupContext& ctx) {
  constexpr int kBeats = 4, kSection = 8 * kBeats;
  Sequencer seq(140, kBeats);
  const int marimba = seq.addTrack({I::Marimba, 1.0, -0.15, 0.12, 0.75, 0.25});
  const int bells = seq.addTrack({I::Bell, 0.3, 0.3});
  const int comp = seq.addTrack({I::MusicBox, 0.25, 0.45});
  const int pad = seq.addTrack({I::Pad, 0.25, -0.2});
  const int bass = seq.addTrack({I::PluckBass, 0.95, 0.0});
  const int clave = seq.addTrack({I::WoodBlock, 0.35, -0.3});
  const int kick = seq.addTrack({I::Kick, 0.6, 0.0});
  const int shaker = seq.addTrack({I::Shaker, 0.45, 0.35});

  const auto chordsA = Score::chords(kChordsA, kBeats), chordsB = Score::chords(kChordsB, kBeats);
  const auto tuneA = Score::melody(std::string(kTuneA) + kCadenceA, kBeats);
  const auto lastA = Score::melody(std::string(kTuneA) + kLeadInA, kBeats);
  const auto tuneB = Score::melody(kTuneB, kBeats);
  const std::vector<ChordSpan>* chords[3] = {&chordsA, &chordsB, &chordsA};
  for (int s = 0; s < 3; ++s) {
    const double at = s * kSection;
    seq.add(marimba, s == 1 ? tuneB : s == 2 ? lastA : tuneA, at, kKey);
    if (s == 2) seq.add(bells, lastA, at, kKey + 12, 0.7);
    seq.add(pad, Arranger::blocks(*chords[s], 55, 0.4), at, kKey);
    seq.add(bass, Arranger::follow(*chords[s], "1:1.5 5:0.5 r:0.5 5:0.5 8:1", 36, 0.9), at, kKey,
            1.0, 0.7);
    for (const char* tone :
         {"r:0.5 3:0.5 r:0.5 3:0.5 r:1 3:0.5 r:0.5", "r:0.5 5:0.5 r:0.5 5:0.5 r:1 5:0.5 r:0.5"})
      seq.add(comp, Arranger::follow(*chords[s], tone, 72, 0.5), at, kKey);
  }
  // The bells' doubling lands on the first note when the loop comes round.
  seq.add(bells, Score::melody("E5:0.5", 0), 0, kKey + 12, 0.7);
  // The clave's three-two rhythm, high and dry.
  seq.add(clave, Arranger::repeat(Score::drums("x..x..x.....x.x.", kBeats, 16), kBeats, 24), 0, 24);
  seq.add(kick, Arranger::repeat(Score::drums("x..x....x..x....", kBeats, 16), kBeats, 24));
  seq.add(shaker, Arranger::repeat(Score::drums("xoxoxoxoxoxoxoxo", kBeats, 16), kBeats, 24));
  TuneKit::writeLoop(ctx, "mp3/musica5.mp3", seq, 24);
}

ASSET_GROUP("music-5", makeMusic5, PIMKA_TUNE_INPUTS);

}  // namespace
}  // namespace assetgen::sound
