// A small deterministic noise source (xorshift64*), the same on every machine and standard
// library, so that noisy sounds (claps, whooshes, pops) come out byte-identical on every run.
#pragma once

#include <cstdint>

namespace assetgen::sound {

class Noise {
 public:
  explicit Noise(std::uint64_t seed)
      : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
    if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;
  }

  std::uint64_t nextBits() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(nextBits() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [-1, 1).
  float bipolar() { return static_cast<float>(unit() * 2.0 - 1.0); }
  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

 private:
  std::uint64_t state_;
};

}  // namespace assetgen::sound
