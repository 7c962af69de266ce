// The sound synthesiser of the asset generator: the score texts the tunes are written in,
// the accompaniment drawn from chords, the seamless loop render, the limiter, the oscillators
// and instruments, and MP3 encoding that is byte-stable and gapless through the game's mixer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "sound/synth/arranger.hpp"
#include "sound/synth/audio_buffer.hpp"
#include "sound/synth/dynamics.hpp"
#include "sound/synth/effect_synth.hpp"
#include "sound/synth/envelope.hpp"
#include "sound/synth/instrument.hpp"
#include "sound/synth/mp3_encoder.hpp"
#include "sound/synth/oscillator.hpp"
#include "sound/synth/score.hpp"
#include "sound/synth/sequencer.hpp"
#include "sound_decode.hpp"

namespace pimka::test {
namespace {

using namespace assetgen::sound;

// ---- score texts ----------------------------------------------------------------------

TEST(SoundScore, NoteNamesMapToMidiNumbers) {
  const struct {
    const char* name;
    int midi;
  } cases[] = {{"C4", 60}, {"A4", 69},  {"F#5", 78}, {"Bb3", 58},
               {"C0", 12}, {"B9", 131}, {"Cb4", 59}};
  for (const auto& c : cases) EXPECT_EQ(Score::midi(c.name), c.midi) << c.name;
}

TEST(SoundScore, MelodyLengthsCarryOverAndTiesChordsAccentsAndRestsApply) {
  const auto notes = Score::melody("C4:0.5 D4 ~:1 r:2 | [E4 G4]:2 r:1 >A4:1", 4);
  ASSERT_EQ(notes.size(), 5u);
  // C4 at 0 (0.5), D4 at 0.5 held by the tie for 1.5, the chord on beat 4 for 2 beats.
  EXPECT_DOUBLE_EQ(notes[0].beat, 0.0);
  EXPECT_DOUBLE_EQ(notes[0].length, 0.5);
  EXPECT_DOUBLE_EQ(notes[1].beat, 0.5);
  EXPECT_DOUBLE_EQ(notes[1].length, 1.5);
  EXPECT_EQ(notes[2].midi, 64);
  EXPECT_EQ(notes[3].midi, 67);
  EXPECT_DOUBLE_EQ(notes[3].beat, 4.0);
  EXPECT_DOUBLE_EQ(notes[3].length, 2.0);
  // After the rest of one beat, A4 starts on beat 7 with the accent's full velocity.
  EXPECT_EQ(notes[4].midi, 69);
  EXPECT_DOUBLE_EQ(notes[4].beat, 7.0);
  EXPECT_DOUBLE_EQ(notes[4].velocity, 1.0);
  EXPECT_LT(notes[0].velocity, 1.0);
}

TEST(SoundScore, BarLinesWorkWrittenAgainstNotes) {
  const auto a = Score::melody("C4:2 D4 | E4:4", 4);
  const auto b = Score::melody("C4:2 D4|E4:4", 4);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].beat, b[i].beat);
}

TEST(SoundScore, MistakesInATextAreErrorsThatSayWhere) {
  const struct {
    const char* text;
    int beatsPerBar;
    const char* mentions;  // part of the message
  } cases[] = {
      {"C4:1 D4 | E4:4", 4, "bar 1 holds 2"},
      {"C4:4 | D4:1 E4:2 | F4:4", 4, "bar 2 holds 3"},
      {"C4:4 | D4:3", 4, "last bar"},
      {"H4:1", 4, "bad note name"},
      {"C:1", 4, "bad note name"},
      {"C4:0", 0, "positive"},
      {"C4:x", 0, "bad length"},
      {"C4:1/0", 0, "bad length"},
      {"~:1 C4", 0, "'~'"},
      {"r:1 ~:1", 0, "'~'"},
      {"[C4 E4:1", 0, "unclosed"},
      {"C4:1 | D4:1", 0, "bar line"},
  };
  for (const auto& c : cases) {
    try {
      Score::melody(c.text, c.beatsPerBar);
      ADD_FAILURE() << "'" << c.text << "' was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
          << c.text << ": " << e.what();
    }
  }
}

