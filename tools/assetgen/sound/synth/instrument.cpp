// The voices of the instruments (see instrument.hpp). Struck voices (marimba, bell, music
// box) are sums of decaying sine partials at their characteristic ratios, computed with
// rotating phasors; the others are oscillators through filters under an envelope.
#include "sound/synth/instrument.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "sound/synth/biquad.hpp"
#include "sound/synth/envelope.hpp"
#include "sound/synth/noise.hpp"
#include "sound/synth/oscillator.hpp"

namespace assetgen::sound {
namespace {

constexpr double kRate = AudioBuffer::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Partial {
  double ratio, amp, decay;  // frequency ratio, level, seconds to fall by 60 dB
};

// A bank of decaying sines: each partial is a phasor turned by a fixed angle every sample
// and shrunk by a fixed factor, which costs four multiplications instead of a sine call.
void playStruck(AudioBuffer& out, std::size_t start, double freq, double velocity, double attack,
                const Partial* partials, std::size_t count, double decayScale) {
  // The longest scaled decay sets the note's length. Each partial's own loop below truncates the
  // same product, so it cannot run past the frames reserved here.
  double longest = 0;
  for (std::size_t k = 0; k < count; ++k)
    longest = std::max(longest, partials[k].decay * decayScale);
  const std::size_t n = static_cast<std::size_t>(longest * kRate);
  out.reserveFrames(start + n);
  // Taken only after reserveFrames, because growing the vector can move its storage. Frames are
  // used directly as sample indices here and in the other voices, which holds only for a mono
  // buffer.
  float* dst = out.samples().data() + start;
  // At least one frame, so that the ramp's division stays defined even for a zero attack. An
  // attack of 0.0015 s gives 66 frames.
  const std::size_t attackFrames =
      std::max<std::size_t>(1, static_cast<std::size_t>(attack * kRate));
  for (std::size_t k = 0; k < count; ++k) {
    const double f = freq * partials[k].ratio;
    // Partials above 19845 Hz are dropped, since near and past half the sample rate they would
    // alias. The 9.24 partial of the marimba, for example, falls away for notes above about 2148
    // Hz.
    if (f > kRate * 0.45) continue;
    const double w = kTwoPi * f / kRate;
    const double cr = std::cos(w), ci = std::sin(w);
    // The per-sample factor that brings the level to 0.001, which is -60 dB, after exactly the
    // partial's scaled decay. The loop ends at that point, so a partial stops at a thousandth of
    // its starting level.
    const double shrink = std::exp(std::log(0.001) / (partials[k].decay * decayScale * kRate));
    double re = 0.0, im = 1.0;  // starts at sine phase 0
    double level = partials[k].amp * velocity;
    const std::size_t len = static_cast<std::size_t>(partials[k].decay * decayScale * kRate);
    for (std::size_t i = 0; i < len; ++i) {
      const double a =
          i < attackFrames ? static_cast<double>(i) / static_cast<double>(attackFrames) : 1.0;
      dst[i] += static_cast<float>(re * level * a);
      // One rotation step: after i samples re is sin(i * w) and im is cos(i * w). The new re waits
      // in nre because the line for im still needs the old one. The decay is kept in level, so the
      // phasor itself stays at unit length apart from rounding.
      const double nre = re * cr + im * ci;
      im = im * cr - re * ci;
      re = nre;
      level *= shrink;
    }
  }
  // The last few milliseconds fade to zero so the cut at the end is inaudible.
  const std::size_t fade = std::min<std::size_t>(n, static_cast<std::size_t>(0.005 * kRate));
  for (std::size_t i = 0; i < fade; ++i)
    dst[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

// A square and a triangle at the same pitch, through one fixed low-pass. The note lasts the gate
// plus the 0.12 s release, where the envelope reaches zero, so it needs no extra fade at the end.
void playLead(AudioBuffer& out, std::size_t start, double gate, double freq, double velocity) {
  const Envelope env{0.012, 0.0, 0.3, 0.62, 0.12};
  const std::size_t n = static_cast<std::size_t>(env.end(gate) * kRate);
  out.reserveFrames(start + n);
  Oscillator square(Wave::Square), tri(Wave::Triangle);
  // The cutoff follows the note at five times its pitch, which keeps the tone alike across the
  // range, until the 4200 Hz ceiling takes over at 840 Hz and higher notes turn rounder.
  Biquad lp(Biquad::Type::LowPass, std::min(freq * 5.0, 4200.0), 0.6);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A touch of vibrato that arrives after the note has settled, as a singer's would.
    const double vib = std::clamp((t - 0.18) / 0.25, 0.0, 1.0) * 0.12 * std::sin(kTwoPi * 5.5 * t);
    // vib is in semitones, hence the division by 12 to get octaves. At its full depth of 0.12
    // semitones the pitch moves by about 0.7 % either way.
    const double f = freq * std::exp2(vib / 12.0);
    const float s = 0.45f * square.next(f, 0.5) + 0.6f * tri.next(f);
    out.samples()[start + i] +=
        static_cast<float>(lp.process(s) * env.at(t, gate) * velocity * 0.5);
  }
}

// Saw and triangle through a closing low-pass. The cutoff starts at 12 times the note's pitch, is
// down to about 5.7 times after 70 ms and settles towards twice the pitch. Pizzicato uses this
// voice too, so a change here alters both.
void playBass(AudioBuffer& out, std::size_t start, double gate, double freq, double velocity) {
  const Envelope env{0.003, 0.0, 0.45, 0.35, 0.07};
  const std::size_t n = static_cast<std::size_t>(env.end(gate) * kRate);
  out.reserveFrames(start + n);
  Oscillator saw(Wave::Saw), tri(Wave::Triangle);
  // Needs no settings here: frame 0 satisfies the test in the loop, so the filter is set before
  // its first sample and then again every 16 frames, about every 0.36 ms.
  Biquad lp;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pluck: the filter opens at the attack and closes fast, leaving a round tone.
    if (i % 16 == 0) lp.set(Biquad::Type::LowPass, freq * (2.0 + 10.0 * std::exp(-t / 0.07)), 0.9);
    const float s = 0.5f * saw.next(freq) + 0.7f * tri.next(freq);
    out.samples()[start + i] +=
        static_cast<float>(lp.process(s) * env.at(t, gate) * velocity * 0.6);
  }
}

void playPad(AudioBuffer& out, std::size_t start, double gate, double freq, double velocity) {
  const Envelope env{0.15, 0.0, 0.6, 0.8, 0.35};
  const std::size_t n = static_cast<std::size_t>(env.end(gate) * kRate);
  out.reserveFrames(start + n);
  Oscillator a(Wave::Saw), b(Wave::Saw), c(Wave::Triangle);
  // Different starting phases keep the jumps of the two saws from coinciding at the attack, where
  // they would add up to one harder edge.
  a.setPhase(0.13);
  b.setPhase(0.61);
  Biquad lp(Biquad::Type::LowPass, std::min(freq * 4.0, 1800.0), 0.5);
  // The saws sit 7 cents above and below the note while the triangle holds its true pitch. At 440
  // Hz the saws' fundamentals beat about 3.6 times a second, which gives the pad its slow
  // movement.
  const double up = std::exp2(7.0 / 1200.0), down = 1.0 / up;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float s = 0.35f * a.next(freq * up) + 0.35f * b.next(freq * down) + 0.5f * c.next(freq);
    out.samples()[start + i] +=
        static_cast<float>(lp.process(s) * env.at(t, gate) * velocity * 0.35);
  }
}

void playBrass(AudioBuffer& out, std::size_t start, double gate, double freq, double velocity) {
  const Envelope env{0.025, 0.0, 0.25, 0.8, 0.1};
  const std::size_t n = static_cast<std::size_t>(env.end(gate) * kRate);
  out.reserveFrames(start + n);
  Oscillator saw(Wave::Saw), sq(Wave::Square);
  Biquad lp;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Brass speaks from slightly under the note and brightens as the breath arrives.
    const double scoop = -0.3 * std::exp(-t / 0.02);
    const double vib = std::clamp((t - 0.2) / 0.2, 0.0, 1.0) * 0.1 * std::sin(kTwoPi * 5.0 * t);
    const double f = freq * std::exp2((scoop + vib) / 12.0);
    // The cutoff opens from 3 times the pitch to about 6.4 times at 50 ms, then sinks back towards
    // 3 times with a 0.3 s time constant. The 6000 Hz limit keeps high notes from turning shrill.
    if (i % 16 == 0)
      lp.set(Biquad::Type::LowPass,
             std::min(freq * (3.0 + 4.0 * std::min(1.0, t / 0.05) * std::exp(-t / 0.3)), 6000.0),
             0.8);
    const float s = 0.6f * saw.next(f) + 0.3f * sq.next(f, 0.3);
    out.samples()[start + i] +=
        static_cast<float>(lp.process(s) * env.at(t, gate) * velocity * 0.45);
  }
}

