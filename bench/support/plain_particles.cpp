// The hand-written particle loop: the curve, the corner arithmetic and the batching written out
// in one function, as a game without an engine would.
#include "bench/support/plain_particles.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/image_data.hpp"
#include "engine/render/software_rasterizer.hpp"
#include "engine/tween/easing.hpp"

namespace pimka::bench {

namespace {

// Decides whether a picture may be copied without blending. One pixel with alpha below 255 ends
// both loops, and a failed conversion counts as not opaque, so the picture is then blended.
bool allOpaque(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool opaque = true;
  for (int y = 0; y < rgba->h && opaque; ++y) {
    // Rows are stepped by pitch, which can be larger than 4 * w. In RGBA32 the bytes lie in memory
    // as R, G, B, A, so byte 3 of each pixel is its alpha.
    const Uint8* row =
        static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w && opaque; ++x) opaque = row[4 * x + 3] == 255;
  }
  SDL_FreeSurface(rgba);
  return opaque;
}

}  // namespace

PlainParticles::PlainParticles(const std::vector<std::shared_ptr<pk::ImageData>>& images, int width,
                               int height, int count, uint64_t seed, bool turning, Draw draw)
    : draw_(draw), width_(width), height_(height), pictures_(images) {
  std::vector<SDL_Surface*> pictures;
  for (const auto& i : images) {
    // The surface pointers collected here are borrowed; the shared pointers copied into pictures_
    // keep the images alive.
    if (!i->ensureSurface()) throw std::runtime_error("a picture without pixels: " + i->path);
    pictures.push_back(i->surface);
  }
  if (draw_ == Draw::Rasterizer) raster_ = std::make_unique<pk::SoftwareRasterizer>();
  target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!target_) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(target_);
  if (!renderer_) {
    SDL_FreeSurface(target_);
    throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
  }
  for (SDL_Surface* s : pictures) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t) throw std::runtime_error(std::string("no texture: ") + SDL_GetError());
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_.push_back(t);
    opaque_.push_back(allOpaque(s));
  }
  const int kinds = static_cast<int>(pictures.size());
  particles_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Particle p{ParticleMotion(seed, i, turning), 0, 0, 0, {}, {}, {}, 0, 0, false};
    // Spreads the pictures in contiguous runs, so neighbours share a texture and can share a
    // batch. With 3 pictures and 10 particles, 0 to 3 show picture 0, 4 to 6 picture 1 and 7 to 9
    // picture 2.
    p.texture = static_cast<int>(static_cast<size_t>(i) * kinds / count);
    p.width = static_cast<float>(pictures[static_cast<size_t>(p.texture)]->w);
    p.height = static_cast<float>(pictures[static_cast<size_t>(p.texture)]->h);
    p.opaque = opaque_[static_cast<size_t>(p.texture)];
    // first() and next() draw from one random stream, so their order fixes the path; swapping them
    // or adding a draw would change every later leg.
    p.now = p.from = p.motion.first();
    const ParticleLeg leg = p.motion.next(p.now);
    p.to = leg.to;
    p.time = leg.time;
    // Legs are timed from virtual time 0. They last 400 to 1400 ms, so a first frame at 5000 would
    // find all of them finished.
    p.startAt = 0;
    particles_.push_back(p);
  }
  // Room for every particle in a single batch: four corners and six indices each. flush() clears
  // the vectors but keeps their capacity.
  vertices_.reserve(static_cast<size_t>(count) * 4);
  indices_.reserve(static_cast<size_t>(count) * 6);
}

PlainParticles::~PlainParticles() {
  // Textures belong to the renderer and the renderer draws into target_, so they go in that order.
  for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(target_);
}

