// The "not quite" sounds: gentle uh-ohs that tell a child to try again without scolding.
// All are soft tones (no noise, no buzz), falling by small steps, none longer than a breath:
// low plucked strings, a felt-soft marimba and the flute where an instrument fits, the slide
// whistles synthesised (nothing sampled slides). They are finished a little below the
// success sounds.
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

// The wrong side in the timed game: "uh-oh" plucked on low strings, over a soft hum.
AudioBuffer wrong() {
  AudioBuffer out = K::phrase(I::Pizzicato, "G3:1 E3:2", 300);
  K::place(out, uhOh(Wave::Triangle, 392, 330, 1200, 0.25), 0, 0.25);
  return out;
}
// A wrong figure tapped: two soft, round knocks stepping down, a mallet wrapped in felt.
AudioBuffer wrong2() {
  return K::phrase(I::Marimba, "E4:1 C4:2", 300, 0.8);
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
// Not enough hearts in the shop: a short, kind "nuh-uh" on plucked strings.
AudioBuffer wrong4() {
  return K::phrase(I::Pizzicato, "D4:1 C4:1.5", 400);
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
    {"mp3/wrong.mp3", wrong, false, true},
    {"mp3/wrong2.mp3", wrong2, false, true},
    {"mp3/wrong3.mp3", wrong3, false, true},
    {"mp3/wrong4.mp3", wrong4, false, true},
    {"mp3/wrong5.mp3", wrong5, false, true},
    {"mp3/wrong6.mp3", wrong6, false, true},
    {"mp3/wrong7.mp3", wrong7, false, true},
}};

void makeWrongSounds(GroupContext& ctx) {
  SoundFile::writeEffects(ctx, kWrong);
}

ASSET_GROUP("sound-wrong", makeWrongSounds, PIMKA_SOUND_INPUTS);

}  // namespace
}  // namespace assetgen::sound
