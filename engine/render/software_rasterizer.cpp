// The CPU rasteriser: recording, the band workers, and each command's rows handed to the span
// kernels chosen for it (raster_dispatch.cpp).
#include "engine/render/software_rasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/image_data.hpp"
#include "engine/render/raster_pixels.hpp"
#if defined(__linux__)
#include <sched.h>
#endif

namespace pk {

namespace {

using raster::alphaOf;
using raster::div255;
using raster::kA;
using raster::kB;
using raster::kG;
using raster::kR;
using raster::pack;

constexpr int kChunk = 16;  // rows handed to one worker at a time, interleaved

// Straight colour to premultiplied.
Uint32 premultiply(SDL_Color c) {
  return pack(div255(c.r * c.a), div255(c.g * c.a), div255(c.b * c.a), c.a);
}

// First pixel whose centre is at or right of x, limited to [lo, hi].
int firstCentreAtOrAfter(float x, int lo, int hi) {
  float f = std::ceil(x - 0.5f);
  if (!(f > static_cast<float>(lo))) return lo;  // also catches NaN
  if (f > static_cast<float>(hi)) return hi;
  return static_cast<int>(f);
}

int defaultThreads() {
  if (const char* env = std::getenv("PIMKA_RENDER_THREADS")) {
    char* end = nullptr;
    long n = std::strtol(env, &end, 10);
    if (end != env && n >= 1) return static_cast<int>(std::min(n, 16L));
  }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser build without shared memory has no threads to draw with.
  return 1;
#endif
  unsigned hw = std::thread::hardware_concurrency();
#if defined(__linux__)
  // A process held to fewer cores (taskset, containers) gains nothing from more bands than
  // cores and loses when a band's thread waits for a core.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    unsigned usable = static_cast<unsigned>(CPU_COUNT(&set));
    if (usable > 0 && (hw == 0 || usable < hw)) hw = usable;
  }
#endif
  return static_cast<int>(std::clamp(hw, 1u, 4u));
}

}  // namespace

bool SoftwareRasterizer::wideSpansAvailable() {
#if defined(PK_RASTER_AVX2)
  return raster::avx2Available();
#else
  return false;
#endif
}

SoftwareRasterizer::SoftwareRasterizer(int threads)
    : threadCount_(threads > 0 ? std::min(threads, 16) : defaultThreads()) {
  // PIMKA_RENDER_WIDE=0 keeps the SSE2 spans (for comparing the two on one machine).
  const char* wide = std::getenv("PIMKA_RENDER_WIDE");
  wideSpans_ = wideSpansAvailable() && !(wide && std::strcmp(wide, "0") == 0);
  commands_.reserve(4096);
  chunkCommands_.reserve(32768);  // grows past that only to a new high-water mark
  chunkStart_.reserve(512);
  chunkFill_.reserve(512);
  for (int i = 1; i < threadCount_; ++i) workers_.emplace_back([this] { workerLoop(); });
}

SoftwareRasterizer::~SoftwareRasterizer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  start_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void SoftwareRasterizer::begin(SDL_Surface* target) {
  commands_.clear();
  target_ = target;
  clip_ = target ? SDL_Rect{0, 0, target->w, target->h} : SDL_Rect{0, 0, 0, 0};
}