TEST(SoundScore, ChordSymbolsAndProgressions) {
  const auto am7 = Score::chord("Am7");
  EXPECT_EQ(am7.root, 9);
  EXPECT_EQ(am7.intervals, (std::vector<int>{0, 3, 7, 10}));
  EXPECT_EQ(Score::chord("F#").root, 6);
  EXPECT_EQ(Score::chord("Bb").root, 10);
  EXPECT_EQ(Score::chord("Cb").root, 11);
  EXPECT_EQ(Score::chord("G7").intervals, (std::vector<int>{0, 4, 7, 10}));
  const auto prog = Score::chords("C | F G | Am", 4);
  ASSERT_EQ(prog.size(), 4u);
  EXPECT_DOUBLE_EQ(prog[1].beat, 4.0);
  EXPECT_DOUBLE_EQ(prog[1].length, 2.0);
  EXPECT_DOUBLE_EQ(prog[2].beat, 6.0);
  EXPECT_DOUBLE_EQ(prog[3].beat, 8.0);
  EXPECT_DOUBLE_EQ(prog[3].length, 4.0);
  EXPECT_THROW(Score::chord("Cmaj9"), std::invalid_argument);
  EXPECT_THROW(Score::chords("C | | G", 4), std::invalid_argument);
}

TEST(SoundScore, DrumLanesGiveHitsOnTheirSteps) {
  const auto hits = Score::drums("x..o|.x..", 4, 4);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_DOUBLE_EQ(hits[0].beat, 0.0);
  EXPECT_DOUBLE_EQ(hits[1].beat, 3.0);
  EXPECT_DOUBLE_EQ(hits[2].beat, 5.0);
  EXPECT_GT(hits[0].velocity, hits[1].velocity);
  EXPECT_THROW(Score::drums("x..", 4, 4), std::invalid_argument);
  EXPECT_THROW(Score::drums("x.y.", 4, 4), std::invalid_argument);
}

// ---- accompaniment ----------------------------------------------------------------------

TEST(SoundArranger, PatternsFollowEachChordFromItsRootAndStopAtItsEnd) {
  const auto chords = Score::chords("C | G Am", 4);
  const auto notes = Arranger::follow(chords, "1:1 5:1 8:1.5 10:0.5", 36);
  // C (4 beats): the whole pattern. G and Am (2 beats each): root and fifth only.
  const struct {
    int midi;
    double beat;
  } expect[] = {{36, 0}, {43, 1}, {48, 2}, {52, 3.5}, {43, 4}, {50, 5}, {45, 6}, {52, 7}};
  ASSERT_EQ(notes.size(), std::size(expect));
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].midi, expect[i].midi) << "note " << i;
    EXPECT_DOUBLE_EQ(notes[i].beat, expect[i].beat) << "note " << i;
  }
  // A pattern longer than its chord is cut where the chord ends.
  const auto cut = Arranger::follow(Score::chords("C C", 4), "1:1.5 5:1", 48);
  ASSERT_EQ(cut.size(), 4u);
  EXPECT_DOUBLE_EQ(cut[1].length, 0.5);
  EXPECT_DOUBLE_EQ(cut[2].beat, 2.0);
}

TEST(SoundArranger, MinorChordsGetTheirMinorThirdAndRestsLeaveGaps) {
  const auto notes = Arranger::follow(Score::chords("Am", 4), "r:1 3:1 r:1 5:1", 57);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].midi, 60);  // C above A3
  EXPECT_DOUBLE_EQ(notes[0].beat, 1.0);
  EXPECT_EQ(notes[1].midi, 64);
  EXPECT_THROW(Arranger::follow(Score::chords("C", 4), "2:1", 48), std::invalid_argument);
}

TEST(SoundArranger, BlocksFoldChordTonesIntoOneOctave) {
  const auto notes = Arranger::blocks(Score::chords("C", 4), 55);
  std::vector<int> midis;
  for (const auto& n : notes) midis.push_back(n.midi);
  std::sort(midis.begin(), midis.end());
  EXPECT_EQ(midis, (std::vector<int>{55, 60, 64}));
}

// ---- sequencer ----------------------------------------------------------------------------

