// Level measurement and shaping (see dynamics.hpp).
#include "sound/synth/dynamics.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

namespace assetgen::sound {

// Measures and reshapes the level of whole buffers in place. Levels come in as decibels and are
// turned into linear gains before they touch samples. Normalising applies one gain to everything,
// the limiter computes a gain for each frame, and the seam functions compare the end of a loop
// with its beginning and lift the end when the restart would be louder. Fades, tail trimming and
// offset removal work on the same samples, so the order in which a caller applies them affects the
// result.
double Dynamics::dbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}
double Dynamics::gainToDb(double gain) {
  // Zero has no logarithm, so silence is reported as a fixed floor of -200 dB.
  return gain > 0 ? 20.0 * std::log10(gain) : -200.0;
}

double Dynamics::peak(const AudioBuffer& b) {
  double m = 0;
  for (float s : b.samples()) m = std::max(m, static_cast<double>(std::abs(s)));
  return m;
}

double Dynamics::rms(const AudioBuffer& b) {
  if (b.empty()) return 0;
  double sum = 0;
  for (float s : b.samples()) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(b.samples().size()));
}

void Dynamics::normalisePeak(AudioBuffer& b, double peakDb) {
  const double p = peak(b);
  // Silence has no level to scale from and is left unchanged, which also avoids dividing by zero.
  if (p > 0) b.scale(static_cast<float>(dbToGain(peakDb) / p));
}

void Dynamics::normaliseRms(AudioBuffer& b, double rmsDb) {
  const double r = rms(b);
  // Only the average is set here; single peaks can end above full scale, so peak limiting belongs
  // after this step.
  if (r > 0) b.scale(static_cast<float>(dbToGain(rmsDb) / r));
}

