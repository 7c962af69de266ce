// Window or off-screen renderer: the choice of path, the CPU frame's upload to a window, the
// frame drawing and screenshots.
#include "engine/render/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/console.hpp"
#include "engine/display/display_object.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pk {

namespace {

std::string forcedPath() {
  const char* which = std::getenv("PIMKA_RENDERER");
  return which ? which : "";
}

// The name an OpenGL renderer's driver gives itself (empty for other renderers). The
// renderer's context is current right after it is made.
std::string glDriverName(const SDL_RendererInfo& info) {
  if (std::strncmp(info.name, "opengl", 6) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get) return "";
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = get(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : "";
}

// False where the machine plainly has no graphics device (Linux without a DRM or NVIDIA
// device node): there OpenGL can only be drawn on the CPU, and opening it only to learn so
// leaves its driver loaded (60 MB resident for llvmpipe). True wherever that cannot be told.
bool mayHaveGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  return std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidia0", ec);
#else
  return true;
#endif
}

// OpenGL drivers that draw on the CPU (SDL counts them as accelerated).
bool drawsOnTheCpu(const std::string& glName) {
  for (const char* n :
       {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer", "GDI Generic"}) {
    if (glName.find(n) != std::string::npos) return true;
  }
  return false;
}

bool offersFormat(const SDL_RendererInfo& info, Uint32 format) {
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    if (info.texture_formats[i] == format) return true;
  return false;
}

// The two 32-bit formats whose red and blue sit the other way round from RGBA32.
bool swapsRedAndBlue(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// Copies `n` RGBA32 pixels with red and blue exchanged.
void copySwappingRedBlue(Uint32* dst, const Uint32* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
  for (; i + 4 <= n; i += 4) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i q = _mm_or_si128(_mm_and_si128(p, keep),
                             _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low),
                                          _mm_slli_epi32(_mm_and_si128(p, low), 16)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), q);
  }
#endif
  for (; i < n; ++i) {
    Uint32 p = src[i];
    dst[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFF) | ((p & 0xFF) << 16);
  }
}

}  // namespace

Renderer::Renderer(const RendererConfig& config, Console& console)
    : config_(config), console_(console), owner_(std::make_shared<int>(0)) {
  if (config_.width <= 0 || config_.height <= 0)
    throw std::invalid_argument("Renderer: the screen size must be positive");
  const std::string forced = forcedPath();
  if (config_.headless) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32,
                                             SDL_PIXELFORMAT_RGBA32);
    if (!target_) throw std::runtime_error(std::string("Renderer: no surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    rendererSurface_ = target_;
    if (!renderer_) {
      SDL_FreeSurface(target_);
      throw std::runtime_error(std::string("Renderer: no software renderer: ") + SDL_GetError());
    }
    // Off-screen frames are drawn by our own rasteriser, much faster than SDL's software
    // triangles; PIMKA_RENDERER=sdl keeps SDL's for comparing the two.
    path_ = forced == "sdl" ? RenderPath::Sdl : RenderPath::Cpu;
    description_ = path_ == RenderPath::Cpu ? "CPU rasteriser, off-screen"
                                            : "SDL's software renderer, off-screen";
  } else {
    openWindow();
  }
  context_ = std::make_unique<RenderContext>(renderer_, owner_);
  if (target_ && path_ == RenderPath::Cpu) context_->useSoftwareTarget(target_);
  if (window_ && path_ == RenderPath::Cpu) {
    const char* damage = std::getenv("PIMKA_RENDER_DAMAGE");
    context_->setDamageTracking(!(damage && std::strcmp(damage, "0") == 0));
  }
}

void Renderer::invalidateFrame() {
  context_->invalidateFrame();
  showWhole_ = true;
}

std::vector<SDL_Rect> Renderer::lastDamage() const {
  const std::vector<SDL_Rect>* d = context_->damage();
  return d ? *d : std::vector<SDL_Rect>{};
}

void Renderer::setPrepareAhead(bool on) {
  context_->setPrepareAhead(on);
}

