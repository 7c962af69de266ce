// Window or off-screen renderer (SDL on a window, our CPU rasteriser off-screen), the frame
// drawing and screenshots.
#include "engine/render/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/console.hpp"
#include "engine/display/display_object.hpp"

namespace pk {

Renderer::Renderer(const RendererConfig& config, Console& console)
    : config_(config), console_(console), owner_(std::make_shared<int>(0)) {
  if (config_.width <= 0 || config_.height <= 0)
    throw std::invalid_argument("Renderer: the screen size must be positive");
  if (config_.headless) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32,
                                             SDL_PIXELFORMAT_RGBA32);
    if (!target_) throw std::runtime_error(std::string("Renderer: no surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    if (!renderer_) {
      SDL_FreeSurface(target_);
      throw std::runtime_error(std::string("Renderer: no software renderer: ") + SDL_GetError());
    }
  } else {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Renderer: no video: ") + SDL_GetError());
      startedVideo_ = true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, config_.width, config_.height, flags);
    if (!window_) throw std::runtime_error(std::string("Renderer: no window: ") + SDL_GetError());
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      SDL_DestroyWindow(window_);
      throw std::runtime_error(std::string("Renderer: no renderer: ") + SDL_GetError());
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
      accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  }
  context_ = std::make_unique<RenderContext>(renderer_, owner_);
  // Off-screen frames are drawn by our own rasteriser, much faster than SDL's software
  // triangles; PIMKA_RENDERER=sdl keeps SDL's for comparing the two.
  const char* which = std::getenv("PIMKA_RENDERER");
  if (target_ && !(which && std::string(which) == "sdl")) context_->useSoftwareTarget(target_);
}

Renderer::~Renderer() {
  context_.reset();
  // From here on pictures no longer own their textures: the renderer frees them all.
  owner_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
  if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Renderer::pixelWidth() const {
  if (target_) return target_->w;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Renderer::pixelHeight() const {
  if (target_) return target_->h;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

Letterbox Renderer::letterboxFor(int w, int h) {
  Letterbox lb;
  if (w <= 0 || h <= 0) return lb;
  lb.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  lb.offsetX = (w - kCanvasWidth * lb.scale) / 2;
  lb.offsetY = (h - kCanvasHeight * lb.scale) / 2;
  lb.left = -lb.offsetX / lb.scale;
  lb.right = kCanvasWidth - lb.left;
  lb.top = -lb.offsetY / lb.scale;
  lb.bottom = kCanvasHeight - lb.top;
  return lb;
}

Letterbox Renderer::letterbox() const {
  return letterboxFor(pixelWidth(), pixelHeight());
}

Vec2 Renderer::pixelToCanvas(Vec2 p) const {
  Letterbox lb = letterbox();
  return {(p.x - lb.offsetX) / lb.scale, (p.y - lb.offsetY) / lb.scale};
}

Vec2 Renderer::canvasToPixel(Vec2 c) const {
  Letterbox lb = letterbox();
  return {c.x * lb.scale + lb.offsetX, c.y * lb.scale + lb.offsetY};
}

void Renderer::drawFrame(DisplayObject& root) {
  context_->resetFrameStats();
  if (context_->software()) {
    context_->begin(pixelWidth(), pixelHeight());
    context_->clear({0, 0, 0, 255});
    root.draw(*context_, Affine{}, 1);
    context_->end();
    context_->effects().endFrame();
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  context_->begin(pixelWidth(), pixelHeight());
  root.draw(*context_, Affine{}, 1);
  context_->end();
  context_->effects().endFrame();
}

void Renderer::render(DisplayObject& root) {
  drawFrame(root);
  if (window_) {
    SDL_RenderPresent(renderer_);
  } else {
    SDL_RenderFlush(renderer_);
  }
}

SDL_Surface* Renderer::readFrame() {
  if (target_) {
    SDL_RenderFlush(renderer_);
    return SDL_ConvertSurfaceFormat(target_, SDL_PIXELFORMAT_RGBA32, 0);
  }
  int w = pixelWidth(), h = pixelHeight();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

SDL_Surface* Renderer::capture(DisplayObject& root) {
  drawFrame(root);
  return readFrame();
}

bool Renderer::screenshot(DisplayObject& root, const std::string& path) {
  SDL_Surface* s = capture(root);
  if (!s) {
    console_.print(std::string("screenshot failed: ") + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) console_.print("screenshot failed: " + path + ": " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace pk