void SoftwareRasterizer::setClip(const SDL_Rect* clip) {
  int w = target_ ? target_->w : 0, h = target_ ? target_->h : 0;
  if (!clip) {
    clip_ = {0, 0, w, h};
    return;
  }
  int x0 = std::clamp(clip->x, 0, w), y0 = std::clamp(clip->y, 0, h);
  int x1 = std::clamp(clip->x + std::max(0, clip->w), 0, w);
  int y1 = std::clamp(clip->y + std::max(0, clip->h), 0, h);
  clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SoftwareRasterizer::clear(SDL_Color color) {
  if (!target_) return;
  Command& c = commands_.emplace_back();
  c.kind = Command::Clear;
  c.mode = Blend::None;
  c.x0 = 0;
  c.y0 = 0;
  c.x1 = target_->w;
  c.y1 = target_->h;
  c.color = pack(color.r, color.g, color.b, color.a);
  c.solid = raster::pickSolid(c.mode, c.color);
}

void SoftwareRasterizer::fillRect(float x0, float y0, float x1, float y1, SDL_Color color,
                                  Blend mode) {
  if (!target_ || (mode != Blend::None && color.a == 0)) return;
  int cx1 = clip_.x + clip_.w, cy1 = clip_.y + clip_.h;
  int px0 = firstCentreAtOrAfter(std::min(x0, x1), clip_.x, cx1);
  int px1 = firstCentreAtOrAfter(std::max(x0, x1), clip_.x, cx1);
  int py0 = firstCentreAtOrAfter(std::min(y0, y1), clip_.y, cy1);
  int py1 = firstCentreAtOrAfter(std::max(y0, y1), clip_.y, cy1);
  if (px0 >= px1 || py0 >= py1) return;
  bool covers = px0 == 0 && py0 == 0 && px1 == target_->w && py1 == target_->h;
  if (covers && (mode == Blend::None || (mode == Blend::Blend && color.a == 255))) {
    // Nothing drawn so far can show through: don't draw it (the background of every scene).
    commands_.clear();
  }
  Command& c = commands_.emplace_back();
  c.kind = Command::Clear;  // a rectangle: no edges to follow
  c.mode = mode;
  c.x0 = px0;
  c.y0 = py0;
  c.x1 = px1;
  c.y1 = py1;
  // An opaque copy writes the colour as it is, alpha included.
  c.color = mode == Blend::None ? pack(color.r, color.g, color.b, color.a) : premultiply(color);
  c.solid = raster::pickSolid(c.mode, c.color);
}

bool SoftwareRasterizer::addPolygon(Command& c, const Vec2* p, int n) {
  float ymin = p[0].y, ymax = p[0].y, xmin = p[0].x, xmax = p[0].x;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return false;
    ymin = std::min(ymin, p[i].y);
    ymax = std::max(ymax, p[i].y);
    xmin = std::min(xmin, p[i].x);
    xmax = std::max(xmax, p[i].x);
  }
  int cx1 = clip_.x + clip_.w, cy1 = clip_.y + clip_.h;
  c.y0 = firstCentreAtOrAfter(ymin, clip_.y, cy1);
  c.y1 = firstCentreAtOrAfter(ymax, clip_.y, cy1);
  c.x0 = firstCentreAtOrAfter(xmin, clip_.x, cx1);
  c.x1 = firstCentreAtOrAfter(xmax, clip_.x, cx1);
  if (c.y0 >= c.y1 || c.x0 >= c.x1) return false;
  c.edgeCount = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n];
    if (a.y == b.y) continue;  // a horizontal edge bounds rows only
    // The same edge of two neighbours is computed from the same end, so both see the same x.
    if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
    c.edges[c.edgeCount++] = {a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y)};
  }
  return c.edgeCount >= 2;
}

void SoftwareRasterizer::triangle(Vec2 a, Vec2 b, Vec2 cc, SDL_Color color, Blend mode) {
  if (!target_ || (mode != Blend::None && color.a == 0)) return;
  Vec2 p[3] = {a, b, cc};
  Command& c = commands_.emplace_back();
  c.kind = Command::Polygon;
  c.mode = mode;
  c.color = mode == Blend::None ? pack(color.r, color.g, color.b, color.a) : premultiply(color);
  c.solid = raster::pickSolid(c.mode, c.color);
  if (!addPolygon(c, p, 3)) commands_.pop_back();
}