int Renderer::preparing() const {
  return context_->preparing();
}

void Renderer::openWindow() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw std::runtime_error(std::string("Renderer: no video: ") + SDL_GetError());
    startedVideo_ = true;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config_.width, config_.height, flags);
  if (!window_) throw std::runtime_error(std::string("Renderer: no window: ") + SDL_GetError());
  if (!config_.iconPath.empty()) {
    // A missing icon is no reason not to play: the window keeps the system's.
    if (SDL_Surface* icon = IMG_Load(config_.iconPath.c_str())) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    } else {
      console_.print("no window icon: " + config_.iconPath);
    }
  }
  // SDL's software renderer draws into the window's own surface. Left to itself SDL may make
  // that surface an OpenGL texture, which costs 3-8 ms a frame where OpenGL runs on the CPU;
  // the window system's shared memory takes a frame in about one. (The environment can still
  // say otherwise.)
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const Uint32 rflags = SDL_RENDERER_ACCELERATED | (config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  const char* askedDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool driverAsked = askedDriver && *askedDriver;
  // Without a graphics device our rasteriser draws, through SDL's software renderer: OpenGL is
  // not opened at all (unless asked for by name, or SDL's own drawing is forced).
  const bool noDevice = !driverAsked && forcedPath() != "sdl" && !mayHaveGraphicsDevice();
  if (noDevice) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    throw std::runtime_error(std::string("Renderer: no renderer: ") + SDL_GetError());
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  const std::string gl = glDriverName(info);
  const bool cpuGl = drawsOnTheCpu(gl);
  accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
                 std::strcmp(info.name, "software") != 0 && !cpuGl;
  const std::string forced = forcedPath();
  path_ = forced == "sdl"   ? RenderPath::Sdl
          : forced == "cpu" ? RenderPath::Cpu
          : accelerated_    ? RenderPath::Sdl
                            : RenderPath::Cpu;
  std::string shownBy = info.name;
  if (!gl.empty()) shownBy += " (" + gl + ")";
  if (noDevice && std::strcmp(info.name, "software") == 0) shownBy += " (no graphics device)";
  if (path_ == RenderPath::Cpu && cpuGl && !driverAsked) {
    // Our frame goes through SDL's software renderer to the window system, not through an
    // OpenGL texture on the CPU. A renderer asked for by name (SDL_RENDER_DRIVER) is kept, for
    // comparing the two.
    SDL_DestroyRenderer(renderer_);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
      shownBy = "software, instead of " + shownBy;
    } else {
      renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    }
    if (!renderer_) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      throw std::runtime_error(std::string("Renderer: no renderer: ") + SDL_GetError());
    }
  }
  description_ = (path_ == RenderPath::Cpu ? "CPU rasteriser, streaming texture on "
                                           : "SDL_RenderGeometry on ") +
                 shownBy;
  console_.print("renderer: " + description_);
}

Renderer::~Renderer() {
  context_.reset();
  // From here on pictures no longer own their textures: the renderer frees them all.
  owner_.reset();
  if (upload_) SDL_DestroyTexture(upload_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_ && target_ != rendererSurface_) SDL_FreeSurface(target_);
  if (rendererSurface_) SDL_FreeSurface(rendererSurface_);
  if (frame_) SDL_FreeSurface(frame_);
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

bool Renderer::resize(int width, int height) {
  if (width < 1 || height < 1) throw std::invalid_argument("Renderer: no screen size");
  if (window_) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != width || h != height) SDL_SetWindowSize(window_, width, height);
    return true;
  }
  if (target_->w == width && target_->h == height) return true;
  if (path_ != RenderPath::Cpu) {
    console_.print("renderer: SDL's off-screen frame keeps its size");
    return false;
  }
  // Our rasteriser draws into any surface; SDL's renderer keeps the one it was made on (it is
  // only flushed on this path).
  SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!next) {
    console_.print(std::string("renderer: no frame of ") + std::to_string(width) + " x " +
                   std::to_string(height) + ": " + SDL_GetError());
    return false;
  }
  context_->useSoftwareTarget(next);
  if (target_ != rendererSurface_) SDL_FreeSurface(target_);
  target_ = next;
  return true;
}

