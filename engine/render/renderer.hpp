// The renderer: draws the Stage with the 960 x 720 canvas letter-boxed (scaled uniformly and
// centred), and writes screenshots as PNG. Off-screen (headless runs) frames are drawn by our
// CPU rasteriser on a surface of the screen's pixel size. On a window they are drawn by the
// CPU rasteriser too and uploaded once a frame through a streaming texture, unless a graphics
// card draws them through SDL_RenderGeometry (see RenderPath).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/geometry.hpp"
#include "engine/render/render_context.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace pk {

class Assets;
class Console;
class DisplayObject;

struct RendererConfig {
  int width = 1280;  // pixels
  int height = 720;  // pixels
  bool headless = true;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Pimka";
  std::string iconPath{};  // picture file shown as the window's icon; empty = the system's
};

// How frames reach the screen. `PIMKA_RENDERER=cpu` or `=sdl` in the environment forces one;
// otherwise a window with a graphics card uses Sdl, every other window (SDL's software
// renderer, or OpenGL drawn on the CPU, which SDL reports as accelerated) and every off-screen
// frame uses Cpu.
enum class RenderPath {
  Cpu,  // our rasteriser into memory; on a window, uploaded through a streaming texture
  Sdl,  // textured triangles sent to SDL_RenderGeometry
};

// Where the canvas lies on the screen.
struct Letterbox {
  float scale = 1;                 // pixels per canvas unit
  float offsetX = 0, offsetY = 0;  // pixel position of canvas (0, 0)
  // The visible canvas area: LEFT, TOP, RIGHT, BOTTOM (LEFT is -160 on 1280 x 720).
  float left = 0, top = 0, right = 960, bottom = 720;
};

class Renderer {
 public:
  static constexpr float kCanvasWidth = 960;
  static constexpr float kCanvasHeight = 720;

  // Headless: needs no video subsystem. Windowed: initialises SDL video if nobody has.
  // Throws std::runtime_error when neither a window nor a surface can be made.
  Renderer(const RendererConfig& config, Console& console);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool headless() const { return config_.headless; }
  int pixelWidth() const;
  int pixelHeight() const;
  // The frame's new size: off-screen a new frame of width x height pixels; on a window the
  // window is asked for that size in window units unless it has it. False (and a console
  // line) when the off-screen frame cannot be made, or off-screen on SDL's own path, whose
  // textures belong to the frame it was made on.
  bool resize(int width, int height);

  // The screen shape the current layout was made for. Following the screen (the default, or
  // 0 x 0) the canvas is letter-boxed into the screen as it is; held at another shape, the
  // visible canvas area of that shape is fitted into the screen whole, centred, and nothing
  // outside it is drawn, so a screen laid out for one shape is shown right on another until
  // it is laid out again.
  void setLayoutSize(int width, int height);
  int layoutWidth() const { return layoutWidth_ > 0 ? layoutWidth_ : pixelWidth(); }
  int layoutHeight() const { return layoutHeight_ > 0 ? layoutHeight_ : pixelHeight(); }
  bool layoutFollowsScreen() const;

  Letterbox letterbox() const;
  static Letterbox letterboxFor(int pixelWidth, int pixelHeight);
  // Pixel position (e.g. a mouse event) to canvas units, and back.
  Vec2 pixelToCanvas(Vec2 pixel) const;
  Vec2 canvasToPixel(Vec2 canvas) const;

  // Whether frames drawn by the CPU rasteriser wait for a double-density copy drawn for the
  // first time (off, the off-screen default: every frame the same) or draw the picture itself
  // while a worker makes the copy ready (on, a window's default). `preparing()` counts the
  // copies still being made ready.
  void setPrepareAhead(bool on);
  int preparing() const;

  // Frames drawn by the CPU rasteriser draw again only what changed since the frame before,
  // and a window is sent only those rectangles (nothing at all when nothing changed). On by
  // default on a window (`PIMKA_RENDER_DAMAGE=0` turns it off, to compare), off off-screen;
  // the pixels are the same either way.
  void setDamageTracking(bool on) { context_->setDamageTracking(on); }
  bool damageTracking() const { return context_->damageTracking(); }
  // The next frame is drawn and shown whole (the window was uncovered, say).
  void invalidateFrame();
  // What the last CPU frame drew again, in pixels (the whole frame, some rectangles of it, or
  // none when nothing changed); empty on SDL's path.
  std::vector<SDL_Rect> lastDamage() const;

  // Draws the tree under `root` (normally the Stage) and, on a window, shows it.
  void render(DisplayObject& root);
  // Draws the tree and writes the picture as PNG at the screen's pixel size. Returns false
  // (and prints why) when the file cannot be written.
  bool screenshot(DisplayObject& root, const std::string& path);
  // Draws the tree and returns a copy of the frame (RGBA32, the caller frees it); tests read
  // pixels from it.
  SDL_Surface* capture(DisplayObject& root);
  // What the window shows now, read back from SDL's renderer (RGBA32, the caller frees it;
  // null off-screen or when the renderer cannot read). Tests compare it with capture().
  SDL_Surface* readShownFrame();

  SDL_Window* window() const { return window_; }
  // The SDL renderer the frames are shown through (off-screen: SDL's software renderer on the
  // frame surface, used only on the Sdl path).
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  // A graphics card draws (false for SDL's software renderer and for OpenGL on the CPU).
  bool accelerated() const { return accelerated_; }
  RenderPath path() const { return path_; }
  // One line for the console and the benchmarks: the path, SDL's renderer and, for OpenGL,
  // the driver's name.
  const std::string& description() const { return description_; }
  const RenderStats& stats() const { return context_->stats(); }
  EffectCache& effects() { return context_->effects(); }
  // The largest texture SDL's renderer takes, as read from it; tests set a card's smaller one.
  void setTextureLimit(int width, int height) { context_->setTextureLimit(width, height); }

 private:
  void openWindow();
  // The window's CPU frame and its streaming texture, (re)made at the output's size.
  bool prepareWindowFrame();
  // Uploads what the last CPU frame drew and shows it; nothing when nothing changed.
  void presentWindowFrame();
  void drawFrame(DisplayObject& root);
  SDL_Surface* readFrame();

  RendererConfig config_;
  Console& console_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;           // headless frame
  SDL_Surface* rendererSurface_ = nullptr;  // the off-screen surface SDL's renderer draws on
  int layoutWidth_ = 0, layoutHeight_ = 0;
  SDL_Surface* frame_ = nullptr;   // a window's CPU frame (RGBA32)
  SDL_Texture* upload_ = nullptr;  // its streaming texture
  Uint32 uploadFormat_ = 0;
  bool softwareWindow_ = false;  // SDL's software renderer: the window surface keeps frames
  bool showWhole_ = true;        // the next window frame is uploaded and shown whole
  bool accelerated_ = false;
  RenderPath path_ = RenderPath::Cpu;
  std::string description_;
  bool startedVideo_ = false;
  std::shared_ptr<int> owner_;  // textures made by this renderer are tied to it
  std::unique_ptr<RenderContext> context_;
};

}  // namespace pk