void SoftwareRasterizer::quad(const Vec2 p[4], const std::shared_ptr<ImageData>& image,
                              const float part[4], SDL_Color color, Blend mode) {
  if (!target_ || !image || (mode != Blend::None && color.a == 0)) return;
  const std::span<const Uint32> texels = image->premultipliedPixels();
  if (texels.empty() || image->width <= 0 || image->height <= 0) return;
  double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
  double e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
  double det = e1x * e2y - e1y * e2x;
  if (!(std::abs(det) > 1e-9)) return;
  double pw = part[2], ph = part[3];
  double dudx = pw * e2y / det, dudy = -pw * e2x / det;
  double dvdx = -ph * e1y / det, dvdy = ph * e1x / det;
  double u00 = part[0] + pw * (p[0].y * e2x - p[0].x * e2y) / det;
  double v00 = part[1] + ph * (p[0].x * e1y - p[0].y * e1x) / det;
  int sx0 = std::clamp(static_cast<int>(std::floor(part[0])), 0, image->width - 1);
  int sy0 = std::clamp(static_cast<int>(std::floor(part[1])), 0, image->height - 1);
  int sx1 = std::clamp(static_cast<int>(std::ceil(part[0] + part[2])) - 1, sx0, image->width - 1);
  int sy1 = std::clamp(static_cast<int>(std::ceil(part[1] + part[3])) - 1, sy0, image->height - 1);

  // Where a clear texel leaves the pixel as it was, only the part's lit texels need pixels: the
  // quad is cut down to the texel area whose samples can reach them (the sampling itself stays
  // that of the whole quad, so the pixels drawn are the same).
  Vec2 cut[4] = {p[0], p[1], p[2], p[3]};
  if (mode != Blend::None && cutClearMargins_) {
    ImageData::LitBox lit = image->litBox();
    if (lit.x0 < sx0 || lit.x1 > sx1 || lit.y0 < sy0 || lit.y1 > sy1) {
      // A part of a sheet: its own rows (each row's lit columns clipped to the part).
      lit = {sx1 + 1, sy1 + 1, sx0 - 1, sy0 - 1};
      const std::vector<ImageData::LitRow>& rows = image->litRows();
      for (int y = sy0; y <= sy1; ++y) {
        const int a = std::max(rows[static_cast<size_t>(y)].first, sx0);
        const int b = std::min(rows[static_cast<size_t>(y)].last, sx1);
        if (a > b) continue;
        lit.x0 = std::min(lit.x0, a);
        lit.x1 = std::max(lit.x1, b);
        lit.y0 = std::min(lit.y0, y);
        lit.y1 = y;
      }
    }
    if (lit.empty()) return;  // every texel is clear: nothing changes
    // A filtered sample at u reads columns floor(u - 1/2) and the next (clamped to the part),
    // a nearest one column floor(u): both miss columns x0..x1 unless x0 - 1/2 <= u < x1 + 3/2.
    // A lit column on the part's edge is read by every sample clamped to it. The margin covers
    // the fixed-point steps' rounding along the longest row (well under a tenth of a texel).
    constexpr double kMargin = 0.25;
    const double ua = lit.x0 == sx0 ? part[0] : std::max<double>(part[0], lit.x0 - 0.5 - kMargin);
    const double ub =
        lit.x1 == sx1 ? part[0] + pw : std::min<double>(part[0] + pw, lit.x1 + 1.5 + kMargin);
    const double va = lit.y0 == sy0 ? part[1] : std::max<double>(part[1], lit.y0 - 0.5 - kMargin);
    const double vb =
        lit.y1 == sy1 ? part[1] + ph : std::min<double>(part[1] + ph, lit.y1 + 1.5 + kMargin);
    if (ua > part[0] || ub < part[0] + pw || va > part[1] || vb < part[1] + ph) {
      auto at = [&](double u, double v) {
        const double s = (u - part[0]) / pw, t = (v - part[1]) / ph;
        return Vec2{static_cast<float>(p[0].x + s * e1x + t * e2x),
                    static_cast<float>(p[0].y + s * e1y + t * e2y)};
      };
      cut[0] = at(ua, va);
      cut[1] = at(ub, va);
      cut[2] = at(ub, vb);
      cut[3] = at(ua, vb);
    }
  }

  Command& c = commands_.emplace_back();
  c.kind = Command::Textured;
  c.mode = mode;
  if (!addPolygon(c, cut, 4)) {
    commands_.pop_back();
    return;
  }
  constexpr double kOne = 65536.0;
  // Texel coordinates stay small (pictures are at most a few thousand texels); far-off ones
  // are limited so the fixed-point steps cannot overflow.
  auto fx = [&](double v) {
    return static_cast<int64_t>(std::llround(std::clamp(v, -1e9, 1e9) * kOne));
  };
  c.u0 = fx(u00);
  c.v0 = fx(v00);
  c.dudx = fx(dudx);
  c.dudy = fx(dudy);
  c.dvdx = fx(dvdx);
  c.dvdy = fx(dvdy);
  // Texel for pixel, unturned, is copied as it is; anything scaled or turned is filtered.
  bool oneToOne = std::abs(std::abs(dudx) - 1) < 0.02 && std::abs(std::abs(dvdy) - 1) < 0.02 &&
                  std::abs(dudy) < 0.002 && std::abs(dvdx) < 0.002;
  c.bilinear = !oneToOne;
  c.rows = {nullptr, 0, 0, 0, c.dudx, c.dvdx, texels.data(), image->width, sx0, sy0, sx1, sy1};
  c.color = pack(color.r, color.g, color.b, color.a);
  c.keep = image;
  // The tint and the kernels for every row of the quad, chosen here once.
  const Uint32 a = color.a;
  c.tint = {div255(color.r * a), div255(color.g * a), div255(color.b * a), a};
  raster::Tint t = raster::Tint::General;
  if (color.r == 255 && color.g == 255 && color.b == 255)
    t = a == 255 ? raster::Tint::Identity : raster::Tint::Uniform;
  c.kernels =
      raster::pickSpanKernels(mode, t, c.bilinear, c.dudx == 65536 && c.dvdx == 0, wideSpans_);
}

void SoftwareRasterizer::finish() {
  if (!target_ || commands_.empty()) {
    commands_.clear();
    return;
  }
  binCommands();
  bool locked = SDL_MUSTLOCK(target_);
  if (locked) SDL_LockSurface(target_);
  if (threadCount_ == 1) {
    nextChunk_.store(0, std::memory_order_relaxed);
    drawChunks();
  } else {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      remaining_ = threadCount_ - 1;
      nextChunk_.store(0, std::memory_order_relaxed);  // published to the workers by the lock
      ++generation_;
    }
    start_.notify_all();
    drawChunks();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return remaining_ == 0; });
  }
  if (locked) SDL_UnlockSurface(target_);
  commands_.clear();  // releases the pictures; the buffer stays
}

