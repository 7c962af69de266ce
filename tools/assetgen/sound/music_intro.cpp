// The menu tune: a friendly song in C major for the soft lead over marimba, plucked bass and
// light drums, in the form A B A' (the last A with bells doubling the tune an octave up).
// Twenty-four bars at 118 beats a minute, about 49 s, looping from its last bar into its first:
// there the tune runs down into its first note and the drums fill, so the loop comes round
// without a pause.
#include <string>

#include "core/group.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/common/tune_kit.hpp"
#include "sound/synth/arranger.hpp"

namespace assetgen::sound {
namespace {

using I = InstrumentKind;

constexpr const char* kChordsA = "C | Am | F | G | C | Am | F G | C";
constexpr const char* kTuneA =
    "E5:1 G5 C6 G5 | A5:1.5 G5:0.5 E5:2 | F5:1 A5 C6 A5 | G5:3 r:1 |"
    "E5:1 G5 C6 E6 | C6:1.5 B5:0.5 A5:2 | F5:1 A5 G5 B5 |";
constexpr const char* kCadenceA = "C6:3 r:1";
// The last A's last bar: down the scale into the E that opens the tune again.
constexpr const char* kLeadInA = "C6:2 G5:0.5 F5 E5 D5";
constexpr const char* kChordsB = "F | G | Em | Am | F | G | D7 | G7";
constexpr const char* kTuneB =
    "A5:0.5 A5 G5 A5 C6:2 | B5:0.5 B5 A5 B5 D6:2 | G5:1 E5 G5 B5 | A5:3 r:1 |"
    "A5:0.5 A5 G5 A5 C6:1 F6:1 | E6:1 D6 B5 G5 | A5:1 F#5 A5 C6 | B5:2 D6:1 r:1";

void makeIntro(GroupContext& ctx) {
  constexpr int kBeats = 4, kSection = 8 * kBeats;
  Sequencer seq(118, kBeats);
  const int lead = seq.addTrack({I::SoftLead, 1.0, 0.1, 0.22, 0.75, 0.3});
  const int bells = seq.addTrack({I::Bell, 0.35, 0.3});
  const int marimba = seq.addTrack({I::Marimba, 0.55, -0.35});
  const int pad = seq.addTrack({I::Pad, 0.35, 0.0});
  const int bass = seq.addTrack({I::PluckBass, 0.9, 0.0});
  const int kick = seq.addTrack({I::Kick, 0.7, 0.0});
  const int clap = seq.addTrack({I::Clap, 0.35, 0.1});
  const int hat = seq.addTrack({I::HiHat, 0.4, 0.35});

  const auto chordsA = Score::chords(kChordsA, kBeats), chordsB = Score::chords(kChordsB, kBeats);
  const auto tuneA = Score::melody(std::string(kTuneA) + kCadenceA, kBeats);
  const auto lastA = Score::melody(std::string(kTuneA) + kLeadInA, kBeats);
  const auto tuneB = Score::melody(kTuneB, kBeats);
  const char* bassLine = "1:1.5 5:0.5 8:1 5:1";
  const char* arpeggio = "1:0.5 5 8 10 12 10 8 5";
  const double starts[3] = {0, kSection, 2 * kSection};
  const std::vector<ChordSpan>* chords[3] = {&chordsA, &chordsB, &chordsA};
  for (int s = 0; s < 3; ++s) {
    const double at = starts[s];
    seq.add(lead, s == 1 ? tuneB : s == 2 ? lastA : tuneA, at, 0, 1.0, 0.92);
    seq.add(marimba, Arranger::follow(*chords[s], arpeggio, 60, 0.6), at);
    seq.add(pad, Arranger::blocks(*chords[s], 55, 0.5), at);
    seq.add(bass, Arranger::follow(*chords[s], bassLine, 36, 0.85), at, 0, 1.0, 0.8);
  }
  seq.add(bells, lastA, 2 * kSection, 12, 0.8);
  // The bells' doubling lands on the first note when the loop comes round, instead of
  // stopping just before it.
  seq.add(bells, Score::melody("E5:1", 0), 0, 12, 0.8);
  const auto kicks = Score::drums("x.......x.......", kBeats, 16);
  const auto claps = Score::drums("....x.......x...", kBeats, 16);
  const auto hats = Score::drums("..x...x...x...xo", kBeats, 16);
  seq.add(kick, Arranger::repeat(kicks, kBeats, 24));
  seq.add(clap, Arranger::repeat(claps, kBeats, 23));
  seq.add(hat, Arranger::repeat(hats, kBeats, 23));
  // The fill of the last bar, claps and hats rising into the first downbeat.
  constexpr double kLastBar = 23 * kBeats;
  seq.add(clap, Score::drums("....x.......x.xx", kBeats, 16), kLastBar);
  seq.add(hat, Score::drums("..x...x...xoxoxx", kBeats, 16), kLastBar);
  TuneKit::writeLoop(ctx, "mp3/musicaintro.mp3", seq, 24);
}

ASSET_GROUP("music-intro", makeIntro, PIMKA_TUNE_INPUTS);

}  // namespace
}  // namespace assetgen::sound
