// The one process-wide random generator of a run (owned by the Engine). Deterministic for a
// given seed, so the same seed and the same input give the same run.
#pragma once

#include <cstdint>
#include <random>

namespace pk {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }

  // A whole number between two bounds, both included. Each bound is first truncated toward
  // zero; the bounds may come in either order.
  int64_t between(double lo, double hi);
  // A whole number from 1 to n (n >= 1).
  int64_t upTo(int64_t n) { return between(1, static_cast<double>(n)); }
  // A real number in [0, 1).
  double unit();

 private:
  std::mt19937_64 gen_;
};

}  // namespace pk