void SoftwareRasterizer::workerLoop() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    drawChunks();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --remaining_;
    }
    done_.notify_one();
  }
}

// Each thread takes the next chunk of rows not yet taken and draws it with every primitive that
// reaches it, in order: a chunk's rows (16 of them, 80 KB of a 1280-pixel frame) stay in the
// core's cache while all its primitives are drawn, instead of the whole frame passing through
// it once per primitive; and a thread slowed down (a busy core, a chunk full of sparkles) takes
// fewer chunks instead of holding up the frame. Every chunk is drawn by one thread in the same
// order, so the pixels do not depend on which thread drew it.
void SoftwareRasterizer::drawChunks() {
  const int chunks = static_cast<int>(chunkStart_.size()) - 1;
  for (int chunk; (chunk = nextChunk_.fetch_add(1, std::memory_order_relaxed)) < chunks;) {
    const int cy0 = chunk * kChunk, cy1 = cy0 + kChunk;
    for (uint32_t k = chunkStart_[chunk]; k < chunkStart_[chunk + 1]; ++k) {
      const Command& c = commands_[chunkCommands_[k]];
      drawCommand(c, std::max(c.y0, cy0), std::min(c.y1, cy1));
    }
  }
}

// Lists, for every chunk of rows, the primitives that reach it, in the order they came (a
// counting sort into one array; the buffers are kept from frame to frame).
void SoftwareRasterizer::binCommands() {
  const int chunks = (target_->h + kChunk - 1) / kChunk;
  chunkStart_.assign(static_cast<size_t>(chunks) + 1, 0);
  for (const Command& c : commands_) {
    if (c.y0 >= c.y1) continue;
    for (int chunk = c.y0 / kChunk; chunk <= (c.y1 - 1) / kChunk; ++chunk) ++chunkStart_[chunk + 1];
  }
  for (int i = 0; i < chunks; ++i) chunkStart_[i + 1] += chunkStart_[i];
  chunkCommands_.resize(chunkStart_[chunks]);
  chunkFill_.assign(chunkStart_.begin(), chunkStart_.end() - 1);
  for (uint32_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    if (c.y0 >= c.y1) continue;
    for (int chunk = c.y0 / kChunk; chunk <= (c.y1 - 1) / kChunk; ++chunk)
      chunkCommands_[chunkFill_[chunk]++] = i;
  }
}

void SoftwareRasterizer::drawCommand(const Command& c, int y0, int y1) {
  auto* base = static_cast<Uint8*>(target_->pixels);
  const int pitch = target_->pitch;
  auto rowAt = [&](int y) {
    return reinterpret_cast<Uint32*>(base + static_cast<ptrdiff_t>(y) * pitch);
  };
  if (c.kind == Command::Clear) {
    for (int y = y0; y < y1; ++y) c.solid(rowAt(y) + c.x0, c.x1 - c.x0, c.color);
    return;
  }
  for (int y = y0; y < y1; ++y) {
    float yc = static_cast<float>(y) + 0.5f;
    float xl = INFINITY, xr = -INFINITY;
    for (int i = 0; i < c.edgeCount; ++i) {
      const Edge& e = c.edges[i];
      if (yc < e.y0 || yc >= e.y1) continue;
      float x = e.x0 + (yc - e.y0) * e.slope;
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    if (!(xl <= xr)) continue;
    int x0 = firstCentreAtOrAfter(xl, c.x0, c.x1), x1 = firstCentreAtOrAfter(xr, c.x0, c.x1);
    if (x0 >= x1) continue;
    Uint32* row = rowAt(y);
    if (c.kind == Command::Polygon) {
      c.solid(row + x0, x1 - x0, c.color);
      continue;
    }
    raster::Span s = c.rows;  // the texels and steps; the row's own pixels and start follow
    s.dst = row + x0;
    s.count = x1 - x0;
    // Texel coordinates at the first pixel's centre, whole steps from the row's origin, so a
    // pixel samples the same point wherever its span starts (a clip or a cut quad moves none).
    s.u = c.u0 + static_cast<int64_t>(0.5 * c.dudx + yc * c.dudy) + x0 * c.dudx;
    s.v = c.v0 + static_cast<int64_t>(0.5 * c.dvdx + yc * c.dvdy) + x0 * c.dvdx;
    c.kernels.row(c.kernels, s, c.tint);
  }
}

}  // namespace pk