void Renderer::setLayoutSize(int width, int height) {
  layoutWidth_ = std::max(0, width);
  layoutHeight_ = std::max(0, height);
}

bool Renderer::layoutFollowsScreen() const {
  return layoutWidth() == pixelWidth() && layoutHeight() == pixelHeight();
}

Letterbox Renderer::letterbox() const {
  const int w = pixelWidth(), h = pixelHeight();
  if (layoutFollowsScreen()) return letterboxFor(w, h);
  // The visible canvas area of the layout's shape, fitted whole into this screen.
  Letterbox lb = letterboxFor(layoutWidth(), layoutHeight());
  const float areaW = lb.right - lb.left, areaH = lb.bottom - lb.top;
  if (w <= 0 || h <= 0 || areaW <= 0 || areaH <= 0) return letterboxFor(w, h);
  lb.scale = std::min(w / areaW, h / areaH);
  lb.offsetX = (w - areaW * lb.scale) / 2 - lb.left * lb.scale;
  lb.offsetY = (h - areaH * lb.scale) / 2 - lb.top * lb.scale;
  return lb;
}

Vec2 Renderer::pixelToCanvas(Vec2 p) const {
  Letterbox lb = letterbox();
  return {(p.x - lb.offsetX) / lb.scale, (p.y - lb.offsetY) / lb.scale};
}

Vec2 Renderer::canvasToPixel(Vec2 c) const {
  Letterbox lb = letterbox();
  return {c.x * lb.scale + lb.offsetX, c.y * lb.scale + lb.offsetY};
}

bool Renderer::prepareWindowFrame() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return false;  // minimised
  if (frame_ && upload_ && frame_->w == w && frame_->h == h) return true;
  if (upload_) SDL_DestroyTexture(upload_);
  if (frame_) SDL_FreeSurface(frame_);
  upload_ = nullptr;
  context_->useSoftwareTarget(nullptr);
  frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!frame_) {
    console_.print(std::string("renderer: no frame of ") + std::to_string(w) + " x " +
                   std::to_string(h) + ": " + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // The texture in the format the renderer copies fastest: on the software renderer the
  // window's own (then the copy to the window is a plain copy of rows), elsewhere RGBA32 as
  // it is when offered. Red and blue are exchanged on the way in where they differ.
  uploadFormat_ = SDL_PIXELFORMAT_RGBA32;
  const Uint32 windowFormat = SDL_GetWindowPixelFormat(window_);
  if (std::strcmp(info.name, "software") == 0 && swapsRedAndBlue(windowFormat)) {
    uploadFormat_ = windowFormat;
  } else if (!offersFormat(info, SDL_PIXELFORMAT_RGBA32) &&
             offersFormat(info, SDL_PIXELFORMAT_ARGB8888)) {
    uploadFormat_ = SDL_PIXELFORMAT_ARGB8888;
  }
  upload_ = SDL_CreateTexture(renderer_, uploadFormat_, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!upload_) {
    console_.print(std::string("renderer: no streaming texture: ") + SDL_GetError());
    SDL_FreeSurface(frame_);
    frame_ = nullptr;
    return false;
  }
  SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_NONE);
  softwareWindow_ = std::strcmp(info.name, "software") == 0;
  showWhole_ = true;
  context_->useSoftwareTarget(frame_);
  // A window never waits for a copy drawn for the first time (PIMKA_PREPARE_AHEAD=0 makes it
  // wait, as off-screen frames do, to compare the two).
  const char* ahead = std::getenv("PIMKA_PREPARE_AHEAD");
  context_->setPrepareAhead(!(ahead && std::strcmp(ahead, "0") == 0));
  return true;
}

