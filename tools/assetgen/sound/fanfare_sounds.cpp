// Fanfares of a won round (six of them, each with its own tune and band), the applause that
// goes with them, and the kind little tune of a finished game in the timed game.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/group.hpp"
#include "sound/common/effect_kit.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/gm/gm_renderer.hpp"
#include "sound/synth/noise.hpp"
#include "sound/synth/sequencer.hpp"

namespace assetgen::sound {
namespace {

using K = EffectKit;
using I = InstrumentKind;

struct Part {
  InstrumentKind instrument;
  const char* melody;  // a free phrase
  double atBeat = 0;
  double gain = 1.0;
  double gate = 1.0;
};

// A few instruments playing their phrases together, left to ring out: on the soundfont's
// instruments when it is installed.
AudioBuffer band(double bpm, std::initializer_list<Part> parts) {
  Sequencer seq(bpm, 4);
  double end = 0;
  for (const Part& p : parts) {
    const int t = seq.addTrack({p.instrument, p.gain, 0.0});
    const auto notes = Score::melody(p.melody, 0);
    for (const Note& n : notes) end = std::max(end, p.atBeat + n.beat + n.length);
    seq.add(t, notes, p.atBeat, 0, 1.0, p.gate);
  }
  if (const auto font = GmRenderer::soundFont()) return GmRenderer::render(seq, end, false, *font);
  return seq.render(end, false);
}

AudioBuffer win1() {
  return band(160, {{I::Brass, "G4:1 C5 E5 >G5:3"},
                    {I::Brass, "E4:1 G4 C5 >E5:3", 0, 0.6},
                    {I::PluckBass, "C3:1 E3 G3 >C3:3"},
                    {I::Snare, "C4:0.25 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4", 0, 0.35},
                    {I::Kick, ">C4:3", 3},
                    {I::OpenHat, ">C4:3", 3, 0.8},
                    {I::Bell, "[C6 E6 G6]:3", 3, 0.7}});
}

AudioBuffer win2() {
  return band(150, {{I::Brass, "C5:0.5 C5 C5 E5:1 G5:0.5 E5 >G5:3", 0, 1.0, 0.85},
                    {I::PluckBass, "C3:1.5 r:0.5 G2:1 C3:1 >C3:3"},
                    {I::Marimba, "r:4 [C5 E5 G5 C6]:3", 0, 0.7},
                    {I::Kick, "C4:1.5 C4:1 C4:1 r:0.5 >C4:3"},
                    {I::OpenHat, ">C4:3", 3.5, 0.7}});
}

AudioBuffer win3() {
  return band(130, {{I::Marimba, "C5:0.25 E5 G5 C6 E6 G6 >C7:3"},
                    {I::Bell, "[C6 E6 G6]:3", 1.5, 0.8},
                    {I::Pad, "[C4 E4 G4 C5]:3", 1.5, 0.8},
                    {I::Shaker, "C4:0.25 C4 C4 C4 C4 C4", 0, 0.6},
                    {I::Kick, ">C4:3", 1.5, 0.7}});
}

AudioBuffer win4() {
  return band(150, {{I::SoftLead, "E5:0.5 G5 C6:1 G5:0.5 >C6:3"},
                    {I::Brass, "C5:0.5 E5 G5:1 E5:0.5 >G5:3", 0, 0.6},
                    {I::PluckBass, "C3:1 r:1 G2:0.5 >C3:3"},
                    {I::Kick, "C4:1 r:1.5 >C4:3"},
                    {I::Clap, "r:1 C4:1 r:0.5 >C4:3", 0, 0.7},
                    {I::MusicBox, "[C6 E6 G6 C7]:3", 2.5, 0.5}});
}

AudioBuffer win5() {
  return band(150, {{I::Brass, "G4:0.5 G4 A4 B4 >C5:3"},
                    {I::Brass, "D4:0.5 D4 F4 G4 >E4:3", 0, 0.55},
                    {I::Snare, "C4:0.125 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4", 0, 0.3},
                    {I::PluckBass, "G2:1 G2:1 >C3:3"},
                    {I::OpenHat, ">C4:3", 2, 0.8},
                    {I::Kick, ">C4:3", 2},
                    {I::Bell, "[E6 G6 C7]:3", 2, 0.6}});
}

AudioBuffer win6() {
  return band(140, {{I::MusicBox, "C6:0.5 G5 E6 C6 >G6:3"},
                    {I::Bell, "C6:0.5 G5 E6 C6 >G6:3", 0, 0.5},
                    {I::Pad, "[C4 E4 G4]:2 [C4 E4 G4 C5]:3"},
                    {I::Shaker, "C4:0.5 C4 C4 C4 >C4:1", 0, 0.6},
                    {I::PluckBass, "C3:2 >C3:3"}});
}

// Applause: many single claps, each a short burst of filtered noise with its own colour,
// thickening quickly and thinning out slowly, over a soft bed of the crowd.
AudioBuffer synthAplausos() {
  constexpr double kLength = 2.6;
  AudioBuffer out(1, AudioBuffer::framesFor(kLength + 0.2));
  Noise rng(101);
  double at = 0;
  while (at < kLength) {
    // Density: about 25 claps a second at the height, fewer at the start and the end.
    const double swell = std::min(1.0, at / 0.25) * std::min(1.0, (kLength - at) / 1.2);
    const double level = rng.range(0.4, 1.0) * (0.3 + 0.7 * swell);
    const double centre = rng.range(800, 2600);
    K::place(out,
             K::tone({.wave = Wave::Noise,
                      .freq = 20000,
                      .env = {0.0008, 0, rng.range(0.01, 0.02), 0, 0.02},
                      .gate = 0.004,
                      .bandPass = centre,
                      .bandPassQ = 1.3,
                      .seed = rng.nextBits()}),
             at, level);
    at += rng.range(0.01, 0.07) / (0.35 + 0.65 * swell);
  }
  K::place(out,
           K::tone({.wave = Wave::Noise,
                    .freq = 20000,
                    .env = {0.25, 0, 0.5, 0.8, 1.3},
                    .gate = 1.2,
                    .bandPass = 1400,
                    .bandPassQ = 0.7,
                    .gain = 0.12,
                    .seed = 102}),
           0);
  return out;
}

// A real audience where the General MIDI soundfont is installed (its applause, two hands of
// the crowd a little apart, swelling in and dying away); the synthesised claps otherwise.
AudioBuffer aplausos1() {
  const auto font = GmRenderer::soundFont();
  if (!font) return synthAplausos();
  constexpr int kApplause = 126;
  AudioBuffer out = GmRenderer::renderOne(kApplause, 60, 110, 2.4, 3.2, *font);
  out.mix(GmRenderer::renderOne(kApplause, 64, 90, 2.0, 2.8, *font), AudioBuffer::framesFor(0.15));
  return out;
}

// The end of a timed game: a friendly phrase that comes home to its first note in a major
// key, saying "well played" rather than "too bad".
AudioBuffer gameover() {
  return band(110, {{I::Marimba, "G5:0.5 E5 F5 D5 E5:1 >C5:2"},
                    {I::Pad, "[C4 E4 G4]:2 [B3 D4 G4]:1 [C4 E4 G4]:2", 0, 0.8},
                    {I::PluckBass, "C3:2 G2:1 >C3:2"},
                    {I::Bell, "[C6 E6]:2", 3, 0.5}});
}

constexpr std::array<EffectRecipe, 8> kFanfares{{
    {"mp3/win1.mp3", win1},
    {"mp3/win2.mp3", win2},
    {"mp3/win3.mp3", win3},
    {"mp3/win4.mp3", win4},
    {"mp3/win5.mp3", win5},
    {"mp3/win6.mp3", win6},
    {"mp3/aplausos1.mp3", aplausos1},
    {"mp3/gameover.mp3", gameover},
}};

void makeFanfareSounds(GroupContext& ctx) {
  SoundFile::writeEffects(ctx, kFanfares);
}

ASSET_GROUP("sound-fanfares", makeFanfareSounds, PIMKA_SOUND_INPUTS);

}  // namespace
}  // namespace assetgen::sound
