// The two short jingles: "joyful", played once at start-up, a bright flourish of the whole
// band; and the logo's chime, a five-note bell motif over a pad that rings out.
#include "core/group.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/common/tune_kit.hpp"
#include "sound/synth/arranger.hpp"

namespace assetgen::sound {
namespace {

using I = InstrumentKind;

// Four beats of run-up, then a hit on beat 4 held for three: parts either fill those four beats
// themselves or are added at offset 4.
void joyful(GroupContext& ctx) {
  Sequencer seq(140, 4);
  const int lead = seq.addTrack({I::SoftLead, 1.0, 0.1, 0.2, 0.5, 0.3});
  const int marimba = seq.addTrack({I::Marimba, 0.6, -0.35});
  const int bass = seq.addTrack({I::PluckBass, 0.9, 0.0});
  const int bells = seq.addTrack({I::Bell, 0.5, 0.3});
  const int kick = seq.addTrack({I::Kick, 0.6, 0.0});
  const int hat = seq.addTrack({I::OpenHat, 0.4, 0.2});
  const int shaker = seq.addTrack({I::Shaker, 0.4, 0.4});
  // A note without a length takes the one before it: 3 x 0.5 + 1 + 3 x 0.5 = 4 beats before the
  // accented C6.
  seq.add(lead, Score::melody("C5:0.5 E5 G5 C6:1 G5:0.5 A5 B5 >C6:3", 0), 0, 0, 1.0, 0.95);
  seq.add(marimba, Score::melody("C5:0.25 E5 G5 C6 E5 G5 C6 E6 F5:0.5 A5 G5 B5 >[C6 E6 G6]:3", 0));
  seq.add(bass, Score::melody("C3:1.5 G2:0.5 F2:1 G2:1 >C3:3", 0), 0, 0, 1.0, 0.8);
  seq.add(bells, Score::melody(">[C6 E6 G6 C7]:3", 0), 4);
  seq.add(kick, Score::melody("C4:1.5 C4:0.5 C4:1 C4:1 >C4:3", 0));
  seq.add(hat, Score::melody(">C4:3", 0), 4);
  // Sixteen steps over four beats, so the shaker stops where the final chord begins.
  seq.add(shaker, Score::drums("xoxoxoxoxoxoxoxo", 4, 16));
  // 4 + 3 = 7 beats, about 3 s at 140 a minute; changing a part's lengths means changing this too.
  TuneKit::writeJingle(ctx, "mp3/joyful.mp3", seq, 7);
}

void logo(GroupContext& ctx) {
  Sequencer seq(110, 4);
  const int bell = seq.addTrack({I::Bell, 1.0, 0.0, 0.25, 0.75, 0.35});
  const int box = seq.addTrack({I::MusicBox, 0.5, 0.35});
  const int pad = seq.addTrack({I::Pad, 0.6, -0.2});
  const int bass = seq.addTrack({I::PluckBass, 0.6, 0.0});
  // The last G6 starts at beat 3.5 and lasts until 7.5, a beat beyond the length given below, so
  // it outlasts the other parts.
  seq.add(bell, Score::melody("G5:1 C6 E6 D6:0.5 >G6:4", 0));
  seq.add(box, Score::melody("r:3.5 [C7 E7]:3", 0));
  seq.add(pad, Score::melody("[C4 E4 G4]:2 [D4 G4 B4]:1.5 [C4 E4 G4 C5]:3", 0), 0, 0, 0.8);
  seq.add(bass, Score::melody("C3:2 G2:1.5 >C3:3", 0));
  TuneKit::writeJingle(ctx, "mp3/logomiravo.mp3", seq, 6.5);
}

void makeJingles(GroupContext& ctx) {
  // Each index builds its own Sequencer and writes its own file. Any index but 0 gives the logo,
  // so a third jingle needs a new branch as well as a higher count.
  ctx.parallelFor(2, [&](std::size_t i) { i == 0 ? joyful(ctx) : logo(ctx); });
}

ASSET_GROUP("music-jingles", makeJingles, PIMKA_TUNE_INPUTS);

}  // namespace
}  // namespace assetgen::sound
