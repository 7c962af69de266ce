// The "not quite" sounds: gentle uh-ohs that tell a child to try again without scolding.
// All are soft tones (no noise, no buzz), falling by small steps, none longer than a breath.
#include <array>

#include "core/group.hpp"
#include "sound/common/effect_kit.hpp"
#include "sound/common/sound_file.hpp"

namespace assetgen::sound {
namespace {

using K = EffectKit;
using I = InstrumentKind;

// Two sung-like notes, the second lower and a little longer, like a voice saying "uh-oh".
AudioBuffer uhOh(Wave wave, double first, double second, double lowPass, double wobble) {
  AudioBuffer out = K::tone({.wave = wave,
                             .freq = first,
                             .vibratoDepth = 0.1,
                             .vibratoRate = 5,
                             .env = {0.02, 0, 0.1, 0.8, 0.06},
                             .gate = 0.13,
                             .lowPass = lowPass});
  K::place(out,
           K::tone({.wave = wave,
                    .freq = second,
                    .slide = -0.15,
                    .vibratoDepth = wobble,
                    .vibratoRate = 6,
                    .env = {0.02, 0, 0.2, 0.75, 0.15},
                    .gate = 0.25,
                    .lowPass = lowPass}),
           0.17);
  return out;
}

// The wrong side in the timed game.
AudioBuffer wrong() {
  return uhOh(Wave::Triangle, 392, 330, 1800, 0.25);
}
// A wrong figure tapped: two soft, round knocks stepping down, like a mallet wrapped in felt.
AudioBuffer wrong2() {
  AudioBuffer out(1, 0);
  const double notes[2] = {330, 262};
  for (int k = 0; k < 2; ++k)
    K::place(out,
             K::tone({.wave = Wave::Triangle,
                      .freq = notes[k],
                      .env = {0.012, 0, 0.35, 0.0, 0.05},
                      .gate = 0.3,
                      .lowPass = 1200}),
             0.2 * k);
  K::place(out, K::phrase(I::Marimba, "E5:1 C5:2", 300), 0.01, 0.12);
  return out;
}
// A tap beside the spot, a line that cannot be drawn: a soft falling "bwoo".
AudioBuffer wrong3() {
  return K::tone({.wave = Wave::Sine,
                  .freq = 520,
                  .slide = -1.4,
                  .vibratoDepth = 0.4,
                  .vibratoRate = 7,
                  .env = {0.015, 0, 0.2, 0.7, 0.15},
                  .gate = 0.25});
}
// Not enough hearts in the shop: a short, kind "nuh-uh".
AudioBuffer wrong4() {
  AudioBuffer out = K::tone({.wave = Wave::Triangle,
                             .freq = 294,
                             .env = {0.01, 0, 0.06, 0.7, 0.05},
                             .gate = 0.1,
                             .lowPass = 1500});
  K::place(out,
           K::tone({.wave = Wave::Triangle,
                    .freq = 262,
                    .slide = -0.2,
                    .env = {0.01, 0, 0.1, 0.7, 0.12},
                    .gate = 0.16,
                    .lowPass = 1500}),
           0.15);
  return out;
}
// A piece dropped away from its place: a slide whistle easing down.
AudioBuffer wrong5() {
  return K::tone({.wave = Wave::Sine,
                  .freq = 700,
                  .slide = -1.6,
                  .vibratoDepth = 0.25,
                  .vibratoRate = 6,
                  .env = {0.02, 0, 0.2, 0.8, 0.12},
                  .gate = 0.32});
}
// A miss in the differences game: "uh-oh" on the soft lead.
AudioBuffer wrong6() {
  AudioBuffer out = K::phrase(I::SoftLead, "A4:1 F4:2", 320, 0.9);
  return out;
}
AudioBuffer wrong7() {
  return K::tone({.wave = Wave::Triangle,
                  .freq = 392,
                  .slide = -1.0,
                  .vibratoDepth = 0.8,
                  .vibratoRate = 9,
                  .env = {0.015, 0, 0.2, 0.7, 0.15},
                  .gate = 0.28,
                  .lowPass = 2000});
}

constexpr std::array<EffectRecipe, 7> kWrong{{
    {"mp3/wrong.mp3", wrong},
    {"mp3/wrong2.mp3", wrong2},
    {"mp3/wrong3.mp3", wrong3},
    {"mp3/wrong4.mp3", wrong4},
    {"mp3/wrong5.mp3", wrong5},
    {"mp3/wrong6.mp3", wrong6},
    {"mp3/wrong7.mp3", wrong7},
}};

void makeWrongSounds(GroupContext& ctx) {
  SoundFile::writeEffects(ctx, kWrong);
}

ASSET_GROUP("sound-wrong", makeWrongSounds, PIMKA_SOUND_INPUTS);

}  // namespace
}  // namespace assetgen::sound