void Renderer::presentWindowFrame() {
  if (!frame_ || !upload_) return;
  const std::vector<SDL_Rect>* drawn = context_->damage();
  const SDL_Rect all{0, 0, frame_->w, frame_->h};
  std::vector<SDL_Rect> whole{all};
  const std::vector<SDL_Rect>& rects = showWhole_ || !drawn ? whole : *drawn;
  // Nothing drawn: the window still shows this very frame.
  if (rects.empty()) return;
  for (const SDL_Rect& r : rects) {
    const Uint8* from = static_cast<const Uint8*>(frame_->pixels) +
                        static_cast<ptrdiff_t>(r.y) * frame_->pitch +
                        4 * static_cast<ptrdiff_t>(r.x);
    if (!swapsRedAndBlue(uploadFormat_)) {
      SDL_UpdateTexture(upload_, &r, from, frame_->pitch);
      continue;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(upload_, &r, &pixels, &pitch) != 0) return;
    for (int y = 0; y < r.h; ++y) {
      copySwappingRedBlue(
          reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) +
                                    static_cast<ptrdiff_t>(y) * pitch),
          reinterpret_cast<const Uint32*>(from + static_cast<ptrdiff_t>(y) * frame_->pitch), r.w);
    }
    SDL_UnlockTexture(upload_);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  const bool partial = &rects != &whole && !(rects.size() == 1 && SDL_RectEquals(&rects[0], &all));
  if (partial && softwareWindow_) {
    // SDL's software renderer draws into the window's own surface, which keeps the last
    // frame: only the rectangles drawn again are copied there and sent to the window system.
    for (const SDL_Rect& r : rects) SDL_RenderCopy(renderer_, upload_, &r, &r);
    SDL_RenderFlush(renderer_);
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0)
      return;
  }
  // Elsewhere the back buffer holds nothing of the last frame: the whole texture is shown.
  SDL_RenderCopy(renderer_, upload_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  showWhole_ = false;
}

void Renderer::drawFrame(DisplayObject& root) {
  context_->resetFrameStats();
  if (window_ && path_ == RenderPath::Cpu && !prepareWindowFrame()) return;
  const Letterbox lb = letterbox();
  const bool fitted = !layoutFollowsScreen();
  // A layout held at another shape shows its own visible area only: what lies beyond it (off
  // its screen, waiting to slide in) stays out of the bars.
  auto drawTree = [&] {
    if (fitted) context_->pushClip({lb.left, lb.top, lb.right, lb.bottom}, Affine{});
    root.draw(*context_, Affine{}, 1);
    if (fitted) context_->popClip();
  };
  if (context_->software()) {
    context_->begin(pixelWidth(), pixelHeight(), lb.scale, lb.offsetX, lb.offsetY);
    context_->clear({0, 0, 0, 255});
    drawTree();
    context_->end();
    context_->effects().endFrame();
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  context_->begin(pixelWidth(), pixelHeight(), lb.scale, lb.offsetX, lb.offsetY);
  drawTree();
  context_->end();
  context_->effects().endFrame();
}

void Renderer::render(DisplayObject& root) {
  drawFrame(root);
  if (window_) {
    if (path_ == RenderPath::Cpu) {
      presentWindowFrame();
    } else {
      SDL_RenderPresent(renderer_);
    }
  } else {
    SDL_RenderFlush(renderer_);
  }
}

SDL_Surface* Renderer::readFrame() {
  if (target_) {
    SDL_RenderFlush(renderer_);
    return SDL_ConvertSurfaceFormat(target_, SDL_PIXELFORMAT_RGBA32, 0);
  }
  // The window's CPU frame is the picture itself, before any upload.
  if (path_ == RenderPath::Cpu) {
    return frame_ ? SDL_ConvertSurfaceFormat(frame_, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  }
  return readShownFrame();
}

SDL_Surface* Renderer::readShownFrame() {
  if (!window_) return nullptr;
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
  // This frame is not shown: the next one shown is sent whole, not as what changed since it.
  showWhole_ = true;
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