// A loop is one period of the tune played for ever: what rings past the end sounds at the
// start, on top of what the start itself plays.
TEST(SoundSequencer, ALoopIsExactlyItsLengthAndFoldsTheRingingTailOntoItsStart) {
  auto make = [] {
    Sequencer seq(120, 4);
    const int bell = seq.addTrack({InstrumentKind::Bell, 1.0, 0.0, 0.3, 0.5, 0.4});
    seq.add(bell, Score::melody("C5:1 r:2 G5:1", 4));
    return seq;
  };
  const AudioBuffer loop = make().render(4, true);
  const AudioBuffer free = make().render(4, false);
  const std::size_t n = AudioBuffer::framesFor(2.0);  // 4 beats at 120
  ASSERT_EQ(loop.frames(), n);
  ASSERT_GT(free.frames(), n + AudioBuffer::framesFor(0.5))
      << "the bell and its echo ring past the end";
  double worst = 0, tailEnergy = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (int c = 0; c < 2; ++c) {
      const double folded = free.at(i, c) + (i + n < free.frames() ? free.at(i + n, c) : 0.0f);
      worst = std::max(worst, std::abs(loop.at(i, c) - folded));
      if (i + n < free.frames()) tailEnergy += std::abs(free.at(i + n, c));
    }
  EXPECT_GT(tailEnergy, 1.0);
  EXPECT_LT(worst, 1e-5);
}

TEST(SoundSequencer, NotesAreMovedTransposedAndScaledAsAdded) {
  Sequencer seq(60, 4);
  const int t = seq.addTrack({InstrumentKind::SoftLead, 1.0, 0.0});
  seq.add(t, Score::melody("A4:1", 0), 2.0, 12, 0.5);
  const AudioBuffer out = seq.render(4, false);
  // Nothing before beat 2 (2 s at 60), then A5 (880 Hz): count zero crossings over 0.2 s.
  double before = 0;
  for (std::size_t i = 0; i < AudioBuffer::framesFor(1.99); ++i) before += std::abs(out.at(i, 0));
  EXPECT_EQ(before, 0.0);
  const std::size_t from = AudioBuffer::framesFor(2.05), to = AudioBuffer::framesFor(2.25);
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    crossings += (out.at(i - 1, 0) < 0) != (out.at(i, 0) < 0);
  EXPECT_NEAR(crossings / 2.0 / 0.2, 880.0, 20.0);
  EXPECT_THROW(seq.add(5, {}), std::out_of_range);
}

// ---- levels ---------------------------------------------------------------------------------

AudioBuffer sineWithBursts(std::size_t frames, std::size_t burstAt) {
  AudioBuffer b(2, frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float level = (i >= burstAt && i < burstAt + 2000) ? 2.0f : 0.25f;
    const float s =
        level * static_cast<float>(std::sin(2 * std::numbers::pi * 330.0 * i / 44100.0));
    b.at(i, 0) = s;
    b.at(i, 1) = -s;
  }
  return b;
}

TEST(SoundDynamics, TheLimiterHoldsItsCeilingAndLeavesQuietPartsAlone) {
  const std::size_t n = 44100;
  for (bool loop : {false, true}) {
    AudioBuffer b = sineWithBursts(n, 20000);
    const AudioBuffer before = b;
    Dynamics::limit(b, -6.0, 3.0, 80.0, loop);
    EXPECT_LE(Dynamics::peak(b), Dynamics::dbToGain(-6.0) + 1e-6) << "loop " << loop;
    // Far from the burst (0.4 s before it, 0.5 s after it round the loop) the quiet sine
    // passes as it was.
    for (std::size_t i = 1000; i < 2000; ++i) ASSERT_NEAR(b.at(i, 0), before.at(i, 0), 5e-4) << i;
  }
}

TEST(SoundDynamics, ALoopedLimiterReachesAcrossTheSeam) {
  // A burst in the last 2000 frames: as a loop, the gain must already be down at frame 0
  // exactly as it is at the last frame, or the seam would jump.
  const std::size_t n = 44100;
  AudioBuffer b = sineWithBursts(n, n - 2000);
  const AudioBuffer before = b;
  Dynamics::limit(b, -6.0, 3.0, 80.0, true);
  auto gainAt = [&](std::size_t i) {
    double in = 0, out = 0;
    for (std::size_t k = i; k < i + 64; ++k) {
      in += std::abs(before.at(k % n, 0));
      out += std::abs(b.at(k % n, 0));
    }
    return out / in;
  };
  EXPECT_LT(gainAt(0), 0.9) << "the release of the burst continues at the start";
  EXPECT_NEAR(gainAt(n - 32), gainAt(0), 0.1);
  EXPECT_LE(Dynamics::peak(b), Dynamics::dbToGain(-6.0) + 1e-6);
}

