// Level tune 2: a sunny, easy-going song in G major for the soft lead with an echo, bells on
// the chord changes, a warm pad, plucked bass and a steady light beat. A B A, twenty-four
// bars at 112 beats a minute (51 s); the last A climbs the scale back into the tune's first
// note while the drums fill, so the loop comes round without a pause. Written in C and moved
// down a fourth.
#include <string>

#include "core/group.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/common/tune_kit.hpp"
#include "sound/synth/arranger.hpp"

namespace assetgen::sound {
namespace {

using I = InstrumentKind;

constexpr int kKey = -5;  // G major
constexpr const char* kChordsA = "C | G | Am | F | C | G | F | C";
constexpr const char* kTuneA =
    "G5:1 E5:0.5 G5:0.5 C6:2 | B5:1 G5:0.5 B5:0.5 D6:2 | C6:1 A5:0.5 C6:0.5 E6:1.5 D6:0.5 |"
    "C6:1 A5 F5:2 | G5:1 E5:0.5 G5:0.5 C6:1.5 D6:0.5 | E6:1 D6 B5:2 | A5:1 C6 F5 A5 |";
constexpr const char* kCadenceA = "G5:3 r:1";
// The last A's last bar: up the scale into the G that opens the tune again.
constexpr const char* kLeadInA = "G5:2 C5:0.5 D5 E5 F5";
constexpr const char* kChordsB = "Am | F | C | G | Am | F | Dm | G";
constexpr const char* kTuneB =
    "A5:0.5 B5 C6:1 E6 C6 | F6:1 E6:0.5 D6:0.5 C6:2 | E6:1 C6 G5:2 | B5:1 D6 G5:2 |"
    "A5:0.5 B5 C6:1 E6 A6 | F6:1 E6 C6 A5 | D6:1 F6 A6 F6 | G6:2 F6:1 D6:1";

void makeMusic2(GroupContext& ctx) {
  constexpr int kBeats = 4, kSection = 8 * kBeats;
  Sequencer seq(112, kBeats);
  const int lead = seq.addTrack({I::SoftLead, 1.0, 0.0, 0.3, 0.75, 0.35});
  const int bells = seq.addTrack({I::Bell, 0.3, 0.35});
  const int pad = seq.addTrack({I::Pad, 0.45, -0.1});
  const int bass = seq.addTrack({I::PluckBass, 0.9, 0.0});
  const int arp = seq.addTrack({I::MusicBox, 0.25, -0.4, 0.3, 0.75, 0.3});
  const int kick = seq.addTrack({I::Kick, 0.7, 0.0});
  const int snare = seq.addTrack({I::Snare, 0.3, 0.0});
  const int hat = seq.addTrack({I::HiHat, 0.35, 0.3});

  const auto chordsA = Score::chords(kChordsA, kBeats), chordsB = Score::chords(kChordsB, kBeats);
  const auto tuneA = Score::melody(std::string(kTuneA) + kCadenceA, kBeats);
  const auto lastA = Score::melody(std::string(kTuneA) + kLeadInA, kBeats);
  const auto tuneB = Score::melody(kTuneB, kBeats);
  const std::vector<ChordSpan>* chords[3] = {&chordsA, &chordsB, &chordsA};
  for (int s = 0; s < 3; ++s) {
    const double at = s * kSection;
    seq.add(lead, s == 1 ? tuneB : s == 2 ? lastA : tuneA, at, kKey, 1.0, 0.95);
    seq.add(pad, Arranger::blocks(*chords[s], 55, 0.5), at, kKey);
    seq.add(bells, Arranger::follow(*chords[s], "10:4", 72, 0.6), at, kKey);
    seq.add(bass, Arranger::follow(*chords[s], "1:1.5 1:0.5 5:1 8:1", 40, 0.85), at, kKey, 1.0,
            0.75);
    if (s == 2) seq.add(arp, Arranger::follow(*chords[s], "1:0.5 5 8 5", 72, 0.6), at, kKey);
  }
  // The music box's arpeggios land on the first chord's root when the loop comes round.
  seq.add(arp, Score::melody("C5:1", 0), 0, kKey, 0.6);
  seq.add(kick, Arranger::repeat(Score::drums("x...x...x...x...", kBeats, 16), kBeats, 24));
  seq.add(snare, Arranger::repeat(Score::drums("....o.......o...", kBeats, 16), kBeats, 23));
  seq.add(hat, Arranger::repeat(Score::drums("o.x.o.x.o.x.o.xo", kBeats, 16), kBeats, 23));
  // The fill of the last bar, rising into the first downbeat.
  constexpr double kLastBar = 23 * kBeats;
  seq.add(snare, Score::drums("....o.......o.ox", kBeats, 16), kLastBar);
  seq.add(hat, Score::drums("o.x.o.x.o.xoxoxx", kBeats, 16), kLastBar);
  TuneKit::writeLoop(ctx, "mp3/musica2.mp3", seq, 24);
}

ASSET_GROUP("music-2", makeMusic2, PIMKA_TUNE_INPUTS);

}  // namespace
}  // namespace assetgen::sound
