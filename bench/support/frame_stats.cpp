// Median and nearest-rank percentile of frame times, and the wall clock the benchmarks read.
#include "bench/support/frame_stats.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pimka::bench {

FrameStats FrameStats::of(std::vector<double> ms) {
  FrameStats s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  const std::size_t n = ms.size();
  s.frames = n;
  s.median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  // Nearest rank: the ceil(0.99 n)-th smallest value.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
  s.p99 = ms[std::clamp<std::size_t>(rank, 1, n) - 1];
  s.max = ms.back();
  return s;
}

double wallMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace pimka::bench
