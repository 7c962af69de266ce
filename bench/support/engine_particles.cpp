// Building the engine's particle scene and restarting each particle's transition from its own
// completion callback, as the games' emitters do.
#include "bench/support/engine_particles.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/console.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/image_data.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka::bench {

namespace {

pk::EngineConfig configFor(const std::string& assetDir, const std::string& dataDir, int width,
                           int height, uint64_t seed) {
  pk::EngineConfig c;
  c.screenWidth = width;
  c.screenHeight = height;
  c.headless = true;
  c.assetDir = assetDir;
  c.dataDir = dataDir;
  c.seed = seed;
  c.date = "2024-05-17";
  c.locale = "en_US";
  return c;
}

// A 56 x 56 soft disc in one colour, fading to transparent at its rim.
std::shared_ptr<pk::ImageData> generatedDisc(int index, Uint8 r, Uint8 g, Uint8 b) {
  const int size = 56;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < size; ++y) {
    Uint8* row = static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < size; ++x) {
      // Distances run from the disc's middle to each pixel's centre, as a share of the radius. The
      // half pixel keeps the disc symmetric: column 0 gives -27.5 / 28 and column 55 gives 27.5 /
      // 28.
      const float dx = (x + 0.5f - size / 2.0f) / (size / 2.0f);
      const float dy = (y + 0.5f - size / 2.0f) / (size / 2.0f);
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      row[4 * x + 0] = r;
      row[4 * x + 1] = g;
      row[4 * x + 2] = b;
      // The square root keeps the disc fuller towards its rim than a straight fade would: halfway
      // out, a is 0.5 and the stored alpha is 180 instead of 128. Corners lie beyond the radius,
      // where the clamp has made a zero.
      row[4 * x + 3] = static_cast<Uint8>(std::lround(255 * std::sqrt(a)));
    }
  }
  return std::make_shared<pk::ImageData>("generated disc " + std::to_string(index), s);
}

}  // namespace

std::vector<std::string> particlePicturePaths() {
  std::vector<std::string> paths = {"images/hearts.png"};
  for (int i = 1; i <= 4; ++i) paths.push_back("brillo" + std::to_string(i) + ".png");
  for (int i = 0; i <= 8; ++i) paths.push_back("particle" + std::to_string(i) + ".png");
  return paths;
}

EngineParticles::EngineParticles(const std::string& assetDir, const std::string& dataDir, int width,
                                 int height, int count, uint64_t seed, bool turning)
    : engine_(configFor(assetDir, dataDir, width, height, seed)) {
  engine_.console().setEcho(false);
  for (const auto& path : particlePicturePaths()) {
    // Missing files and placeholder images are both left out, so pictures_ stays empty unless a
    // real picture was loaded, and that is what selects the generated discs below.
    if (!engine_.assets().exists(path)) continue;
    auto data = engine_.assets().image(path);
    if (data && !data->placeholder) pictures_.push_back(std::move(data));
  }
  if (!pictures_.empty()) {
    pictureSource_ = std::to_string(pictures_.size()) + " particle images from " + assetDir;
  } else {
    pictures_ = {generatedDisc(0, 255, 90, 160), generatedDisc(1, 255, 210, 60),
                 generatedDisc(2, 90, 200, 255)};
    pictureSource_ = "3 generated discs (no particle images under " + assetDir + ")";
  }

  layer_ = std::make_shared<pk::Group>();
  engine_.stage().scenes().insert(layer_);
  particles_.reserve(static_cast<size_t>(count));
  const int kinds = static_cast<int>(pictures_.size());
  for (int i = 0; i < count; ++i) {
    // Pictures are dealt out in consecutive blocks, so neighbours in the group mostly share one.
    // With 3 pictures and 10 particles, 0 to 3 show the first, 4 to 6 the second and 7 to 9 the
    // third.
    auto image = std::make_shared<pk::Image>(pictures_[static_cast<size_t>(i) * kinds / count]);
    ParticleMotion motion(seed, i, turning);
    const ParticleLook p = motion.first();
    image->x = p.x;
    image->y = p.y;
    image->rotation = p.rotation;
    image->xScale = image->yScale = p.scale;
    image->alpha = p.alpha;
    layer_->insert(image);
    // The motion is stored after first() has drawn its numbers, so the stored copy carries on the
    // same random stream. Storing it earlier would make the first leg repeat the numbers used for
    // the starting look.
    particles_.push_back({std::move(image), motion});
  }
  // Transitions start only once particles_ is complete, because startLeg looks its particle up
  // there by index.
  for (int i = 0; i < count; ++i) startLeg(i);
}

// The completion callbacks hold `this`, and members are destroyed in reverse order, particles_
// before engine_. Cancelling here drops the pending transitions while everything they refer to
// still exists.
EngineParticles::~EngineParticles() {
  engine_.tweens().cancelAll();
}

// Takes the image's present values as the start of the next leg, so each leg continues from where
// the last one left the image. xScale stands for both scales, which are always set together here.
void EngineParticles::startLeg(int i) {
  Particle& p = particles_[static_cast<size_t>(i)];
  const pk::Image& img = *p.image;
  const ParticleLeg leg = p.motion.next({img.x, img.y, img.rotation, img.xScale, img.alpha});
  engine_.tweens().to(p.image,
                      {.x = leg.to.x,
                       .y = leg.to.y,
                       .rotation = leg.to.rotation,
                       .xScale = leg.to.scale,
                       .yScale = leg.to.scale,
                       .alpha = leg.to.alpha},
                      {.time = leg.time, .easing = pk::easing::inOutQuad, .onComplete = [this, i] {
                         // Each completion starts exactly one successor, which keeps one
                         // transition per particle. The index is captured, and the particle is
                         // looked up afresh on every call.
                         startLeg(i);
                       }});
}

SDL_Surface* EngineParticles::capture() {
  return engine_.renderer().capture(engine_.stage());
}

int EngineParticles::drawCalls() {
  return engine_.renderer().stats().drawCalls;
}

}  // namespace pimka::bench
