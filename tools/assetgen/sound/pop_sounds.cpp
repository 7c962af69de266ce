// Pops, bubbles, balloons, pieces set down, toys and the soft thump of the bomb: the sounds
// of things appearing, bursting and landing.
#include <array>

#include "core/group.hpp"
#include "sound/common/effect_kit.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/synth/noise.hpp"

namespace assetgen::sound {
namespace {

using K = EffectKit;
using I = InstrumentKind;

// A mouth pop: a sine that jumps up in pitch as it dies, with a whisper of air on the edge.
AudioBuffer mouthPop(double freq, double slide, double gate, double release, double air,
                     std::uint64_t seed) {
  AudioBuffer out = K::tone({.wave = Wave::Sine,
                             .freq = freq,
                             .slide = slide,
                             .env = {0.001, 0, gate, 0.3, release},
                             .gate = gate});
  if (air > 0)
    K::place(out,
             K::tone({.wave = Wave::Noise,
                      .freq = 20000,
                      .env = {0.0005, 0, 0.005, 0, 0.008},
                      .gate = 0.003,
                      .bandPass = freq * 3,
                      .bandPassQ = 1.0,
                      .gain = air,
                      .seed = seed}),
             0);
  return out;
}

AudioBuffer pop() {
  return mouthPop(500, 6, 0.025, 0.05, 0.3, 31);
}
AudioBuffer pop1() {
  return mouthPop(800, 8, 0.018, 0.035, 0.35, 32);
}
AudioBuffer pop2() {
  return K::tone({.wave = Wave::Triangle,
                  .freq = 660,
                  .slide = 5,
                  .env = {0.001, 0, 0.04, 0.3, 0.05},
                  .gate = 0.035});
}
AudioBuffer pop3() {
  AudioBuffer out = mouthPop(260, 5, 0.04, 0.1, 0.2, 33);
  K::place(out, mouthPop(520, 5, 0.03, 0.06, 0, 34), 0, 0.25);
  return out;
}
AudioBuffer pop4() {
  return mouthPop(720, -3, 0.03, 0.05, 0.4, 35);
}

// A balloon bursting: a bright burst of air over a small low thump, filtered so that it
// startles nobody.
AudioBuffer balloonExplota() {
  AudioBuffer out = K::tone({.wave = Wave::Noise,
                             .freq = 20000,
                             .env = {0.0008, 0, 0.09, 0, 0.12},
                             .gate = 0.02,
                             .lowPass = 5500,
                             .lowPassSweep = -3,
                             .highPass = 300,
                             .seed = 41});
  K::place(out,
           K::tone({.wave = Wave::Sine,
                    .freq = 140,
                    .slide = -2,
                    .env = {0.001, 0, 0.08, 0, 0.08},
                    .gate = 0.02,
                    .gain = 0.7}),
           0);
  // The rubber flapping as the balloon falls.
  K::place(out,
           K::tone({.wave = Wave::Triangle,
                    .freq = 90,
                    .vibratoDepth = 3,
                    .vibratoRate = 30,
                    .env = {0.01, 0, 0.1, 0, 0.1},
                    .gate = 0.05,
                    .lowPass = 900,
                    .gain = 0.25}),
           0.03);
  return out;
}

// A balloon blown up: three puffs of breath, each a little higher as the rubber tightens,
// with a rubbery squeak under them.
AudioBuffer balloonInfla() {
  AudioBuffer out(1, 0);
  for (int k = 0; k < 3; ++k) {
    const double at = 0.5 * k;
    K::place(out,
             K::tone({.wave = Wave::Noise,
                      .freq = 20000,
                      .env = {0.12, 0, 0.2, 0.8, 0.15},
                      .gate = 0.3,
                      .bandPass = 500.0 * (1 + 0.5 * k),
                      .bandPassSweep = 1.2,
                      .bandPassQ = 2.5,
                      .gain = 0.8,
                      .seed = 42u + static_cast<unsigned>(k)}),
             at);
    K::place(out,
             K::tone({.wave = Wave::Triangle,
                      .freq = 220.0 * (1 + 0.3 * k),
                      .slide = 0.8,
                      .vibratoDepth = 0.4,
                      .vibratoRate = 9,
                      .env = {0.1, 0, 0.2, 0.7, 0.12},
                      .gate = 0.28,
                      .lowPass = 1600,
                      .gain = 0.25}),
             at + 0.03);
  }
  return out;
}

// Soap bubbles: a cluster of small rising blips at playful, irregular moments.
AudioBuffer pompas() {
  AudioBuffer out(1, 0);
  Noise rng(51);
  double at = 0;
  for (int k = 0; k < 14; ++k) {
    const double f = rng.range(450, 1300);
    K::place(out,
             K::tone({.wave = Wave::Sine,
                      .freq = f,
                      .slide = rng.range(5, 9),
                      .env = {0.002, 0, 0.03, 0.2, 0.035},
                      .gate = 0.025}),
             at, rng.range(0.5, 1.0));
    at += rng.range(0.05, 0.13);
  }
  return out;
}

// A card landing in the column: a soft thud under a plucked string.
AudioBuffer coloca() {
  AudioBuffer out = K::tone({.wave = Wave::Sine,
                             .freq = 190,
                             .slide = -3,
                             .env = {0.001, 0, 0.08, 0, 0.06},
                             .gate = 0.03});
  K::place(out, K::note(I::Pizzicato, 392, 0.08, 0.8), 0, 0.7);
  K::place(out,
           K::tone({.wave = Wave::Noise,
                    .freq = 20000,
                    .env = {0.001, 0, 0.02, 0, 0.02},
                    .gate = 0.005,
                    .lowPass = 1200,
                    .gain = 0.4,
                    .seed = 61}),
           0);
  return out;
}

// A sticker or piece snapping into place: a wooden clack and a small bright note.
AudioBuffer coloca1() {
  AudioBuffer out = K::note(I::WoodBlock, 900, 0.04, 0.35);
  K::place(out, K::note(I::Marimba, 1047, 0.1, 0.8), 0.02);
  return out;
}

// The basket let go: a soft, short "tup" of a plucked string.
AudioBuffer coloca2() {
  return K::note(I::Pizzicato, 330, 0.06, 0.8);
}

// A tile touched, an owned item chosen, a half set in place: a round "tunk".
AudioBuffer coloca5() {
  AudioBuffer out = K::note(I::Marimba, 659, 0.1);
  K::place(out,
           K::tone({.wave = Wave::Sine,
                    .freq = 150,
                    .slide = -1.5,
                    .env = {0.001, 0, 0.06, 0, 0.05},
                    .gate = 0.02,
                    .gain = 0.5}),
           0);
  return out;
}

// A toy popped in the celebration: a rubber duck's squeak, up and back down.
AudioBuffer toy() {
  return K::tone({.wave = Wave::Square,
                  .freq = 780,
                  .slide = 5,
                  .slideAccel = -36,
                  .vibratoDepth = 0.5,
                  .vibratoRate = 14,
                  .duty = 0.35,
                  .env = {0.01, 0, 0.15, 0.8, 0.06},
                  .gate = 0.22,
                  .lowPass = 2600,
                  .gain = 0.6});
}

// Toys arriving: a music-box flourish with little wooden clicks.
AudioBuffer toys1() {
  AudioBuffer out = K::phrase(I::MusicBox, "C6:0.5 E6 G6 C7 G6 E6 C7:2", 360);
  for (int k = 0; k < 4; ++k)
    K::place(out, K::note(I::WoodBlock, 1200 + 200 * k, 0.02, 0.3), 0.167 * k);
  return out;
}

// A rattle shaken, then a spring toy's boing.
AudioBuffer toys2() {
  AudioBuffer out(1, 0);
  for (int k = 0; k < 5; ++k)
    K::place(out, K::note(I::Shaker, 0, 0.05, k % 2 ? 0.6 : 0.9, 70u + static_cast<unsigned>(k)),
             0.09 * k);
  K::place(out,
           K::tone({.wave = Wave::Sine,
                    .freq = 200,
                    .slide = 1.5,
                    .vibratoDepth = 2.5,
                    .vibratoRate = 11,
                    .env = {0.005, 0, 0.35, 0.3, 0.2},
                    .gate = 0.35}),
           0.5, 0.8);
  return out;
}

// A toy xylophone running up to a bell.
AudioBuffer toys3() {
  AudioBuffer out = K::phrase(I::Marimba, "G5:0.5 A5 B5 D6 G6:2", 400);
  K::place(out, K::note(I::Bell, 1568, 0.2, 0.5), 0.3);
  return out;
}

// The bomb: a soft, deep thump and a puff of low rumble, no crack.
AudioBuffer explosion() {
  AudioBuffer out = K::tone({.wave = Wave::Sine,
                             .freq = 95,
                             .slide = -1.8,
                             .minFreq = 30,
                             .env = {0.004, 0, 0.45, 0, 0.35},
                             .gate = 0.1});
  K::place(out,
           K::tone({.wave = Wave::Noise,
                    .freq = 20000,
                    .env = {0.01, 0, 0.35, 0, 0.4},
                    .gate = 0.08,
                    .lowPass = 700,
                    .lowPassSweep = -1.5,
                    .gain = 0.8,
                    .seed = 81}),
           0);
  return out;
}

constexpr std::array<EffectRecipe, 17> kPops{{
    {"mp3/pop.mp3", pop},
    {"mp3/pop1.mp3", pop1},
    {"mp3/pop2.mp3", pop2},
    {"mp3/pop3.mp3", pop3},
    {"mp3/pop4.mp3", pop4},
    {"mp3/balloon_explota.mp3", balloonExplota},
    {"mp3/balloon_infla.mp3", balloonInfla},
    {"mp3/pompas.mp3", pompas},
    {"mp3/coloca.mp3", coloca},
    {"mp3/coloca1.mp3", coloca1},
    {"mp3/coloca2.mp3", coloca2},
    {"mp3/coloca5.mp3", coloca5},
    {"mp3/toy.mp3", toy},
    {"mp3/toys1.mp3", toys1},
    {"mp3/toys2.mp3", toys2},
    {"mp3/toys3.mp3", toys3},
    {"mp3/explosion.mp3", explosion},
}};

void makePopSounds(GroupContext& ctx) {
  SoundFile::writeEffects(ctx, kPops);
}

ASSET_GROUP("sound-pops", makePopSounds, PIMKA_SOUND_INPUTS);

}  // namespace
}  // namespace assetgen::sound
