// Random numbers with inclusive, truncated bounds. The generator's words are turned into
// numbers here rather than by the standard distributions, whose results each C++ library
// computes its own way: the same seed gives the same run on the desktop and in the browser.
#include "engine/core/random.hpp"

#include <cmath>
#include <limits>
#include <utility>

namespace pk {

int64_t Random::between(double lo, double hi) {
  auto a = static_cast<int64_t>(std::trunc(lo));
  auto b = static_cast<int64_t>(std::trunc(hi));
  if (a > b) std::swap(a, b);
  const uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
  if (span == std::numeric_limits<uint64_t>::max()) return static_cast<int64_t>(gen_());
  const uint64_t range = span + 1;
  // Words above the largest multiple of `range` are drawn again, so every value is equally
  // likely.
  const uint64_t limit =
      std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % range;
  uint64_t word = gen_();
  while (word >= limit) word = gen_();
  return static_cast<int64_t>(static_cast<uint64_t>(a) + word % range);
}

double Random::unit() {
  // The top 53 bits as a fraction: every value a multiple of 2^-53, below 1.
  return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

}  // namespace pk
