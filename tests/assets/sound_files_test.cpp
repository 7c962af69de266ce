// The generated sound set as the game's mixer plays it: every tune loops without a gap or a
// jump, tunes share one level a little below the effects, effects peak evenly and stay short,
// the clock sounds keep time when repeated, the uh-ohs are gentle, birds sing high and the
// bomb only thumps, and no two files are the same sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "manifest.hpp"
#include "sound_decode.hpp"

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

const fs::path kRoot = PIMKA_TEST_ASSET_DIR;

bool isTune(const std::string& rel) {
  return std::regex_match(rel, std::regex("mp3/(musica(intro|[1-5])|lullaby)\\.mp3"));
}
bool isJingle(const std::string& rel) {
  return rel == "mp3/joyful.mp3" || rel == "mp3/logomiravo.mp3";
}

// Every MP3 the manifest names, decoded once for all the checks here.
const std::map<std::string, Decoded>& sounds() {
  static const std::map<std::string, Decoded> all = [] {
    std::map<std::string, Decoded> m;
    const Manifest man = Manifest::load(fs::path(PIMKA_SOURCE_DIR) / "tools/assetgen/manifest.txt");
    for (const auto& section : man.sections())
      for (const auto& rel : section.paths)
        if (rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".mp3") == 0)
          m[rel] = decodeMp3(kRoot / rel);
    return m;
  }();
  return all;
}

std::vector<std::string> pathsWhere(bool (*keep)(const std::string&)) {
  std::vector<std::string> out;
  for (const auto& [rel, d] : sounds())
    if (keep(rel)) out.push_back(rel);
  return out;
}
bool isEffect(const std::string& rel) {
  return !isTune(rel) && !isJingle(rel);
}

const Decoded& sound(const std::string& rel) {
  const auto it = sounds().find(rel);
  if (it == sounds().end()) throw std::runtime_error(rel + " is not in the manifest");
  return it->second;
}

TEST(SoundFiles, TheManifestNamesSevenTunesTwoJinglesAndTheEffects) {
  EXPECT_EQ(pathsWhere(isTune).size(), 7u);
  EXPECT_EQ(pathsWhere(isJingle).size(), 2u);
  EXPECT_GT(pathsWhere(isEffect).size(), 60u);
  for (const auto& [rel, d] : sounds()) EXPECT_TRUE(d.ok) << rel << ": " << d.error;
}

// Each looping tune and its form: the file is a whole number of bars, so its bar lines (and
// its seam, the bar line between its last bar and its first) fall at known frames.
struct TuneForm {
  const char* rel;
  double bpm;
  int beatsPerBar, bars;
  double barFrames() const { return 44100.0 * 60.0 / bpm * beatsPerBar; }
};

const TuneForm kTunes[] = {
    {"mp3/musicaintro.mp3", 118, 4, 24}, {"mp3/musica1.mp3", 132, 4, 24},
    {"mp3/musica2.mp3", 112, 4, 24},     {"mp3/musica3.mp3", 150, 3, 32},
    {"mp3/musica4.mp3", 124, 4, 24},     {"mp3/musica5.mp3", 140, 4, 24},
    {"mp3/lullaby.mp3", 66, 3, 16},
};

void PrintTo(const TuneForm& t, std::ostream* os) {
  *os << t.rel;
}

class SoundTune : public ::testing::TestWithParam<TuneForm> {};

// A loop restarts from its first sample after its last. Encoder padding would show as
// silence at an end; a tune cut off the beat would jump at the seam.
TEST_P(SoundTune, LoopsWithoutAGapOrAJumpAndLastsHalfAMinuteToAMinute) {
  const Decoded& d = sound(GetParam().rel);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_GE(d.seconds(), 30.0);
  EXPECT_LE(d.seconds(), 60.0);
  EXPECT_NEAR(static_cast<double>(d.frames()), GetParam().bars * GetParam().barFrames(), 1.0)
      << "not " << GetParam().bars << " bars at " << GetParam().bpm << " beats a minute";
  const std::size_t n = d.frames(), ten = 441, twenty = 882;
  EXPECT_GT(rmsDb(d, 0, ten), -50.0) << "silence at the start";
  EXPECT_GT(rmsDb(d, n - ten, n), -50.0) << "silence at the end";
  for (int c = 0; c < d.channels; ++c) {
    // The typical step between neighbouring samples in the 20 ms on either side of the seam.
    // Cutting a ringing tail off at the end (instead of folding it onto the start) makes the
    // seam jump by several times that.
    std::vector<double> steps;
    for (std::size_t i = 1; i < twenty; ++i) {
      steps.push_back(std::abs(d.at(i, c) - d.at(i - 1, c)));
      steps.push_back(std::abs(d.at(n - i, c) - d.at(n - i - 1, c)));
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    const double typical = steps[steps.size() / 2];
    const double seam = std::abs(d.at(0, c) - d.at(n - 1, c));
    EXPECT_LE(seam, 8.0 * typical + 1e-4) << "channel " << c << ": the seam jumps by " << seam
                                          << " where the music typically moves by " << typical;
  }
}

// RMS in dBFS of `count` frames from `from` (which may be negative), read round the loop.
double loopRmsDb(const Decoded& d, long long from, std::size_t count) {
  const long long n = static_cast<long long>(d.frames());
  double sum = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const auto i = static_cast<std::size_t>(((from + static_cast<long long>(k)) % n + n) % n);
    for (int c = 0; c < d.channels; ++c) sum += static_cast<double>(d.at(i, c)) * d.at(i, c);
  }
  return toDb(std::sqrt(sum / static_cast<double>(count * static_cast<std::size_t>(d.channels))));
}