void Dynamics::limit(AudioBuffer& b, double ceilingDb, double lookaheadMs, double releaseMs,
                     bool loop) {
  const std::size_t n = b.frames();
  if (n == 0) return;
  const int ch = b.channels();
  const double ceiling = dbToGain(ceilingDb);
  const std::size_t look = std::max<std::size_t>(1, AudioBuffer::framesFor(lookaheadMs / 1000.0));
  // The gain each frame needs on its own.
  std::vector<double> need(n, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    double m = 0;
    // The louder channel decides for the whole frame, and both channels later share that gain, so
    // limiting does not shift the stereo image.
    for (int c = 0; c < ch; ++c) m = std::max(m, static_cast<double>(std::abs(b.at(i, c))));
    if (m > ceiling) need[i] = ceiling / m;
  }
  auto index = [&](long long i) -> std::size_t {
    // A loop wraps around, so a peak just after the start already lowers the gain at the end of
    // the previous pass.
    if (loop)
      return static_cast<std::size_t>(
          ((i % static_cast<long long>(n)) + static_cast<long long>(n)) %
          static_cast<long long>(n));
    return static_cast<std::size_t>(std::clamp<long long>(i, 0, static_cast<long long>(n) - 1));
  };
  auto valueAt = [&](long long i) -> double {
    if (!loop && (i < 0 || i >= static_cast<long long>(n))) return 1.0;
    return need[index(i)];
  };
  // Minimum over [i - look, i + look] (a monotone deque), then a moving average over
  // [i - look/2, i + look/2]: every value averaged is at most need[i], so the ceiling holds,
  // and the gain ramps over the look-ahead instead of jumping.
  const long long L = static_cast<long long>(look), H = L / 2;
  // The extra margin on both sides lets the averaging window read past the first and last frame
  // without bounds checks.
  const long long first = -L - H, last = static_cast<long long>(n) + L + H;
  std::vector<double> minimum(static_cast<std::size_t>(last - first), 1.0);
  std::deque<long long> window;
  for (long long j = first - L; j < last + L; ++j) {
    while (!window.empty() && valueAt(window.back()) >= valueAt(j)) window.pop_back();
    // Values in the deque rise from front to back, so the front is always the window's minimum. An
    // index enters and leaves at most once, keeping the cost linear however long the look-ahead
    // is.
    window.push_back(j);
    const long long centre = j - L;
    while (window.front() < centre - L) window.pop_front();
    if (centre >= first && centre < last)
      minimum[static_cast<std::size_t>(centre - first)] = valueAt(window.front());
  }
  std::vector<double> gain(n, 1.0);
  double sum = 0;
  const long long width = 2 * H + 1;
  for (long long k = -H; k <= H; ++k) sum += minimum[static_cast<std::size_t>(k - first)];
  for (long long i = 0; i < static_cast<long long>(n); ++i) {
    // With L = 4 and H = 2, a peak at frame 100 that needs 0.5 lowers the minimum over 96..104;
    // the average starts down at frame 94 with 0.9 and reaches 0.5 at frame 98.
    gain[static_cast<std::size_t>(i)] = sum / static_cast<double>(width);
    // Slides the sum by one frame, adding the next minimum and dropping the oldest, instead of
    // summing the window again.
    sum += minimum[static_cast<std::size_t>(i + H + 1 - first)] -
           minimum[static_cast<std::size_t>(i - H - first)];
  }
  // Recovery: the gain may rise only slowly, never faster than the release allows; taking the
  // smaller of the two keeps the ceiling. A loop runs round twice so the seam is settled.
  const double rel =
      1.0 - std::exp(-1.0 / std::max(1.0, releaseMs / 1000.0 * AudioBuffer::kSampleRate));
  double g = 1.0;
  if (loop)
    for (std::size_t i = 0; i < n; ++i) g = std::min(gain[i], g + (1.0 - g) * rel);
  for (std::size_t i = 0; i < n; ++i) {
    // Drops take effect at once because the gain is already ramped. Recovery closes a fixed share
    // of the gap to 1 per frame: with a 100 ms release, 0.5 climbs to about 0.82 after 100 ms.
    g = std::min(gain[i], g + (1.0 - g) * rel);
    for (int c = 0; c < ch; ++c) {
      float& s = b.at(i, c);
      // The clamp catches what rounding in the running sum may leave above the ceiling.
      s = static_cast<float>(std::clamp(s * g, -ceiling, ceiling));
    }
  }
}

namespace {

// RMS of frames [from, to).
double rmsOf(const AudioBuffer& b, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i)
    for (int c = 0; c < b.channels(); ++c) sum += static_cast<double>(b.at(i, c)) * b.at(i, c);
  return to > from ? std::sqrt(sum / static_cast<double>((to - from) * b.channels())) : 0.0;
}

}  // namespace

double Dynamics::seamStepDb(const AudioBuffer& b, double windowSeconds) {
  // Each window is at most half the buffer, so head and tail never overlap.
  const std::size_t n = b.frames(), w = std::min(n / 2, AudioBuffer::framesFor(windowSeconds));
  if (w == 0) return 0;
  const double head = rmsOf(b, 0, w), tail = rmsOf(b, n - w, n);
  // Positive means the loop restarts louder than it ended: head 0.2 against tail 0.1 gives about 6
  // dB. A silent side yields a fixed 200 with the matching sign, and two silent sides count as
  // level.
  if (head <= 0) return tail > 0 ? -200.0 : 0.0;
  return tail > 0 ? gainToDb(head / tail) : 200.0;
}