// A loop of a 330 Hz sine (660 whole cycles in 2 s) at 0.25 whose last half second drops to
// `tail`; the seam and the drop fall on zero crossings, so the loop itself never jumps.
AudioBuffer loopWithQuietEnd(float tail) {
  const std::size_t n = AudioBuffer::framesFor(2.0), drop = n - AudioBuffer::framesFor(0.5);
  AudioBuffer b(2, n);
  for (std::size_t i = 0; i < n; ++i) {
    const float s = static_cast<float>(std::sin(2 * std::numbers::pi * 330.0 * i / 44100.0));
    b.at(i, 0) = b.at(i, 1) = (i < drop ? 0.25f : tail) * s;
  }
  return b;
}

// The largest change of the gain applied to `before` from one frame to the next, round the
// loop (read where the signal is far enough from zero for the ratio to be exact).
double largestGainStep(const AudioBuffer& before, const AudioBuffer& after) {
  std::vector<double> gains;
  for (std::size_t i = 0; i < before.frames(); ++i)
    if (std::abs(before.at(i, 0)) > 0.02) gains.push_back(after.at(i, 0) / before.at(i, 0));
  double worst = std::abs(gains.front() - gains.back());
  for (std::size_t k = 1; k < gains.size(); ++k)
    worst = std::max(worst, std::abs(gains[k] - gains[k - 1]));
  return worst;
}

TEST(SoundDynamics, LevellingASeamLiftsAQuietEndSmoothlyUpToItsLimit) {
  const struct {
    float tail;
    double lift, after;  // dB
  } cases[] = {
      {0.25f * 0.7943f, 1.0, 1.0},  // 2 dB down: lifted to the 1 dB tolerance
      {0.1f, 3.0, 4.96},            // 8 dB down: lifted by the most allowed, 3 dB
      {0.25f * 0.9441f, 0.0, 0.5},  // 0.5 dB down: within the tolerance, left alone
  };
  for (const auto& c : cases) {
    AudioBuffer b = loopWithQuietEnd(c.tail);
    const AudioBuffer before = b;
    EXPECT_NEAR(Dynamics::seamStepDb(b, 0.5), c.lift + c.after, 0.05) << c.tail;
    EXPECT_NEAR(Dynamics::levelSeam(b, 0.5, 0.25, 1.0, 3.0), c.lift, 0.05) << c.tail;
    EXPECT_NEAR(Dynamics::seamStepDb(b, 0.5), c.after, 0.1) << c.tail;
    // The gain moves smoothly, round the seam too (a gain that jumped there would step by
    // the whole lift, 0.12 or more).
    EXPECT_LT(largestGainStep(before, b), 0.01) << c.tail;
    // Between the first 10 ms and the swell the loop is untouched.
    const std::size_t from = AudioBuffer::framesFor(0.011), to = AudioBuffer::framesFor(1.24);
    for (std::size_t i = from; i < to; ++i) ASSERT_EQ(b.at(i, 0), before.at(i, 0)) << i;
    if (c.lift == 0.0) {
      EXPECT_EQ(b.samples(), before.samples()) << "an even seam is left as it was";
    }
  }
}

TEST(SoundDynamics, NormalisingTrimmingAndFading) {
  AudioBuffer b(1, 44100);
  for (std::size_t i = 0; i < 22050; ++i)
    b.at(i, 0) = 0.1f * static_cast<float>(std::sin(i * 0.05));
  Dynamics::normalisePeak(b, -1.0);
  EXPECT_NEAR(Dynamics::gainToDb(Dynamics::peak(b)), -1.0, 0.01);
  Dynamics::normaliseRms(b, -20.0);
  EXPECT_NEAR(Dynamics::gainToDb(Dynamics::rms(b)), -20.0, 0.01);
  Dynamics::trimTail(b, -60.0, 5.0);
  EXPECT_LE(b.frames(), 22050u);
  EXPECT_GT(b.frames(), 21500u);
  EXPECT_EQ(b.at(b.frames() - 1, 0), 0.0f) << "the fade lands on silence";
  AudioBuffer silent(1, 100);
  Dynamics::normalisePeak(silent, -1.0);
  EXPECT_EQ(Dynamics::peak(silent), 0.0);
}

