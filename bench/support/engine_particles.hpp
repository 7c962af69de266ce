// The engine's side of the particle benchmark: a headless engine at the screen's size with N
// images in one group, each moved by one TweenManager transition of position, rotation, scale
// and opacity that starts the next one when it completes, so the load never changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/particle_motion.hpp"
#include "engine/core/engine.hpp"

struct SDL_Surface;

namespace pk {
class Group;
class Image;
struct ImageData;
}  // namespace pk

namespace pimka::bench {

class EngineParticles {
 public:
  // Particle pictures come from `assetDir` when its particle images are there, else they are
  // generated (soft discs). `dataDir` takes the engine's preference store. `turning` false
  // keeps every particle unrotated.
  EngineParticles(const std::string& assetDir, const std::string& dataDir, int width, int height,
                  int count, uint64_t seed, bool turning = true);
  ~EngineParticles();

  // One engine frame (input, timers, transitions, ..., and the render when asked).
  void frame(bool render) { engine_.step(render); }
  // The current frame, drawn again (RGBA32; the caller frees it).
  SDL_Surface* capture();
  // SDL_RenderGeometry calls of the last rendered frame.
  int drawCalls();

  // The pictures in use; particle i shows picture i * size / count.
  const std::vector<std::shared_ptr<pk::ImageData>>& pictures() const { return pictures_; }
  // Where the pictures came from, for the table's heading.
  const std::string& pictureSource() const { return pictureSource_; }

 private:
  void startLeg(int i);

  pk::Engine engine_;
  std::vector<std::shared_ptr<pk::ImageData>> pictures_;
  std::string pictureSource_;
  std::shared_ptr<pk::Group> layer_;
  struct Particle {
    std::shared_ptr<pk::Image> image;
    ParticleMotion motion;
  };
  std::vector<Particle> particles_;
};

// Every particle picture found under the asset root (relative paths), in a fixed order.
std::vector<std::string> particlePicturePaths();

}  // namespace pimka::bench
