// Particle paths from a small counter-based generator (splitmix64), one stream per particle,
// so the order in which the two loops restart their particles cannot change where they go.
#include "bench/support/particle_motion.hpp"

namespace pimka::bench {

ParticleMotion::ParticleMotion(uint64_t seed, int index, bool turning)
    : state_(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(index) * 0xD1B54A32D192ED03ull),
      turning_(turning) {}

float ParticleMotion::uniform(float lo, float hi) {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
  return lo + (hi - lo) * unit;
}

ParticleLook ParticleMotion::first() {
  ParticleLook p;
  p.x = uniform(kLeft + 30, kRight - 30);
  p.y = uniform(kTop + 30, kBottom - 30);
  p.rotation = uniform(0, 360);
  if (!turning_) p.rotation = 0;
  p.scale = uniform(0.5f, 1.6f);
  p.alpha = uniform(0.25f, 1.0f);
  return p;
}

ParticleLeg ParticleMotion::next(const ParticleLook& from) {
  ParticleLeg leg;
  leg.to.x = uniform(kLeft + 30, kRight - 30);
  leg.to.y = uniform(kTop + 30, kBottom - 30);
  leg.to.rotation = from.rotation + uniform(-270, 270);
  if (!turning_) leg.to.rotation = 0;
  leg.to.scale = uniform(0.5f, 1.6f);
  leg.to.alpha = uniform(0.25f, 1.0f);
  leg.time = uniform(400, 1400);
  return leg;
}

}  // namespace pimka::bench
