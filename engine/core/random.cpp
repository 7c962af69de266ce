// Random numbers with inclusive, truncated bounds.
#include "engine/core/random.hpp"

#include <cmath>
#include <utility>

namespace pk {

// Both methods draw from gen_, so the order of calls shapes a seeded run. Here between(3.9, -1.5)
// truncates to 3 and -1, swaps them and draws from -1 to 3.
int64_t Random::between(double lo, double hi) {
  auto a = static_cast<int64_t>(std::trunc(lo));
  auto b = static_cast<int64_t>(std::trunc(hi));
  if (a > b) std::swap(a, b);
  std::uniform_int_distribution<int64_t> dist(a, b);
  return dist(gen_);
}

double Random::unit() {
  std::uniform_real_distribution<double> dist(0.0, 1.0);
  return dist(gen_);
}

}  // namespace pk
