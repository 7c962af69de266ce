// Level tune 3: a music-box waltz in D major over a pad, bass on the first beat and marimba
// chords on the other two. A A' B A, thirty-two bars of three beats at 150 a minute (38 s);
// in A' the marimba sings the tune an octave down. Written in C and moved up a tone.
#include "core/group.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/common/tune_kit.hpp"
#include "sound/synth/arranger.hpp"

namespace assetgen::sound {
namespace {

using I = InstrumentKind;

constexpr int kKey = 2;  // D major
constexpr const char* kChordsA = "C | Am | F | G | C | Am | Dm G | C";
constexpr const char* kTuneA =
    "E5:2 G5:1 | C6:2 A5:1 | A5:1 G5 F5 | D5:3 | E5:2 G5:1 | C6:2 E6:1 | D6:1 C6 B5 | C6:3";
constexpr const char* kChordsB = "F | G | Em | Am | F | G | C | G7";
constexpr const char* kTuneB =
    "A5:1 C6 F6 | D6:2 B5:1 | G5:1 B5 E6 | C6:2 A5:1 | F5:1 A5 C6 | B5:1 D6 G6 | E6:2 C6:1 | D6:2 "
    "B5:1";

void makeMusic3(GroupContext& ctx) {
  constexpr int kBeats = 3, kSection = 8 * kBeats;
  Sequencer seq(150, kBeats);
  const int box = seq.addTrack({I::MusicBox, 1.6, 0.15, 0.2, 1.0, 0.3});
  const int low = seq.addTrack({I::Marimba, 1.2, -0.2});
  const int pad = seq.addTrack({I::Pad, 0.4, 0.0});
  const int bass = seq.addTrack({I::PluckBass, 0.85, 0.0});
  const int chordsTrack = seq.addTrack({I::Marimba, 0.22, -0.4});
  const int hat = seq.addTrack({I::Shaker, 0.3, 0.35});

  const auto chordsA = Score::chords(kChordsA, kBeats), chordsB = Score::chords(kChordsB, kBeats);
  const auto tuneA = Score::melody(kTuneA, kBeats), tuneB = Score::melody(kTuneB, kBeats);
  const std::vector<ChordSpan>* chords[4] = {&chordsA, &chordsA, &chordsB, &chordsA};
  for (int s = 0; s < 4; ++s) {
    const double at = s * kSection;
    if (s == 1)
      seq.add(low, tuneA, at, kKey - 12, 1.0, 0.9);
    else
      seq.add(box, s == 2 ? tuneB : tuneA, at, kKey);
    seq.add(pad, Arranger::blocks(*chords[s], 55, 0.45), at, kKey);
    // Oom-pah-pah: the root on one, the chord on two and three.
    seq.add(bass, Arranger::follow(*chords[s], "1:1 r:2", 36, 0.9), at, kKey, 1.0, 0.8);
    for (const char* tone : {"r:1 3:1 3:1", "r:1 5:1 5:1", "r:1 8:1 8:1"})
      seq.add(chordsTrack, Arranger::follow(*chords[s], tone, 57, 0.5), at, kKey);
  }
  seq.add(hat, Arranger::repeat(Score::drums("..o.x.", kBeats, 6), kBeats, 32));
  TuneKit::writeLoop(ctx, "mp3/musica3.mp3", seq, 32);
}

ASSET_GROUP("music-3", makeMusic3, PIMKA_TUNE_INPUTS);

}  // namespace
}  // namespace assetgen::sound
