// The path of one benchmark particle: where it starts and, each time a transition ends, where
// the next one takes it and how long it lasts. Both drawing loops of the engine benchmark give
// particle i the same motion from the same seed, so they draw the same quads frame by frame.
#pragma once

#include <cstdint>

namespace pimka::bench {

// Canvas units (the 960 x 720 design space), degrees, uniform scale, 0..1.
struct ParticleLook {
  float x = 0, y = 0, rotation = 0, scale = 1, alpha = 1;
};

struct ParticleLeg {
  ParticleLook to;
  double time = 0;  // ms
};

class ParticleMotion {
 public:
  // `turning` false keeps every rotation at 0 (axis-aligned quads, for comparison).
  ParticleMotion(uint64_t seed, int index, bool turning = true);

  // Where the particle is when the benchmark starts.
  ParticleLook first();
  // The next transition, starting from `from` (the end of the previous one).
  ParticleLeg next(const ParticleLook& from);

  // The part of the canvas a 1280 x 720 screen shows (LEFT = -160, RIGHT = 1120).
  static constexpr float kLeft = -160, kRight = 1120, kTop = 0, kBottom = 720;

 private:
  float uniform(float lo, float hi);
  uint64_t state_;
  bool turning_;
};

}  // namespace pimka::bench