double Dynamics::levelSeam(AudioBuffer& b, double windowSeconds, double rampSeconds,
                           double toleranceDb, double maxLiftDb) {
  const double step = seamStepDb(b, windowSeconds);
  // Only a jump up in level is treated; a tail louder than the head is left alone.
  if (step <= toleranceDb) return 0;
  // Lifts just enough to bring the step down to the tolerance, within the cap: a step of 6 with
  // tolerance 1.5 and cap 3 gives 3 dB.
  const double lift = std::min(step - toleranceDb, maxLiftDb);
  const std::size_t n = b.frames();
  // Quarter-length caps keep the ramp, the hold and the settling from overlapping, even in a very
  // short buffer.
  const std::size_t hold = std::min(n / 4, AudioBuffer::framesFor(windowSeconds));
  const std::size_t ramp = std::min(n / 4, AudioBuffer::framesFor(rampSeconds));
  const std::size_t settle = std::min(n / 4, AudioBuffer::framesFor(0.01));
  // Raised-cosine shapes: the swell rises from 0 to 1 over the ramp before the measured
  // window, holds over it, and the settling falls from 1 to 0 just after the seam.
  auto shape = [](double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * x); };
  auto apply = [&](std::size_t i, double weight) {
    // The weight scales decibels, not gain, so weight 0 leaves a sample unchanged and weight 1
    // applies the full lift.
    const auto g = static_cast<float>(dbToGain(lift * weight));
    for (int c = 0; c < b.channels(); ++c) b.at(i, c) *= g;
  };
  const std::size_t from = n - hold - ramp;
  for (std::size_t k = 0; k < ramp; ++k)
    apply(from + k, shape(static_cast<double>(k + 1) / static_cast<double>(ramp)));
  for (std::size_t i = n - hold; i < n; ++i) apply(i, 1.0);
  // Frame 0 starts at full weight, matching the last frame, so the gain itself does not jump at
  // the seam.
  for (std::size_t k = 0; k < settle; ++k)
    apply(k, shape(1.0 - static_cast<double>(k) / static_cast<double>(settle)));
  return lift;
}

void Dynamics::fadeIn(AudioBuffer& b, double ms) {
  // A length of zero skips the loop, so the division by it is never reached.
  const std::size_t len = std::min(b.frames(), AudioBuffer::framesFor(ms / 1000.0));
  for (std::size_t i = 0; i < len; ++i)
    for (int c = 0; c < b.channels(); ++c)
      b.at(i, c) *= static_cast<float>(i) / static_cast<float>(len);
}

void Dynamics::fadeOut(AudioBuffer& b, double ms) {
  const std::size_t n = b.frames();
  const std::size_t len = std::min(n, AudioBuffer::framesFor(ms / 1000.0));
  // Counts back from the end: the last frame is multiplied by 0 and the gain rises towards the
  // body of the sound.
  for (std::size_t i = 0; i < len; ++i)
    for (int c = 0; c < b.channels(); ++c)
      b.at(n - 1 - i, c) *= static_cast<float>(i) / static_cast<float>(len);
}

void Dynamics::trimTail(AudioBuffer& b, double thresholdDb, double fadeMs) {
  // The threshold is relative to the buffer's own peak, so quiet and loud sounds are trimmed
  // alike. In a silent buffer nothing exceeds it, and the result has no frames.
  const double threshold = dbToGain(thresholdDb) * peak(b);
  std::size_t end = b.frames();
  while (end > 0) {
    bool loud = false;
    for (int c = 0; c < b.channels(); ++c) loud = loud || std::abs(b.at(end - 1, c)) > threshold;
    if (loud) break;
    --end;
  }
  b.resize(end);
  // Must follow the cut, since the fade is measured from the new end; it shapes the last kept
  // frames and adds no length.
  fadeOut(b, fadeMs);
}

void Dynamics::removeDc(AudioBuffer& b) {
  const std::size_t n = b.frames();
  if (n == 0) return;
  // Each channel has its own mean. Subtracting it also moves samples that were exactly zero, so
  // doing this after a fade would lift the faded ends off silence.
  for (int c = 0; c < b.channels(); ++c) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += b.at(i, c);
    const float mean = static_cast<float>(sum / static_cast<double>(n));
    for (std::size_t i = 0; i < n; ++i) b.at(i, c) -= mean;
  }
}

}  // namespace assetgen::sound