// ---- voices ------------------------------------------------------------------------------

TEST(SoundVoices, OscillatorsSoundAtTheirFrequencyCentredOnZero) {
  for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
    Oscillator osc(w);
    int crossings = 0;
    float prev = osc.next(441.0);
    double sum = 0, peak = 0;
    for (int i = 1; i < 44100; ++i) {
      const float s = osc.next(441.0);
      crossings += (prev < 0) != (s < 0);
      sum += s;
      peak = std::max(peak, static_cast<double>(std::abs(s)));
      prev = s;
    }
    EXPECT_NEAR(crossings / 2.0, 441.0, 3.0) << "wave " << static_cast<int>(w);
    EXPECT_NEAR(sum / 44100.0, 0.0, 0.02) << "wave " << static_cast<int>(w);
    EXPECT_GT(peak, 0.9) << "wave " << static_cast<int>(w);
    EXPECT_LT(peak, 1.3) << "wave " << static_cast<int>(w);
  }
}

TEST(SoundVoices, NoiseIsTheSameForASeedAndDiffersBetweenSeeds) {
  Oscillator a(Wave::Noise, 7), b(Wave::Noise, 7), c(Wave::Noise, 8);
  int same = 0, differ = 0;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.next(20000), y = b.next(20000), z = c.next(20000);
    same += x == y;
    differ += x != z;
  }
  EXPECT_EQ(same, 1000);
  EXPECT_GT(differ, 990);
}

TEST(SoundVoices, EnvelopesRiseHoldAndReleaseWithoutJumps) {
  const Envelope e{0.01, 0.02, 0.1, 0.5, 0.2};
  EXPECT_EQ(e.at(0.0, 1.0), 0.0);
  EXPECT_NEAR(e.at(0.01, 1.0), 1.0, 1e-9);
  EXPECT_NEAR(e.at(0.025, 1.0), 1.0, 1e-9);
  EXPECT_NEAR(e.at(0.9, 1.0), 0.5, 0.01);
  EXPECT_NEAR(e.at(1.0 - 1e-6, 1.0), e.at(1.0 + 1e-6, 1.0), 1e-4) << "no step when the gate closes";
  EXPECT_LT(e.at(1.2, 1.0), 1e-9);
  EXPECT_EQ(e.at(1.25, 1.0), 0.0);
  EXPECT_EQ(e.at(-0.1, 1.0), 0.0);
  // A gate shorter than the attack releases from where the attack had got to.
  EXPECT_NEAR(e.at(0.005 + 1e-6, 0.005), 0.5, 0.01);
}

TEST(SoundVoices, AnEffectPatchLastsItsEnvelopeAndItsSlideRaisesThePitch) {
  EffectPatch p{.wave = Wave::Sine,
                .freq = 400,
                .slide = 2.0,
                .env = {0.001, 0, 0.1, 1.0, 0.05},
                .gate = 0.5};
  const AudioBuffer b = EffectSynth::render(p);
  EXPECT_EQ(b.frames(), AudioBuffer::framesFor(0.55));
  auto crossingsIn = [&](double from, double to) {
    int n = 0;
    for (std::size_t i = AudioBuffer::framesFor(from) + 1; i < AudioBuffer::framesFor(to); ++i)
      n += (b.at(i - 1, 0) < 0) != (b.at(i, 0) < 0);
    return n / 2.0 / (to - from);
  };
  // Two octaves a second: about 400 Hz at the start, 400 * 2^0.8 (about 696 Hz) at 0.4 s.
  EXPECT_NEAR(crossingsIn(0.0, 0.05), 400.0 * std::exp2(0.05), 25.0);
  EXPECT_NEAR(crossingsIn(0.38, 0.42), 400.0 * std::exp2(0.8), 30.0);
}