void PlainParticles::flush(SDL_Texture* texture, SDL_BlendMode mode) {
  // Also covers the first batch change in frame(), when the texture is still null and nothing has
  // been collected.
  if (indices_.empty()) return;
  SDL_SetTextureBlendMode(texture, mode);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

void PlainParticles::move(double now) {
  // Move: the same curve as the engine's transitions; a finished leg lands exactly on its end
  // and the next one starts from there at this frame's time.
  for (Particle& p : particles_) {
    // A leg begun at 1000 with time 800 is at 0.5 when now is 1400. A zero time counts as finished
    // instead of dividing by zero. At most one leg ends per call, however far now has jumped.
    const double progress = p.time > 0 ? (now - p.startAt) / p.time : 1.0;
    if (progress >= 1) {
      p.now = p.from = p.to;
      const ParticleLeg leg = p.motion.next(p.now);
      p.to = leg.to;
      p.time = leg.time;
      p.startAt = now;
      continue;
    }
    const double e = pk::easing::inOutQuad(progress);
    auto mix = [e](float a, float b) { return static_cast<float>(a + (b - a) * e); };
    p.now.x = mix(p.from.x, p.to.x);
    p.now.y = mix(p.from.y, p.to.y);
    // Rotation is not wrapped at 360: a leg from 350 to 500 turns 150 degrees forward.
    p.now.rotation = mix(p.from.rotation, p.to.rotation);
    p.now.scale = mix(p.from.scale, p.to.scale);
    p.now.alpha = mix(p.from.alpha, p.to.alpha);
  }
}

// The quads the engine sends its rasteriser for these particles: the corners in screen pixels,
// the whole picture, white with the particle's alpha, copied where the picture is opaque and
// fully visible, blended elsewhere.
void PlainParticles::rasterize(float view, float offX, float offY) {
  using Blend = pk::SoftwareRasterizer::Blend;
  raster_->begin(target_);
  raster_->clear({0, 0, 0, 255});
  drawCalls_ = 0;
  for (const Particle& p : particles_) {
    if (p.now.alpha <= 0) continue;
    // Rounds to the nearest step, so 0.5 gives 128, and clamps before narrowing because a Uint8
    // would wrap above 255.
    const Uint8 a =
        static_cast<Uint8>(std::clamp(static_cast<int>(p.now.alpha * 255.0f + 0.5f), 0, 255));
    if (a == 0) continue;
    const auto& image = pictures_[static_cast<size_t>(p.texture)];
    const float r = p.now.rotation * 3.14159265358979323846f / 180.0f;
    // Scale and view are folded into the sine and cosine, so corner() turns and sizes in one step.
    // At 90 degrees and scale 1, offset (-20, -10) lands at (+10, -20) from the centre, clockwise
    // on a screen whose y runs down.
    const float cs = std::cos(r) * p.now.scale * view, sn = std::sin(r) * p.now.scale * view;
    const float cx = p.now.x * view + offX, cy = p.now.y * view + offY;
    const float hw = p.width / 2, hh = p.height / 2;
    auto corner = [&](float dx, float dy) {
      return pk::Vec2{cx + cs * dx - sn * dy, cy + sn * dx + cs * dy};
    };
    const pk::Vec2 q[4] = {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)};
    const float part[4] = {0, 0, p.width, p.height};
    raster_->quad(q, image, part, {255, 255, 255, a},
                  a == 255 && p.opaque ? Blend::None : Blend::Blend);
    ++drawCalls_;
  }
  raster_->finish();
}

void PlainParticles::frame(double now) {
  move(now);

  // Draw: the 960 x 720 canvas scaled to fit the screen and centred.
  const float view = std::min(width_ / 960.0f, height_ / 720.0f);
  // At 1280 x 720 view is 1, offX 160 and offY 0, so canvas x -160 falls on the left edge.
  const float offX = (width_ - 960.0f * view) / 2, offY = (height_ - 720.0f * view) / 2;
  if (draw_ == Draw::Rasterizer) {
    rasterize(view, offX, offY);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  drawCalls_ = 0;
  if (draw_ == Draw::CopyEx) {
    for (const Particle& p : particles_) {
      if (p.now.alpha <= 0) continue;
      SDL_Texture* tex = textures_[static_cast<size_t>(p.texture)];
      // Alpha and blend mode are state of the texture, which many particles share, so they are set
      // again before each copy.
      SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::clamp(
                                      static_cast<int>(p.now.alpha * 255.0f + 0.5f), 0, 255)));
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      const float w = p.width * p.now.scale * view, h = p.height * p.now.scale * view;
      // The rectangle is the unrotated one; with a null centre SDL turns it about its middle, by
      // an angle in degrees.
      const SDL_FRect dst{p.now.x * view + offX - w / 2, p.now.y * view + offY - h / 2, w, h};
      SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, p.now.rotation, nullptr, SDL_FLIP_NONE);
      ++drawCalls_;
    }
    SDL_RenderFlush(renderer_);
    return;
  }
  SDL_Texture* batchTexture = nullptr;
  SDL_BlendMode batchMode = SDL_BLENDMODE_BLEND;
  for (const Particle& p : particles_) {
    if (p.now.alpha <= 0) continue;
    const Uint8 a =
        static_cast<Uint8>(std::clamp(static_cast<int>(p.now.alpha * 255.0f + 0.5f), 0, 255));
    SDL_Texture* tex = textures_[static_cast<size_t>(p.texture)];
    const SDL_BlendMode mode = a == 255 && p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Quads stay in particle order, so overlaps look the same as when drawn singly. One fully
    // opaque quad amid blended ones of its texture splits the run into three calls.
    if (tex != batchTexture || mode != batchMode) {
      flush(batchTexture, batchMode);
      batchTexture = tex;
      batchMode = mode;
    }
    const float r = p.now.rotation * 3.14159265358979323846f / 180.0f;
    const float cs = std::cos(r) * p.now.scale * view, sn = std::sin(r) * p.now.scale * view;
    const float cx = p.now.x * view + offX, cy = p.now.y * view + offY;
    const float hw = p.width / 2, hh = p.height / 2;
    const SDL_Color c{255, 255, 255, a};
    // Taken before the corners are added. The third quad of a batch has base 8 and gives triangles
    // 8, 9, 10 and 8, 10, 11.
    const int base = static_cast<int>(vertices_.size());
    auto corner = [&](float dx, float dy, float u, float v) {
      vertices_.push_back({{cx + cs * dx - sn * dy, cy + sn * dx + cs * dy}, c, {u, v}});
    };
    corner(-hw, -hh, 0, 0);
    corner(hw, -hh, 1, 0);
    corner(hw, hh, 1, 1);
    corner(-hw, hh, 0, 1);
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  // No later particle triggers the last batch, so it is sent here.
  flush(batchTexture, batchMode);
  // SDL may hold draw commands in a queue; this runs them, so target() shows the finished frame.
  SDL_RenderFlush(renderer_);
}

}  // namespace pimka::bench
