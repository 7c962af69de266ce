// The break's tune: a slow lullaby in F major for Pimka's yawn, a music box over a soft pad
// and a low bell on each bar, in three-four at 66 beats a minute; sixteen bars (44 s) that
// come round without a pause, calm where the level tunes bounce.
#include <string>

#include "core/group.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/common/tune_kit.hpp"
#include "sound/synth/arranger.hpp"

namespace assetgen::sound {
namespace {

using I = InstrumentKind;

constexpr int kKey = 5;  // F major, written in C
constexpr const char* kChords = "C | F | C | G | C | F | G | C";
constexpr const char* kTuneA =
    "E5:2 G5:1 | A5:2 F5:1 | E5:2 C5:1 | D5:3 | E5:2 G5:1 | A5:2 C6:1 | B5:1 A5:1 G5:1 | C5:3";
constexpr const char* kTuneB =
    "G5:2 E5:1 | F5:2 A5:1 | G5:1 E5:1 C5:1 | D5:3 | E5:2 G5:1 | F5:1 A5:1 F5:1 | D5:2 B4:1 | "
    "C5:3";

void makeLullaby(GroupContext& ctx) {
  constexpr int kBeats = 3, kSection = 8 * kBeats;
  Sequencer seq(66, kBeats);
  const int box = seq.addTrack({I::MusicBox, 0.9, -0.1, 0.2, 1.0, 0.3});
  const int pad = seq.addTrack({I::Pad, 0.35, 0.15});
  const int bell = seq.addTrack({I::Bell, 0.25, 0.3});
  const auto chords = Score::chords(kChords, kBeats);
  const auto tuneA = Score::melody(kTuneA, kBeats), tuneB = Score::melody(kTuneB, kBeats);
  for (int s = 0; s < 2; ++s) {
    const double at = s * kSection;
    seq.add(box, s == 0 ? tuneA : tuneB, at, kKey, 0.8);
    seq.add(pad, Arranger::blocks(chords, 55, 0.35), at, kKey);
    seq.add(bell, Arranger::follow(chords, "1:3", 48, 0.4), at, kKey);
  }
  TuneKit::writeLoop(ctx, "mp3/lullaby.mp3", seq, 16);
}

ASSET_GROUP("music-lullaby", makeLullaby, PIMKA_TUNE_INPUTS);

}  // namespace
}  // namespace assetgen::sound