class SoundInstrument : public ::testing::TestWithParam<InstrumentKind> {};

// Every instrument makes a clean note: audible, finite, within range, and ending in silence
// rather than a click.
TEST_P(SoundInstrument, ANoteSoundsAndEndsInSilence) {
  const Instrument inst(GetParam());
  AudioBuffer out(1, 0);
  inst.play(out, 0.0, 0.3, 440.0, 0.9, 5);
  ASSERT_GT(out.frames(), AudioBuffer::framesFor(0.02));
  EXPECT_LE(out.seconds(), 0.3 + inst.tail() + 0.01);
  double peak = 0;
  for (float s : out.samples()) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, static_cast<double>(std::abs(s)));
  }
  EXPECT_GT(peak, 0.02);
  EXPECT_LT(peak, 1.5);
  for (std::size_t i = out.frames() - 8; i < out.frames(); ++i)
    EXPECT_LT(std::abs(out.at(i, 0)), 0.002 * peak + 1e-6);
  // The same seed gives the same note.
  AudioBuffer again(1, 0);
  inst.play(again, 0.0, 0.3, 440.0, 0.9, 5);
  EXPECT_EQ(again.samples(), out.samples());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SoundInstrument,
    ::testing::Values(InstrumentKind::SoftLead, InstrumentKind::PluckBass, InstrumentKind::Marimba,
                      InstrumentKind::Bell, InstrumentKind::MusicBox, InstrumentKind::Pad,
                      InstrumentKind::Brass, InstrumentKind::Kick, InstrumentKind::Snare,
                      InstrumentKind::Clap, InstrumentKind::HiHat, InstrumentKind::OpenHat,
                      InstrumentKind::Shaker, InstrumentKind::WoodBlock, InstrumentKind::Celesta,
                      InstrumentKind::Pizzicato),
    [](const auto& info) { return "kind" + std::to_string(static_cast<int>(info.param)); });

// ---- MP3 ---------------------------------------------------------------------------------

AudioBuffer testChord(int channels, std::size_t frames) {
  AudioBuffer b(channels, frames);
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) {
      const double t = static_cast<double>(i) / 44100.0;
      b.at(i, c) =
          static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * (440.0 + 110.0 * c) * t) +
                             0.2 * std::sin(2 * std::numbers::pi * 660.0 * t));
    }
  return b;
}

TEST(SoundMp3, TheSameSamplesGiveTheSameBytesAndNoTags) {
  const AudioBuffer b = testChord(2, 50000);
  const auto first = Mp3Encoder::encode(b), second = Mp3Encoder::encode(b);
  ASSERT_GT(first.size(), 1000u);
  EXPECT_EQ(first, second);
  // An MPEG frame header at the very start: no ID3 block in front, none at the end.
  EXPECT_EQ(first[0], 0xFF);
  EXPECT_EQ(first[1] & 0xE0, 0xE0);
  const std::string tail(first.end() - 128, first.end());
  EXPECT_NE(tail.substr(0, 3), "TAG");
}

// The game's mixer must get back exactly the samples that went in, in place: no encoder
// delay in front, no padding behind, or a looped tune would stumble at every round.
TEST(SoundMp3, TheMixerDecodesExactlyTheEncodedFramesInPlace) {
  for (int channels : {1, 2}) {
    for (std::size_t frames : {std::size_t{44100}, std::size_t{12345}}) {
      const AudioBuffer b = testChord(channels, frames);
      const Decoded d = decodeMp3(Mp3Encoder::encode(b));
      ASSERT_TRUE(d.ok) << d.error;
      EXPECT_EQ(d.frames(), frames) << channels << " channel(s)";
      // In place: the decoded wave lines up with the original sample for sample.
      double dot = 0, ee = 0, dd = 0;
      for (std::size_t i = 2000; i + 2000 < std::min(frames, d.frames()); ++i) {
        const double x = b.at(i, 0), y = d.at(i, 0);
        dot += x * y;
        ee += x * x;
        dd += y * y;
      }
      EXPECT_GT(dot / std::sqrt(ee * dd), 0.99)
          << channels << " channel(s), " << frames << " frames";
    }
  }
}

}  // namespace
}  // namespace pimka::test
