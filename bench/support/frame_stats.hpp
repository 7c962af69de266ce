// What the benchmark tables print about a run of measured frames: the median and the 99th
// percentile (nearest rank) of wall-clock milliseconds, with the frame count and the worst.
#pragma once

#include <cstddef>
#include <vector>

namespace pimka::bench {

struct FrameStats {
  std::size_t frames = 0;
  double median = 0;  // ms
  double p99 = 0;     // ms; the smallest time at least 99 % of the frames took no longer than
  double max = 0;     // ms

  // Summarises `ms` (any order; taken by value because it is sorted). All zero when empty.
  static FrameStats of(std::vector<double> ms);
};

// Wall-clock milliseconds since an arbitrary fixed point (steady, not the game's clock).
double wallMs();

}  // namespace pimka::bench
