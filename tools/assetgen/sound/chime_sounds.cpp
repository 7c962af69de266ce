// Chimes and sparkles of success (the "positive" family, the stars, confirmations, hints,
// the jackpot of the daily gift), the power-up sweeps and the clock sounds of the timed game.
// The chimes play on the soundfont's glockenspiel, marimba, celesta and music box; the
// sweeps stay synthesised.
#include <array>

#include "core/group.hpp"
#include "sound/common/effect_kit.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/synth/noise.hpp"

namespace assetgen::sound {
namespace {

using K = EffectKit;
using I = InstrumentKind;

// High twinkles at scattered moments, drawn from a pentatonic scale so they never clash.
void twinkles(AudioBuffer& out, double from, double to, int count, double level,
              std::uint64_t seed) {
  static constexpr std::array<double, 6> kScale{2093, 2349, 2637, 3136, 3520, 4186};
  Noise rng(seed);
  for (int k = 0; k < count; ++k) {
    const double at = from + (to - from) * (k + rng.unit() * 0.8) / count;
    K::place(out, K::note(I::MusicBox, kScale[rng.nextBits() % kScale.size()], 0.05, 0.5), at,
             level * rng.range(0.5, 1.0));
  }
}

AudioBuffer positive1() {
  return K::phrase(I::Bell, "C6:1 E6 G6:4", 720);
}
AudioBuffer positive2() {
  AudioBuffer out = K::phrase(I::Bell, "G5:1 C6:4", 550);
  twinkles(out, 0.12, 0.45, 3, 0.5, 91);
  return out;
}
AudioBuffer positive3() {
  return K::phrase(I::Marimba, "C5:1 E5 G5 C6:3", 800);
}
AudioBuffer positive4() {
  return K::phrase(I::Celesta, "G5:1 C6 E6:3", 700);
}
AudioBuffer positive5() {
  AudioBuffer out = K::phrase(I::Bell, "E6:1 G6:1 [C6 E6 G6]:3", 600);
  return out;
}
AudioBuffer positive6() {
  AudioBuffer out = K::phrase(I::Marimba, "C5:1 E5 G5 C6 E6:4", 820);
  K::place(out, K::phrase(I::Bell, "[C6 G6 C7]:4", 120), 0.3, 0.8);
  return out;
}
AudioBuffer positive7() {
  AudioBuffer out = K::note(I::Bell, 1760, 0.1, 0.8);
  K::place(out, K::note(I::MusicBox, 2637, 0.05, 0.4), 0.05);
  return out;
}
AudioBuffer positive10() {
  return K::phrase(I::Celesta, "C6:1 G6 E6 C7:3", 1000);
}

// A glissando of little bells climbing, with a shimmer above: the stars of a finished level.
AudioBuffer estrellas() {
  AudioBuffer out = K::phrase(I::Celesta, "C6:1 D6 E6 G6 A6 C7 D7 E7 G7:4", 1300);
  K::place(out, K::phrase(I::Bell, "[C6 E6 G6]:4", 120), 0.35, 0.6);
  twinkles(out, 0.4, 1.0, 6, 0.4, 92);
  return out;
}

// The heart award: a bell chord with twinkles falling around it.
AudioBuffer estrellas2() {
  AudioBuffer out = K::phrase(I::Bell, "[E6 G6 C7]:4", 120);
  K::place(out, K::phrase(I::MusicBox, "G6:1 C7 E7:3", 900), 0.0, 0.7);
  twinkles(out, 0.1, 0.8, 7, 0.5, 93);
  return out;
}

// A word found, a piece offered: two notes that step up.
AudioBuffer confirm1() {
  AudioBuffer out = K::phrase(I::Bell, "C6:1 E6:4", 560);
  K::place(out, K::phrase(I::Marimba, "C6:1 E6:3", 560), 0, 0.6);
  return out;
}
AudioBuffer confirm2() {
  AudioBuffer out = K::phrase(I::MusicBox, "G5:1 D6:4", 520);
  K::place(out, K::phrase(I::Bell, "G5:1 D6:4", 520), 0, 0.5);
  return out;
}

// Hints: a magic shimmer of two high notes trading places, fading as it goes...
AudioBuffer pista2() {
  AudioBuffer out(1, 0);
  for (int k = 0; k < 8; ++k)
    K::place(out, K::note(I::MusicBox, k % 2 ? 2093 : 2637, 0.05, 0.9 - 0.08 * k), 0.07 * k);
  K::place(out,
           K::tone({.wave = Wave::Sine,
                    .freq = 1200,
                    .slide = 1.5,
                    .vibratoDepth = 0.3,
                    .vibratoRate = 7,
                    .env = {0.15, 0, 0.3, 0.6, 0.3},
                    .gate = 0.25,
                    .gain = 0.12}),
           0);
  return out;
}
// ...and a clear bell that calls twice.
AudioBuffer pista3() {
  AudioBuffer out = K::note(I::Bell, 1760, 0.1, 0.9);
  K::place(out, K::note(I::Bell, 1760, 0.1, 0.6), 0.2);
  K::place(out, K::note(I::Bell, 2637, 0.1, 0.3), 0.2);
  return out;
}

// The daily gift: coins tumbling out with a little fanfare arpeggio and a bell on top.
AudioBuffer jackpot() {
  AudioBuffer out(1, 0);
  static constexpr std::array<double, 4> kArp{1047, 1319, 1568, 2093};
  for (int round = 0; round < 2; ++round)
    for (std::size_t k = 0; k < kArp.size(); ++k)
      K::place(out,
               K::tone({.wave = Wave::Square,
                        .freq = kArp[k] * (round ? 1.0 : 0.75),
                        .duty = 0.4,
                        .env = {0.002, 0, 0.06, 0.4, 0.06},
                        .gate = 0.05,
                        .lowPass = 5000,
                        .gain = 0.4}),
               0.055 * static_cast<double>(k + 4 * static_cast<std::size_t>(round)));
  K::place(out, K::phrase(I::Bell, "[C6 E6 G6 C7]:4", 120), 0.44, 0.9);
  twinkles(out, 0.2, 1.2, 10, 0.6, 94);
  return out;
}

// The clock starting: a power-up sweep that wobbles upwards and lands on a ping.
AudioBuffer power() {
  AudioBuffer out = K::tone({.wave = Wave::Square,
                             .freq = 220,
                             .slide = 4,
                             .vibratoDepth = 0.6,
                             .vibratoRate = 12,
                             .duty = 0.2,
                             .dutySweep = 0.6,
                             .env = {0.01, 0, 0.3, 0.8, 0.06},
                             .gate = 0.45,
                             .lowPass = 3000,
                             .gain = 0.5});
  K::place(out, K::note(I::Bell, 1760, 0.1, 0.7), 0.45);
  return out;
}

// A bomb card: a cartoon "wah-wah" going down, gentle enough to be funny.
AudioBuffer power1() {
  return K::tone({.wave = Wave::Saw,
                  .freq = 620,
                  .slide = -2.2,
                  .vibratoDepth = 0.8,
                  .vibratoRate = 7,
                  .env = {0.01, 0, 0.3, 0.8, 0.15},
                  .gate = 0.45,
                  .lowPass = 2200,
                  .lowPassSweep = -2,
                  .gain = 0.6});
}

// A clock card next in line: one tick-tock, played three times over.
AudioBuffer timeSound() {
  AudioBuffer out = K::note(I::WoodBlock, 1500, 0.03);
  K::place(out, K::note(I::WoodBlock, 1100, 0.03), 0.25);
  out.resize(AudioBuffer::framesFor(0.5));
  return out;
}

// Ten seconds left: exactly one second of tick-tock with a soft beep, repeated back to back
// so its ticks keep time with the countdown.
AudioBuffer timewarn() {
  AudioBuffer out(1, AudioBuffer::framesFor(1.0));
  K::place(out, K::note(I::WoodBlock, 1800, 0.03), 0.0);
  K::place(out,
           K::tone({.wave = Wave::Sine,
                    .freq = 1320,
                    .env = {0.003, 0, 0.05, 0.5, 0.06},
                    .gate = 0.06,
                    .gain = 0.35}),
           0.0);
  K::place(out, K::note(I::WoodBlock, 1300, 0.03), 0.5);
  out.resize(AudioBuffer::framesFor(1.0));
  return out;
}

// One second left: a friendly triple ding, the last one ringing.
AudioBuffer timeup() {
  AudioBuffer out(1, 0);
  K::place(out, K::note(I::Bell, 1319, 0.08, 0.8), 0.0);
  K::place(out, K::note(I::Bell, 1319, 0.08, 0.8), 0.16);
  K::place(out, K::phrase(I::Bell, "[C6 E6 G6]:4", 120), 0.32);
  return out;
}

constexpr std::array<EffectRecipe, 20> kChimes{{
    {"mp3/positive1.mp3", positive1},     {"mp3/positive2.mp3", positive2},
    {"mp3/positive3.mp3", positive3},     {"mp3/positive4.mp3", positive4},
    {"mp3/positive5.mp3", positive5},     {"mp3/positive6.mp3", positive6},
    {"mp3/positive7.mp3", positive7},     {"mp3/positive10.mp3", positive10},
    {"mp3/estrellas.mp3", estrellas},     {"mp3/estrellas2.mp3", estrellas2},
    {"mp3/confirm1.mp3", confirm1},       {"mp3/confirm2.mp3", confirm2},
    {"mp3/pista2.mp3", pista2},           {"mp3/pista3.mp3", pista3},
    {"mp3/jackpot.mp3", jackpot},         {"mp3/power.mp3", power},
    {"mp3/power1.mp3", power1},           {"mp3/time.mp3", timeSound, true},
    {"mp3/timewarn.mp3", timewarn, true}, {"mp3/timeup.mp3", timeup},
}};

void makeChimeSounds(GroupContext& ctx) {
  SoundFile::writeEffects(ctx, kChimes);
}

ASSET_GROUP("sound-chimes", makeChimeSounds, PIMKA_SOUND_INPUTS);

}  // namespace
}  // namespace assetgen::sound