// Noise through a filter under a decaying envelope: the skeleton of every drum.
void playNoiseHit(AudioBuffer& out, std::size_t start, double seconds, double level, Biquad filter,
                  double decay, double attack, std::uint64_t seed) {
  // The length is given apart from the decay and should span several decay times, or the closing
  // fade cuts into sound that is still loud. The filter arrives by value, so its running state
  // belongs to this hit alone.
  const std::size_t n = static_cast<std::size_t>(seconds * kRate);
  out.reserveFrames(start + n);
  Noise noise(seed);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // Stays at 1 until the last 4 ms, about 176 frames, then falls linearly, because the
    // exponential decay alone never reaches zero.
    const double fade = std::min(1.0, static_cast<double>(n - i) / (0.004 * kRate));
    out.samples()[start + i] += static_cast<float>(filter.process(noise.bipolar()) * level * a *
                                                   std::exp(-t / decay) * fade);
  }
}

// A sine that drops from 158 Hz towards 48 Hz, passing about 88 Hz after 35 ms.
void playKick(AudioBuffer& out, std::size_t start, double velocity) {
  const std::size_t n = static_cast<std::size_t>(0.35 * kRate);
  out.reserveFrames(start + n);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 48.0 + 110.0 * std::exp(-t / 0.035);
    // The phase is summed step by step because the frequency changes: computing it as f times t
    // would bend the pitch further than the sweep intends.
    phase += f / kRate;
    // At 0.35 s the decay still leaves about 7 % of the level, so the last 10 ms are faded to
    // avoid a click.
    const double fade = std::min(1.0, static_cast<double>(n - i) / (0.01 * kRate));
    const double a = std::min(1.0, t / 0.002);
    out.samples()[start + i] += static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t / 0.13) *
                                                   a * fade * velocity * 0.8);
  }
}