// The seam is heard when the loop comes round differently from the way the tune crosses its
// own bar lines: a quiet, thinned-out last beat and then the full band at once. Every
// downbeat of a tune is an attack, so the step in level over a bar line is measured against
// the tune's own: over a quarter and over half a second on either side, the seam may rise
// at most 2 dB more than the median bar line of the tune (a step a listener would pick out
// from the rest), and over half a second never by more than 3 dB (the end of the tune
// clearly quieter than its start).
TEST_P(SoundTune, ComesRoundItsSeamLikeAnyOtherBarLine) {
  const TuneForm& t = GetParam();
  const Decoded& d = sound(t.rel);
  ASSERT_TRUE(d.ok) << d.error;
  for (const double seconds : {0.25, 0.5}) {
    const auto w = static_cast<std::size_t>(seconds * 44100);
    auto stepAt = [&](int bar) {
      const auto at = static_cast<long long>(std::lround(bar * t.barFrames()));
      return loopRmsDb(d, at, w) - loopRmsDb(d, at - static_cast<long long>(w), w);
    };
    std::vector<double> inner;
    for (int bar = 1; bar < t.bars; ++bar) inner.push_back(stepAt(bar));
    std::nth_element(inner.begin(), inner.begin() + inner.size() / 2, inner.end());
    const double median = inner[inner.size() / 2], seam = stepAt(0);
    EXPECT_LE(seam, median + 2.0) << "over " << seconds << " s the seam rises by " << seam
                                  << " dB, the tune's bar lines typically by " << median << " dB";
    if (seconds == 0.5) {
      EXPECT_LE(seam, 3.0) << "the tune ends " << seam << " dB below its start";
    }
  }
}

// The game plays a tune as a stream that starts again when it ends: what it hears round the
// seam must be the file's last second running straight into its first, sample for sample
// (no gap, no encoder padding, no skipped frames at the restart).
TEST_P(SoundTune, PlaysRoundItsSeamAsAStreamJustAsTheFileRuns) {
  const Decoded& whole = sound(GetParam().rel);
  ASSERT_TRUE(whole.ok) << whole.error;
  const Decoded heard = recordLoopingStream(kRoot / GetParam().rel, 0.5, 1.2);
  ASSERT_TRUE(heard.ok) << heard.error;
  ASSERT_EQ(heard.channels, whole.channels);
  const long long n = static_cast<long long>(whole.frames());
  auto wholeAt = [&](long long i, int c) {
    return whole.at(static_cast<std::size_t>((i % n + n) % n), c);
  };
  // Where the recording starts in the loop: the offset near half a second before the end that
  // matches its first 2048 frames best.
  const long long guess = n - 22050;
  long long start = guess;
  double best = 1e30;
  for (long long off = guess - 4410; off <= guess + 4410; ++off) {
    double diff = 0;
    for (std::size_t k = 0; k < 2048 && diff < best; k += 8)
      diff += std::abs(heard.at(k, 0) - wholeAt(off + static_cast<long long>(k), 0));
    if (diff < best) best = diff, start = off;
  }
  ASSERT_GT(start + static_cast<long long>(heard.frames()), n + 22050)
      << "the recording does not reach half a second past the seam";
  double worst = 0;
  std::size_t worstAt = 0;
  for (std::size_t k = 0; k < heard.frames(); ++k)
    for (int c = 0; c < heard.channels; ++c) {
      const double e = std::abs(heard.at(k, c) - wholeAt(start + static_cast<long long>(k), c));
      if (e > worst) worst = e, worstAt = k;
    }
  EXPECT_LE(worst, 2.0 / 32768) << "the stream strays from the file by " << worst << " at "
                                << static_cast<long long>(worstAt) - (n - start)
                                << " frames from the seam";
}

