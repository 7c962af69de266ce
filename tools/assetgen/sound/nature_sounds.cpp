// Birdsong for the whack game's pop-ups (three birds), and the two hit sounds of that game:
// a cartoon bonk for a mole and a springy boing when Pimka herself is tapped.
#include <array>

#include "core/group.hpp"
#include "sound/common/effect_kit.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/gm/gm_renderer.hpp"
#include "sound/synth/noise.hpp"

namespace assetgen::sound {
namespace {

using K = EffectKit;
using I = InstrumentKind;

// One chirp: a whistle that sweeps quickly, with the flutter of a bird's syrinx.
AudioBuffer chirp(double freq, double slide, double seconds, double flutter = 0.3) {
  return K::tone({.wave = Wave::Sine,
                  .freq = freq,
                  .slide = slide,
                  .vibratoDepth = flutter,
                  .vibratoRate = 38,
                  .env = {0.006, 0, seconds, 0.7, 0.02},
                  .gate = seconds});
}

// Real birds where the General MIDI soundfont is installed: its birdsong, held for a moment
// at three pitches (three birds); the synthesised whistles below otherwise.
AudioBuffer realBird(int midi, double holdSeconds, AudioBuffer (*synthesised)()) {
  const auto font = GmRenderer::soundFont();
  if (!font) return synthesised();
  constexpr int kBirdTweet = 123;
  return GmRenderer::renderOne(kBirdTweet, midi, 112, holdSeconds, holdSeconds + 0.6, *font)
      .toMono();
}

// A small songbird: a run of rising chirps that speeds up.
AudioBuffer synthPajaros1() {
  AudioBuffer out(1, 0);
  double at = 0;
  for (int k = 0; k < 6; ++k) {
    K::place(out, chirp(2800 + 90 * k, 5.0, 0.05), at, 0.7 + 0.05 * k);
    at += 0.13 - 0.012 * k;
  }
  K::place(out, chirp(4200, -6.0, 0.12, 0.1), at + 0.05);
  return out;
}

// A trilling bird: a fast warble, then two falling notes.
AudioBuffer synthPajaros2() {
  AudioBuffer out = K::tone({.wave = Wave::Sine,
                             .freq = 3100,
                             .vibratoDepth = 2.5,
                             .vibratoRate = 26,
                             .env = {0.03, 0, 0.4, 0.8, 0.06},
                             .gate = 0.45});
  K::place(out, chirp(3600, -3.0, 0.1), 0.6);
  K::place(out, chirp(3300, -3.0, 0.12), 0.8);
  return out;
}

// A whistling bird: "fee-bee", twice, the second softer.
AudioBuffer synthPajaros3() {
  AudioBuffer out(1, 0);
  for (int k = 0; k < 2; ++k) {
    const double at = 0.55 * k, level = k ? 0.6 : 1.0;
    K::place(out, chirp(3300, 0.4, 0.16, 0.1), at, level);
    K::place(out, chirp(2650, -0.6, 0.2, 0.1), at + 0.2, level);
  }
  return out;
}

AudioBuffer pajaros1() {
  return realBird(76, 0.7, synthPajaros1);
}
AudioBuffer pajaros2() {
  return realBird(84, 0.9, synthPajaros2);
}
AudioBuffer pajaros3() {
  return realBird(69, 0.8, synthPajaros3);
}

// A mole hit: a hollow wooden bonk and a little falling boing.
AudioBuffer tortuga() {
  AudioBuffer out = K::note(I::WoodBlock, 600, 0.05);
  K::place(out,
           K::tone({.wave = Wave::Sine,
                    .freq = 330,
                    .slide = -2,
                    .vibratoDepth = 1.0,
                    .vibratoRate = 16,
                    .env = {0.004, 0, 0.2, 0.5, 0.15},
                    .gate = 0.2,
                    .gain = 0.7}),
           0.02);
  return out;
}

// Pimka tapped: a springy "boi-oing" that wobbles upward and settles.
AudioBuffer conejo() {
  return K::tone({.wave = Wave::Sine,
                  .freq = 240,
                  .slide = 1.6,
                  .maxFreq = 700,
                  .vibratoDepth = 2.0,
                  .vibratoRate = 13,
                  .env = {0.006, 0, 0.35, 0.6, 0.22},
                  .gate = 0.38});
}

constexpr std::array<EffectRecipe, 5> kNature{{
    {"mp3/pajaros1.mp3", pajaros1},
    {"mp3/pajaros2.mp3", pajaros2},
    {"mp3/pajaros3.mp3", pajaros3},
    {"whack/tortuga.mp3", tortuga},
    {"whack/conejo.mp3", conejo},
}};

void makeNatureSounds(GroupContext& ctx) {
  SoundFile::writeEffects(ctx, kNature);
}

ASSET_GROUP("sound-nature", makeNatureSounds, PIMKA_SOUND_INPUTS);

}  // namespace
}  // namespace assetgen::sound