// The ring is not scaled by pitch as for the other struck voices: the scale is fixed at 1, so high
// and low blocks both last 0.09 s.
void playWoodBlock(AudioBuffer& out, std::size_t start, double freq, double velocity) {
  static constexpr std::array<Partial, 3> kBlock{
      {{1.0, 1.0, 0.09}, {2.72, 0.35, 0.04}, {4.9, 0.12, 0.02}}};
  playStruck(out, start, freq, velocity * 0.8, 0.0008, kBlock.data(), kBlock.size(), 1.0);
}

}  // namespace

// Fractional note numbers work as well, so 69.5 is a quarter tone above A. Twelve steps double the
// frequency: 81 gives 880 Hz.
double Instrument::midiToFreq(double midi) {
  return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

bool Instrument::pitched() const {
  switch (kind_) {
    case InstrumentKind::Kick:
    case InstrumentKind::Snare:
    case InstrumentKind::Clap:
    case InstrumentKind::HiHat:
    case InstrumentKind::OpenHat:
    case InstrumentKind::Shaker:
      return false;
    // A new kind counts as pitched unless it is listed above. The wood block lands here because
    // its partials follow the note's frequency.
    default:
      return true;
  }
}

double Instrument::tail() const {
  switch (kind_) {
    case InstrumentKind::Marimba:
      return 1.0;
    case InstrumentKind::Bell:
      return 2.5;
    case InstrumentKind::MusicBox:
      return 1.6;
    case InstrumentKind::Celesta:
      return 1.4;
    // Covers the 0.35 s release in playPad; a longer release there needs a larger value here.
    case InstrumentKind::Pad:
      return 0.4;
    // Covers the releases of the lead, bass and brass (0.12 s at most) and the drums, the longest
    // of which is the open hat at 0.4 s.
    default:
      return 0.5;
  }
}

void Instrument::play(AudioBuffer& out, double startSeconds, double gate, double freq,
                      double velocity, std::uint64_t seed) const {
  const std::size_t start = AudioBuffer::framesFor(startSeconds);
  // The voices multiply by v directly, so the clamp bounds their level. The struck voices and
  // drums do not use gate: their length comes from their own decays.
  const double v = std::clamp(velocity, 0.0, 1.0);
  // Higher struck notes ring for a shorter time, as real bars and bells do.
  const double ringScale = freq > 0 ? std::clamp(std::pow(262.0 / freq, 0.35), 0.45, 1.6) : 1.0;
  // There is no default case: a kind added to the enum without a case here draws nothing.
  switch (kind_) {
    case InstrumentKind::SoftLead:
      playLead(out, start, gate, freq, v);
      break;
    case InstrumentKind::PluckBass:
      playBass(out, start, gate, freq, v);
      break;
    case InstrumentKind::Pad:
      playPad(out, start, gate, freq, v);
      break;
    case InstrumentKind::Brass:
      playBrass(out, start, gate, freq, v);
      break;
    case InstrumentKind::Marimba: {
      static constexpr std::array<Partial, 3> k{
          {{1.0, 1.0, 0.9}, {3.93, 0.22, 0.22}, {9.24, 0.05, 0.08}}};
      playStruck(out, start, freq, v * 0.55, 0.0015, k.data(), k.size(), ringScale);
      break;
    }
    // The amplitudes sum to 1.87, so the factor 0.4 keeps a full-velocity bell below 0.75. At 880
    // Hz the ring scale is about 0.65, which shortens the 2.2 s fundamental to about 1.44 s.
    case InstrumentKind::Bell: {
      static constexpr std::array<Partial, 5> k{{{1.0, 1.0, 2.2},
                                                 {2.003, 0.45, 1.3},
                                                 {3.01, 0.22, 0.8},
                                                 {4.18, 0.12, 0.5},
                                                 {5.43, 0.08, 0.3}}};
      playStruck(out, start, freq, v * 0.4, 0.002, k.data(), k.size(), ringScale);
      break;
    }
    case InstrumentKind::MusicBox: {
      static constexpr std::array<Partial, 3> k{
          {{1.0, 1.0, 1.3}, {2.76, 0.3, 0.4}, {5.4, 0.1, 0.15}}};
      playStruck(out, start, freq, v * 0.45, 0.001, k.data(), k.size(), ringScale);
      break;
    }
    case InstrumentKind::Celesta: {
      static constexpr std::array<Partial, 3> k{
          {{1.0, 1.0, 1.0}, {2.0, 0.25, 0.4}, {4.0, 0.06, 0.2}}};
      playStruck(out, start, freq, v * 0.45, 0.001, k.data(), k.size(), ringScale);
      break;
    }
    case InstrumentKind::Pizzicato:
      // A string plucked and let go at once: the bass voice, cut short.
      playBass(out, start, std::min(gate, 0.1), freq, v);
      break;
    case InstrumentKind::WoodBlock:
      playWoodBlock(out, start, freq, v);
      break;
    case InstrumentKind::Kick:
      playKick(out, start, v);
      break;
    // Band-passed noise for the rattle over a short body of two sines at 190 and 304 Hz. The
    // body's pitch is fixed, so freq has no effect.
    case InstrumentKind::Snare: {
      playNoiseHit(out, start, 0.22, v * 0.5, Biquad(Biquad::Type::BandPass, 2200, 0.7), 0.06,
                   0.001, seed);
      static constexpr std::array<Partial, 2> body{{{1.0, 1.0, 0.12}, {1.6, 0.5, 0.08}}};
      playStruck(out, start, 190.0, v * 0.25, 0.001, body.data(), body.size(), 1.0);
      break;
    }
    // The bursts start 0, 9 and 18 ms in and last 12 ms, so neighbours overlap slightly. Each
    // takes its own seed; with a shared one they would be exact copies and sound like an echo of
    // one hand.
    case InstrumentKind::Clap:
      // Several hands a few milliseconds apart, then the room.
      for (int k = 0; k < 3; ++k)
        playNoiseHit(out, start + static_cast<std::size_t>(k * 0.009 * kRate), 0.012, v * 0.55,
                     Biquad(Biquad::Type::BandPass, 1200, 1.1), 0.006, 0.0005, seed + k);
      playNoiseHit(out, start + static_cast<std::size_t>(0.027 * kRate), 0.2, v * 0.5,
                   Biquad(Biquad::Type::BandPass, 1200, 1.1), 0.045, 0.0005, seed + 7);
      break;
    case InstrumentKind::HiHat:
      playNoiseHit(out, start, 0.1, v * 0.3, Biquad(Biquad::Type::HighPass, 7500, 0.7), 0.022,
                   0.0005, seed);
      break;
    // The closed hat with a slightly lower cutoff and a decay five times as long, 110 ms against
    // 22 ms.
    case InstrumentKind::OpenHat:
      playNoiseHit(out, start, 0.4, v * 0.22, Biquad(Biquad::Type::HighPass, 7000, 0.7), 0.11,
                   0.0005, seed);
      break;
    // The 12 ms attack, against 0.5 ms for the hats, turns the hit into a soft swish.
    case InstrumentKind::Shaker:
      playNoiseHit(out, start, 0.14, v * 0.35, Biquad(Biquad::Type::BandPass, 5500, 1.4), 0.035,
                   0.012, seed);
      break;
  }
}

}  // namespace assetgen::sound