TEST_P(SoundTune, SitsAtTheMusicLevel) {
  const Decoded& d = sound(GetParam().rel);
  EXPECT_LE(peakDb(d), -3.5);
  EXPECT_GE(rmsDb(d), -21.0);
  EXPECT_LE(rmsDb(d), -16.0);
}

INSTANTIATE_TEST_SUITE_P(Loops, SoundTune, ::testing::ValuesIn(kTunes),
                         [](const auto& info) { return fs::path(info.param.rel).stem().string(); });

TEST(SoundFiles, TheTuneTableNamesEveryTuneOfTheManifest) {
  std::vector<std::string> listed;
  for (const TuneForm& t : kTunes) listed.push_back(t.rel);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, pathsWhere(isTune));
}

TEST(SoundFiles, TunesShareOneLoudnessALittleBelowTheEffects) {
  double lo = 0, hi = -200, loudestTunePeak = -200;
  for (const auto& rel : pathsWhere(isTune)) {
    lo = std::min(lo, rmsDb(sound(rel)));
    hi = std::max(hi, rmsDb(sound(rel)));
    loudestTunePeak = std::max(loudestTunePeak, peakDb(sound(rel)));
  }
  EXPECT_LE(hi - lo, 2.0) << "tune RMS from " << lo << " to " << hi << " dBFS";
  std::vector<double> effectPeaks;
  for (const auto& rel : pathsWhere(isEffect)) effectPeaks.push_back(peakDb(sound(rel)));
  std::nth_element(effectPeaks.begin(), effectPeaks.begin() + effectPeaks.size() / 2,
                   effectPeaks.end());
  EXPECT_LE(loudestTunePeak, effectPeaks[effectPeaks.size() / 2] - 2.0);
}

TEST(SoundFiles, JinglesAreShortAndRingOut) {
  for (const auto& rel : pathsWhere(isJingle)) {
    const Decoded& d = sound(rel);
    EXPECT_GE(d.seconds(), 2.0) << rel;
    EXPECT_LE(d.seconds(), 5.0) << rel;
    EXPECT_LT(rmsDb(d, d.frames() - 441, d.frames()), -45.0)
        << rel << " stops while still sounding";
    EXPECT_LE(peakDb(d), -3.5) << rel;
  }
}

// Effects are matched by their loudest 50 ms (what the ear takes from a short sound), the
// wrong-move sounds a little below the rest; none clips, none stands out of the set.
TEST(SoundFiles, EffectsShareOneLoudnessAndNoneClips) {
  std::ostringstream bad;
  for (const auto& rel : pathsWhere(isEffect)) {
    const Decoded& d = sound(rel);
    const double peak = peakDb(d), loud = loudestDb(d, 0.05);
    const bool wrong = rel.rfind("mp3/wrong", 0) == 0;
    // A click (under a fifth of a second) is all attack: it keeps its peak, below the rest.
    const bool click = d.seconds() < 0.2;
    const double lo = wrong ? -14.5 : -15.0, hi = wrong ? -12.0 : -9.0;
    if (peak > -0.3 || (!click && loud < lo) || loud > hi)
      bad << "\n  " << rel << ": peak " << peak << ", loudest 50 ms " << loud;
  }
  EXPECT_TRUE(bad.str().empty()) << bad.str();
}

// A child hears a success at least as clearly as a mistake: every right-move sound (the
// chimes of a find, a piece set down, the stars, a word confirmed) is at least as loud over
// its loudest 50 ms as the loudest wrong-move sound.
TEST(SoundFiles, RightMovesAreNeverQuieterThanWrongMoves) {
  const std::regex right("mp3/(positive[0-9]+|coloca[0-9]*|estrellas[0-9]*|confirm[0-9]+)\\.mp3");
  const std::regex wrong("mp3/wrong[0-9]*\\.mp3");
  double loudestWrong = -200, quietestRight = 0;
  std::string which;
  std::size_t rights = 0, wrongs = 0;
  for (const auto& rel : pathsWhere(isEffect)) {
    const double loud = loudestDb(sound(rel), 0.05);
    if (std::regex_match(rel, wrong)) {
      ++wrongs;
      loudestWrong = std::max(loudestWrong, loud);
    } else if (std::regex_match(rel, right)) {
      ++rights;
      if (loud < quietestRight) quietestRight = loud, which = rel;
    }
  }
  ASSERT_GE(rights, 10u);
  ASSERT_GE(wrongs, 5u);
  EXPECT_GE(quietestRight, loudestWrong) << which << " at " << quietestRight
                                         << " dB is quieter than a wrong sound at " << loudestWrong;
}

