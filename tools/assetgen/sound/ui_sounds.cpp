// The interface sounds: button presses, clicks of grabbing and dropping, switches, the
// friendly pop-up blips and the two whooshes of the card buttons. Each is short and soft,
// and no two that play side by side in one screen sound alike.
#include <array>

#include "core/group.hpp"
#include "sound/common/effect_kit.hpp"
#include "sound/common/sound_file.hpp"

namespace assetgen::sound {
namespace {

using K = EffectKit;
using I = InstrumentKind;

// A tiny noise tick that gives a press its edge.
AudioBuffer tick(double centre, double level, std::uint64_t seed) {
  return K::tone({.wave = Wave::Noise,
                  .freq = 20000,
                  .env = {0.0005, 0, 0.004, 0, 0.006},
                  .gate = 0.003,
                  .bandPass = centre,
                  .bandPassQ = 1.5,
                  .gain = level,
                  .seed = seed});
}

// The options overlay's buttons: a round "bop" falling a little.
AudioBuffer boton() {
  AudioBuffer out = K::tone({.wave = Wave::Sine,
                             .freq = 620,
                             .slide = -2.0,
                             .env = {0.002, 0, 0.05, 0.4, 0.09},
                             .gate = 0.035});
  K::place(out, tick(3000, 0.25, 11), 0);
  return out;
}

// Back, home and room buttons: a wooden "tok-tik".
AudioBuffer boton1() {
  AudioBuffer out = K::note(I::WoodBlock, 700, 0.05);
  K::place(out, K::note(I::WoodBlock, 1050, 0.05), 0.055, 0.8);
  return out;
}

// A purchase: the bright two-step "bling" of a coin.
AudioBuffer boton2() {
  AudioBuffer out = K::tone({.wave = Wave::Square,
                             .freq = 988,
                             .duty = 0.5,
                             .arpAt = 0.07,
                             .arpRatio = 4.0 / 3.0,
                             .env = {0.002, 0, 0.2, 0.5, 0.25},
                             .gate = 0.12,
                             .lowPass = 5000});
  K::place(out, K::note(I::MusicBox, 2637, 0.1, 0.5), 0.07);
  return out;
}

// The home buttons and the menu's settings button: a bubbly upward "bwip".
AudioBuffer button() {
  AudioBuffer out = K::tone({.wave = Wave::Sine,
                             .freq = 380,
                             .slide = 4.5,
                             .env = {0.002, 0, 0.04, 0.5, 0.06},
                             .gate = 0.045});
  K::place(out,
           K::tone({.wave = Wave::Sine,
                    .freq = 140,
                    .slide = -2,
                    .env = {0.001, 0, 0.03, 0, 0.03},
                    .gate = 0.01}),
           0, 0.5);
  return out;
}

// The switches: a crisp small click.
AudioBuffer click1() {
  AudioBuffer out = tick(3500, 1.0, 12);
  K::place(
      out,
      K::tone(
          {.wave = Wave::Sine, .freq = 2100, .env = {0.0005, 0, 0.015, 0, 0.02}, .gate = 0.008}),
      0, 0.6);
  return out;
}

// An object picked up in the room: a tick that rises.
AudioBuffer click3() {
  return K::tone({.wave = Wave::Triangle,
                  .freq = 900,
                  .slide = 5,
                  .env = {0.001, 0, 0.02, 0.3, 0.02},
                  .gate = 0.02});
}

// A game launched from the menu: a quick zip up ending in a pop.
AudioBuffer click4() {
  AudioBuffer out = K::tone({.wave = Wave::Square,
                             .freq = 300,
                             .slide = 6,
                             .duty = 0.4,
                             .env = {0.005, 0, 0.1, 0.8, 0.03},
                             .gate = 0.1,
                             .lowPass = 2500,
                             .gain = 0.5});
  K::place(out,
           K::tone({.wave = Wave::Sine,
                    .freq = 700,
                    .slide = 5,
                    .env = {0.001, 0, 0.04, 0.3, 0.07},
                    .gate = 0.03}),
           0.1);
  return out;
}

// A drop that does not finish anything: a light wooden tick.
AudioBuffer click6() {
  AudioBuffer out = K::note(I::WoodBlock, 1400, 0.03);
  K::place(out, tick(5000, 0.2, 13), 0);
  return out;
}

// A piece grabbed: a short mallet "tuk".
AudioBuffer click7() {
  AudioBuffer out = K::note(I::Marimba, 784, 0.05);
  K::place(out, tick(2500, 0.3, 14), 0);
  return out;
}

// An object let go in the room: a lower "tock".
AudioBuffer click8() {
  AudioBuffer out = K::note(I::WoodBlock, 520, 0.05);
  K::place(out,
           K::tone({.wave = Wave::Sine,
                    .freq = 180,
                    .slide = -2,
                    .env = {0.001, 0, 0.04, 0, 0.04},
                    .gate = 0.01}),
           0, 0.5);
  return out;
}

// A piece grabbed, or the finger set on a dot: a high pop-click.
AudioBuffer click10() {
  AudioBuffer out = K::tone({.wave = Wave::Sine,
                             .freq = 1800,
                             .slide = -6,
                             .env = {0.0008, 0, 0.03, 0, 0.02},
                             .gate = 0.01});
  K::place(out, tick(4000, 0.3, 15), 0);
  return out;
}

// A grab in the shape games and the harvest basket: "click-clack".
AudioBuffer switchSound() {
  AudioBuffer out = click1();
  K::place(out, K::note(I::WoodBlock, 1100, 0.02, 0.6), 0);
  K::place(out, K::note(I::WoodBlock, 820, 0.02, 0.6), 0.045);
  return out;
}

// Each advance of a streak of 11 to 24: a small rising blip.
AudioBuffer popup2() {
  return K::tone({.wave = Wave::Square,
                  .freq = 523,
                  .duty = 0.25,
                  .arpAt = 0.045,
                  .arpRatio = 1.5,
                  .env = {0.002, 0, 0.06, 0.5, 0.07},
                  .gate = 0.08,
                  .lowPass = 4000,
                  .gain = 0.6});
}

// A level starting, a bonus popping: a bubble rising with a glint on top.
AudioBuffer popup4() {
  AudioBuffer out = K::tone({.wave = Wave::Sine,
                             .freq = 300,
                             .slide = 4,
                             .env = {0.003, 0, 0.06, 0.5, 0.08},
                             .gate = 0.07});
  K::place(out, K::note(I::Bell, 1568, 0.1, 0.6), 0.07);
  return out;
}

// Each advance of a long streak: a brighter three-step arpeggio.
AudioBuffer popup5() {
  AudioBuffer out(1, 0);
  const std::array<double, 3> notes{1047, 1319, 1568};
  for (std::size_t k = 0; k < notes.size(); ++k)
    K::place(out,
             K::tone({.wave = Wave::Square,
                      .freq = notes[k],
                      .duty = 0.3,
                      .env = {0.002, 0, 0.04, 0.4, 0.05},
                      .gate = 0.04,
                      .lowPass = 5000,
                      .gain = 0.5}),
             0.045 * static_cast<double>(k));
  K::place(out, K::note(I::MusicBox, 2093, 0.1, 0.5), 0.135);
  return out;
}

// An overlay opening: a friendly "bloop" up, answered by two little bells.
AudioBuffer popupMessage() {
  AudioBuffer out = K::tone({.wave = Wave::Sine,
                             .freq = 350,
                             .slide = 3.5,
                             .env = {0.004, 0, 0.08, 0.6, 0.08},
                             .gate = 0.09});
  K::place(out, K::note(I::MusicBox, 1319, 0.1, 0.7), 0.1);
  K::place(out, K::note(I::MusicBox, 1976, 0.1, 0.55), 0.17);
  return out;
}

// The card buttons: soft whooshes of air, falling to the left and rising to the right.
AudioBuffer whoosh(double from, double octavesPerSecond, std::uint64_t seed) {
  AudioBuffer out = K::tone({.wave = Wave::Noise,
                             .freq = 20000,
                             .env = {0.11, 0, 0.1, 0.9, 0.18},
                             .gate = 0.13,
                             .lowPass = 6000,
                             .bandPass = from,
                             .bandPassSweep = octavesPerSecond,
                             .bandPassQ = 2.5,
                             .seed = seed});
  // A faint tone inside the air gives the swish a direction the ear can follow.
  K::place(out,
           K::tone({.wave = Wave::Sine,
                    .freq = from / 4,
                    .slide = octavesPerSecond,
                    .env = {0.1, 0, 0.1, 0.8, 0.15},
                    .gate = 0.12,
                    .gain = 0.05}),
           0);
  return out;
}
AudioBuffer swipe1() {
  return whoosh(2600, -5.0, 21);
}
AudioBuffer swipe2() {
  return whoosh(700, 5.0, 22);
}

constexpr std::array<EffectRecipe, 18> kUi{{
    {"mp3/boton.mp3", boton},
    {"mp3/boton1.mp3", boton1},
    {"mp3/boton2.mp3", boton2},
    {"mp3/button.mp3", button},
    {"mp3/click1.mp3", click1},
    {"mp3/click3.mp3", click3},
    {"mp3/click4.mp3", click4},
    {"mp3/click6.mp3", click6},
    {"mp3/click7.mp3", click7},
    {"mp3/click8.mp3", click8},
    {"mp3/click10.mp3", click10},
    {"mp3/switch.mp3", switchSound},
    {"mp3/popup2.mp3", popup2},
    {"mp3/popup4.mp3", popup4},
    {"mp3/popup5.mp3", popup5},
    {"mp3/ui_menu_popup_message_06.mp3", popupMessage},
    {"mp3/swipe1.mp3", swipe1},
    {"mp3/swipe2.mp3", swipe2},
}};

void makeUiSounds(GroupContext& ctx) {
  SoundFile::writeEffects(ctx, kUi);
}

ASSET_GROUP("sound-ui", makeUiSounds, PIMKA_SOUND_INPUTS);

}  // namespace
}  // namespace assetgen::sound
