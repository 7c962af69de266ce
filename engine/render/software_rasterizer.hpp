// Draws a frame on the CPU straight into an RGBA32 surface: clears, fills, solid triangles and
// affine textured quads from premultiplied pictures, four blend modes, clip rectangles. The
// frame is recorded, then drawn in chunks of rows taken by the threads in turn, each chunk
// with its primitives in submission order. With damage tracking on, a frame is compared with
// the one before and only the pixels whose primitives changed are drawn again.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/display/geometry.hpp"
#include "engine/render/raster_span.hpp"

namespace pk {

struct ImageData;

class SoftwareRasterizer {
 public:
  using Blend = raster::Blend;

  // `threads` <= 0 picks the default: PIMKA_RENDER_THREADS when set (1 for reproducible
  // tests), else min(hardware threads, 4).
  explicit SoftwareRasterizer(int threads = 0);
  ~SoftwareRasterizer();
  SoftwareRasterizer(const SoftwareRasterizer&) = delete;
  SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

  int threads() const { return threadCount_; }

  // Starts recording a frame for `target` (SDL_PIXELFORMAT_RGBA32); the clip is the target.
  void begin(SDL_Surface* target);
  // Clips what follows; null is the whole target, an empty rectangle hides everything.
  void setClip(const SDL_Rect* clip);
  // Fills the whole target (ignores the clip), replacing what is there.
  void clear(SDL_Color color);
  // Pixels whose centres lie in [x0, x1) x [y0, y1).
  void fillRect(float x0, float y0, float x1, float y1, SDL_Color color, Blend mode);
  // A solid triangle; edges follow the top-left rule, so meshes have no gaps or seams.
  void triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color color, Blend mode);
  // The texel rectangle `part` (x, y, w, h in texels) of `image` mapped affinely onto the
  // parallelogram p[0] (part's top-left), p[1] (top-right), p[2], p[3] (bottom-left), tinted by
  // `color` (straight colour, alpha multiplies). The picture is kept alive until finish().
  void quad(const Vec2 p[4], const std::shared_ptr<ImageData>& image, const float part[4],
            SDL_Color color, Blend mode);
  // Draws what was recorded into the target and forgets it. Every chunk of rows is drawn by
  // one thread with its primitives in order, so the picture does not depend on the thread
  // count nor on which thread drew which chunk.
  void finish();

  // Textured quads are cut down to the texels that are not fully clear (on by default; the
  // pixels are the same either way, which the tests check by turning it off).
  void setCutClearMargins(bool on) { cutClearMargins_ = on; }

  // Filtered spans four pixels at a time where the processor has AVX2 (found when the program
  // runs; on by default there). The bytes are the same either way, which the tests check by
  // turning it off; turning it on where the processor lacks it changes nothing. It holds for
  // the quads recorded after it (their kernels are chosen as they are recorded).
  void setWideSpans(bool on) { wideSpans_ = on && wideSpansAvailable(); }
  bool wideSpans() const { return wideSpans_; }
  static bool wideSpansAvailable();

  // Primitives recorded since begin().
  size_t pending() const { return commands_.size(); }

  // Damage tracking: finish() compares the frame's primitives with the last frame's and draws
  // again only the pixels that a primitive added, removed or changed can reach (whole tiles of
  // kTileWidth x kChunk pixels); the rest of the target keeps the last frame's pixels, which
  // are what drawing the whole frame would give. So the target must hold the last frame as
  // this rasteriser left it: anything else that writes into it calls invalidate(). A frame
  // that does not start by covering the whole target with opaque pixels is drawn whole (its
  // pixels would depend on what was there). Off by default.
  void setDamageTracking(bool on);
  bool damageTracking() const { return tracking_; }
  // The next frame is drawn whole (the target was changed or replaced behind our back).
  void invalidate() { history_ = false; }
  // The rectangles of the target the last finish() drew (disjoint; the whole target when it
  // drew the frame whole; none when nothing changed).
  const std::vector<SDL_Rect>& damage() const { return damage_; }
  static constexpr int kTileWidth = 64;

 private:
  struct Edge {
    float x0, y0, y1, slope;  // from the upper end; covers rows with y0 <= yc < y1
  };
  struct Command {
    enum Kind : uint8_t { Clear, Polygon, Textured } kind;
    Blend mode;
    uint8_t edgeCount;
    bool bilinear;
    int x0, y0, x1, y1;  // pixel bounds already clipped, x1 / y1 exclusive
    Uint32 color;        // Clear / Polygon: premultiplied colour; Textured: the tint
    Edge edges[4];
    // Textured: texel coordinates (16.16) at pixel (0, 0) and their steps per pixel.
    int64_t u0, v0, dudx, dvdx, dudy, dvdy;
    raster::Span rows;  // what every row's span shares: the texels, the part, the steps
    std::shared_ptr<ImageData> keep;
    // Chosen when the command is recorded: Clear / Polygon: how its colour is laid down;
    // Textured: its rows' kernels and the tint's factors.
    raster::SolidFn solid = nullptr;
    raster::SpanKernels kernels;
    raster::TintFactors tint{};
  };

  // What decides a command's pixels, compared bit for bit between frames (a picture by its id,
  // which is never reused, since a picture's pixels never change).
  struct Key {
    int64_t u0, v0, dudx, dvdx, dudy, dvdy;
    uint64_t image;
    Edge edges[4];
    int x0, y0, x1, y1;
    int sx0, sy0, sx1, sy1;
    Uint32 color;
    uint8_t kind, mode, edgeCount, bilinear;
    raster::SolidFn solid;
    raster::SpanKernels kernels;
  };
  struct Run {
    int x0, x1;
  };

  bool addPolygon(Command& cmd, const Vec2* p, int n);
  void drawChunks();
  void binCommands();
  void drawCommand(const Command& c, int y0, int y1, int xa, int xb);
  // Damage tracking: this frame's keys, the tiles that changed since the last frame, and the
  // runs of them each chunk draws. False when the frame is to be drawn whole.
  bool findDamage();
  void markDamaged(const Key& k);
  void collectRuns();
  void workerLoop();

  int threadCount_ = 1;
  SDL_Surface* target_ = nullptr;
  SDL_Rect clip_{0, 0, 0, 0};
  bool cutClearMargins_ = true;
  bool wideSpans_ = false;
  std::vector<Command> commands_;
  std::vector<uint32_t> chunkStart_, chunkFill_, chunkCommands_;  // see binCommands()
  std::atomic<int> nextChunk_{0};                                 // see drawChunks()

  bool tracking_ = false;
  bool history_ = false;  // lastKeys_ are the target's pixels
  const void* lastPixels_ = nullptr;
  int lastW_ = 0, lastH_ = 0, lastPitch_ = 0;
  std::vector<Key> keys_, lastKeys_;
  std::vector<uint64_t> hashes_, lastHashes_;
  std::vector<uint8_t> tiles_;  // per chunk and tile column: drawn again this frame
  int tileColumns_ = 0;
  bool partial_ = false;  // this frame draws only the runs below
  std::vector<uint32_t> runStart_;
  std::vector<Run> runs_;
  std::vector<SDL_Rect> damage_;
  std::vector<size_t> open_, nextOpen_;  // see collectRuns()

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  uint64_t generation_ = 0;
  int remaining_ = 0;
  bool stopping_ = false;
};

}  // namespace pk
