// The plain side of the particle benchmark: the same particles, moved by the same curves
// computed by hand, drawn as textured quads straight into an off-screen surface, either through
// the engine's own CPU rasteriser (the same quads the engine sends it, so the same pixels) or
// through SDL's software renderer (SDL_RenderGeometry, one call per run of one texture). No
// display tree, no transition list, no callbacks: what the engine's frame is measured against.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/particle_motion.hpp"

namespace pk {
class SoftwareRasterizer;
struct ImageData;
}  // namespace pk

namespace pimka::bench {

class PlainParticles {
 public:
  // How the quads are drawn: by the engine's CPU rasteriser (what the engine draws with), as
  // triangles through SDL's software renderer (SDL_RenderGeometry), or one SDL_RenderCopyExF
  // per particle (SDL's own rotated copy).
  enum class Draw { Rasterizer, Geometry, CopyEx };

  // Draws the pictures the engine draws (shared, so the rasteriser reads the same
  // premultiplied pixels); SDL's paths make their own textures from them. Particle i shows
  // picture i * size / count, as in EngineParticles. Throws std::runtime_error without a
  // renderer.
  PlainParticles(const std::vector<std::shared_ptr<pk::ImageData>>& pictures, int width, int height,
                 int count, uint64_t seed, bool turning = true, Draw draw = Draw::Rasterizer);
  ~PlainParticles();
  PlainParticles(const PlainParticles&) = delete;
  PlainParticles& operator=(const PlainParticles&) = delete;

  // Moves every particle to virtual time `now` (ms) and draws the frame.
  void frame(double now);
  // The frame drawn last (RGBA32, owned here).
  SDL_Surface* target() const { return target_; }
  int drawCalls() const { return drawCalls_; }

 private:
  struct Particle {
    ParticleMotion motion;
    int texture = 0;
    float width = 0, height = 0;
    ParticleLook from, to, now;
    double startAt = 0, time = 0;
    bool opaque = false;
  };
  void flush(SDL_Texture* texture, SDL_BlendMode mode);
  void move(double now);
  void rasterize(float view, float offX, float offY);

  Draw draw_;
  int width_, height_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<pk::SoftwareRasterizer> raster_;
  std::vector<std::shared_ptr<pk::ImageData>> pictures_;
  std::vector<SDL_Texture*> textures_;
  std::vector<bool> opaque_;
  std::vector<Particle> particles_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

}  // namespace pimka::bench