TEST(SoundFiles, EffectsAreShortMostUnderASecondAndAHalf) {
  std::size_t underOneAndHalf = 0;
  const auto effects = pathsWhere(isEffect);
  for (const auto& rel : effects) {
    const double s = sound(rel).seconds();
    EXPECT_GE(s, 0.01) << rel;
    EXPECT_LE(s, 3.5) << rel;
    underOneAndHalf += s <= 1.5;
  }
  EXPECT_GE(underOneAndHalf * 4, effects.size() * 3) << underOneAndHalf << " of " << effects.size();
}

// "timewarn" is played eleven times over from ten seconds left, "time" three times over:
// their lengths are their rhythm, so the ticks of the repeats keep the clock's time.
TEST(SoundFiles, ClockSoundsKeepTimeWhenRepeated) {
  const struct {
    const char* rel;
    double seconds;
  } cases[] = {{"mp3/timewarn.mp3", 1.0}, {"mp3/time.mp3", 0.5}};
  for (const auto& c : cases) {
    const Decoded& d = sound(c.rel);
    EXPECT_NEAR(d.seconds(), c.seconds, 0.001) << c.rel;
    // A tick at the start and a tock half way through its length.
    const std::size_t half = d.frames() / 2, w = 2205;
    EXPECT_GT(rmsDb(d, 0, w), -30.0) << c.rel;
    EXPECT_GT(rmsDb(d, half, half + w), -30.0) << c.rel;
    EXPECT_LT(rmsDb(d, half - 2 * w, half - w), rmsDb(d, half, half + w) - 15.0)
        << c.rel << ": no quiet between";
  }
}

class SoundUhOh : public ::testing::TestWithParam<std::string> {};

// A miss is told softly: a low, mellow tone that swells in, never a burst or a buzz.
TEST_P(SoundUhOh, IsGentle) {
  const Decoded& d = sound(GetParam());
  EXPECT_LT(brightnessHz(d), 1500.0);
  EXPECT_LE(d.seconds(), 1.2);
  double onset = 0, peak = 0;
  for (std::size_t i = 0; i < d.frames(); ++i) {
    const double s = std::abs(d.at(i, 0));
    peak = std::max(peak, s);
    if (i < 220) onset = std::max(onset, s);
  }
  EXPECT_LT(onset, 0.5 * peak) << "starts with a jolt";
}

INSTANTIATE_TEST_SUITE_P(Wrong, SoundUhOh,
                         ::testing::Values("mp3/wrong.mp3", "mp3/wrong2.mp3", "mp3/wrong3.mp3",
                                           "mp3/wrong4.mp3", "mp3/wrong5.mp3", "mp3/wrong6.mp3",
                                           "mp3/wrong7.mp3"),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

TEST(SoundFiles, BirdsSingHighAndTheBombOnlyThumps) {
  const struct {
    const char* rel;
    double minHz, maxHz;
  } cases[] = {{"mp3/pajaros1.mp3", 2000, 6000},
               {"mp3/pajaros2.mp3", 2000, 6000},
               {"mp3/pajaros3.mp3", 2000, 6000},
               {"mp3/explosion.mp3", 0, 500}};
  for (const auto& c : cases) {
    const double b = brightnessHz(sound(c.rel));
    EXPECT_GE(b, c.minHz) << c.rel;
    EXPECT_LE(b, c.maxHz) << c.rel;
  }
}

// Two files that are one sound would leave a game with one sound where it needs two.
TEST(SoundFiles, NoTwoSoundsAreTheSame) {
  const auto all = pathsWhere([](const std::string&) { return true; });
  std::ostringstream same;
  for (std::size_t a = 0; a < all.size(); ++a)
    for (std::size_t b = a + 1; b < all.size(); ++b) {
      const Decoded& x = sound(all[a]);
      const Decoded& y = sound(all[b]);
      const std::size_t n = std::min(x.frames(), y.frames());
      if (n == 0 || std::max(x.frames(), y.frames()) > n * 3 / 2)
        continue;  // lengths differ plainly
      double xy = 0, xx = 0, yy = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const double p = x.at(i, 0), q = y.at(i, 0);
        xy += p * q;
        xx += p * p;
        yy += q * q;
      }
      if (xx > 0 && yy > 0 && xy / std::sqrt(xx * yy) > 0.9)
        same << "\n  " << all[a] << " and " << all[b];
    }
  EXPECT_TRUE(same.str().empty()) << "alike:" << same.str();
}

}  // namespace
}  // namespace pimka::test
