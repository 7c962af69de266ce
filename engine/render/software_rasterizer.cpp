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
  damage_.clear();
  if (!target_ || commands_.empty()) {
    commands_.clear();
    history_ = false;
    return;
  }
  partial_ = tracking_ && findDamage();
  if (partial_ && runs_.empty()) {
    commands_.clear();  // nothing changed: the target holds this frame already
    return;
  }
  if (!partial_) damage_.push_back({0, 0, target_->w, target_->h});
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

void SoftwareRasterizer::setDamageTracking(bool on) {
  tracking_ = on;
  history_ = false;
  if (!on) {
    keys_ = {};
    lastKeys_ = {};
    hashes_ = {};
    lastHashes_ = {};
  }
}

// Whether the frame can be drawn in part, and if so which tiles: the commands of this frame and
// the last are lined up in order (equal keys matched, a short look-ahead past ones added or
// removed), and every command left unmatched on either side damages the tiles it reaches. A
// pixel reached by no unmatched command is reached by the same commands in the same order in
// both frames, so it keeps its value.
bool SoftwareRasterizer::findDamage() {
  keys_.resize(commands_.size());
  hashes_.resize(commands_.size());
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    Key& k = keys_[i];
    std::memset(static_cast<void*>(&k), 0, sizeof k);
    k.kind = c.kind;
    k.mode = static_cast<uint8_t>(c.mode);
    k.x0 = c.x0;
    k.y0 = c.y0;
    k.x1 = c.x1;
    k.y1 = c.y1;
    k.color = c.color;
    k.solid = c.solid;
    if (c.kind != Command::Clear) {
      k.edgeCount = c.edgeCount;
      for (int e = 0; e < c.edgeCount; ++e) k.edges[e] = c.edges[e];
    }
    if (c.kind == Command::Textured) {
      k.bilinear = c.bilinear;
      k.u0 = c.u0;
      k.v0 = c.v0;
      k.dudx = c.dudx;
      k.dvdx = c.dvdx;
      k.dudy = c.dudy;
      k.dvdy = c.dvdy;
      k.image = c.keep ? c.keep->id : 0;
      k.sx0 = c.rows.sx0;
      k.sy0 = c.rows.sy0;
      k.sx1 = c.rows.sx1;
      k.sy1 = c.rows.sy1;
      k.kernels = c.kernels;
    }
    // FNV-1a over the key's words, to tell most differing keys apart without comparing them.
    uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&k);
    for (size_t b = 0; b + 8 <= sizeof k; b += 8) {
      uint64_t w;
      std::memcpy(&w, bytes + b, 8);
      h = (h ^ w) * 1099511628211ull;
    }
    hashes_[i] = h;
  }
  const Command& first = commands_.front();
  const bool covered =
      first.kind == Command::Clear && first.x0 == 0 && first.y0 == 0 && first.x1 == target_->w &&
      first.y1 == target_->h &&
      (first.mode == Blend::None || (first.mode == Blend::Blend && alphaOf(first.color) == 255));
  const bool sameTarget = target_->pixels == lastPixels_ && target_->w == lastW_ &&
                          target_->h == lastH_ && target_->pitch == lastPitch_;
  const bool usable = history_ && sameTarget && covered;
  history_ = covered;
  lastPixels_ = target_->pixels;
  lastW_ = target_->w;
  lastH_ = target_->h;
  lastPitch_ = target_->pitch;
  std::swap(keys_, lastKeys_);
  std::swap(hashes_, lastHashes_);
  if (!usable) return false;
  // From here on last* is this frame, and keys_ / hashes_ the frame before.
  const std::vector<Key>& was = keys_;
  const std::vector<Key>& now = lastKeys_;
  const std::vector<uint64_t>& wasHash = hashes_;
  const std::vector<uint64_t>& nowHash = lastHashes_;
  tileColumns_ = (target_->w + kTileWidth - 1) / kTileWidth;
  const int chunks = (target_->h + kChunk - 1) / kChunk;
  tiles_.assign(static_cast<size_t>(tileColumns_) * chunks, 0);
  auto same = [&](size_t i, size_t j) {
    return wasHash[i] == nowHash[j] && std::memcmp(&was[i], &now[j], sizeof(Key)) == 0;
  };
  constexpr size_t kLookAhead = 48;
  size_t i = 0, j = 0;
  const size_t m = was.size(), n = now.size();
  while (i < m && j < n) {
    if (same(i, j)) {
      ++i, ++j;
      continue;
    }
    size_t skipWas = 0, skipNow = 0;  // how many to leave unmatched before the next match
    for (size_t d = 1; d <= kLookAhead && (i + d < m || j + d < n); ++d) {
      if (i + d < m && same(i + d, j)) {
        skipWas = d;
        break;
      }
      if (j + d < n && same(i, j + d)) {
        skipNow = d;
        break;
      }
    }
    if (skipWas == 0 && skipNow == 0) {
      markDamaged(was[i++]);
      markDamaged(now[j++]);
      continue;
    }
    for (; skipWas > 0; --skipWas) markDamaged(was[i++]);
    for (; skipNow > 0; --skipNow) markDamaged(now[j++]);
  }
  for (; i < m; ++i) markDamaged(was[i]);
  for (; j < n; ++j) markDamaged(now[j]);
  collectRuns();
  // Most of the screen changed: drawn whole, which costs less than the runs.
  if (!runs_.empty()) {
    size_t damaged = 0;
    for (uint8_t t : tiles_) damaged += t;
    if (damaged * 4 > tiles_.size() * 3) {
      runs_.clear();
      damage_.clear();
      return false;
    }
  }
  return true;
}

void SoftwareRasterizer::markDamaged(const Key& k) {
  if (k.x0 >= k.x1 || k.y0 >= k.y1) return;
  const int tx0 = k.x0 / kTileWidth, tx1 = (k.x1 - 1) / kTileWidth;
  for (int chunk = k.y0 / kChunk; chunk <= (k.y1 - 1) / kChunk; ++chunk) {
    uint8_t* row = tiles_.data() + static_cast<size_t>(chunk) * tileColumns_;
    std::fill(row + tx0, row + tx1 + 1, uint8_t{1});
  }
}

// Every chunk's damaged tiles as runs of pixels, and the damage as rectangles: a run is one
// rectangle of a chunk's rows, joined to the one above it when they span the same columns.
void SoftwareRasterizer::collectRuns() {
  const int chunks = (target_->h + kChunk - 1) / kChunk;
  runStart_.assign(static_cast<size_t>(chunks) + 1, 0);
  runs_.clear();
  open_.clear();  // the rectangles that end on the chunk above
  for (int chunk = 0; chunk < chunks; ++chunk) {
    const uint8_t* row = tiles_.data() + static_cast<size_t>(chunk) * tileColumns_;
    const int y0 = chunk * kChunk, y1 = std::min(target_->h, y0 + kChunk);
    nextOpen_.clear();
    for (int t = 0; t < tileColumns_;) {
      if (!row[t]) {
        ++t;
        continue;
      }
      int e = t;
      while (e < tileColumns_ && row[e]) ++e;
      const Run r{t * kTileWidth, std::min(target_->w, e * kTileWidth)};
      runs_.push_back(r);
      size_t at = damage_.size();
      for (size_t k : open_) {
        const SDL_Rect& d = damage_[k];
        if (d.x == r.x0 && d.x + d.w == r.x1) {
          at = k;
          break;
        }
      }
      if (at == damage_.size()) {
        damage_.push_back({r.x0, y0, r.x1 - r.x0, y1 - y0});
      } else {
        damage_[at].h += y1 - y0;
      }
      nextOpen_.push_back(at);
      t = e;
    }
    runStart_[static_cast<size_t>(chunk) + 1] = static_cast<uint32_t>(runs_.size());
    std::swap(open_, nextOpen_);
  }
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
    if (!partial_) {
      for (uint32_t k = chunkStart_[chunk]; k < chunkStart_[chunk + 1]; ++k) {
        const Command& c = commands_[chunkCommands_[k]];
        drawCommand(c, std::max(c.y0, cy0), std::min(c.y1, cy1), c.x0, c.x1);
      }
      continue;
    }
    // Only the damaged runs, each with every command that reaches it, in order.
    for (uint32_t r = runStart_[chunk]; r < runStart_[chunk + 1]; ++r) {
      const Run run = runs_[r];
      for (uint32_t k = chunkStart_[chunk]; k < chunkStart_[chunk + 1]; ++k) {
        const Command& c = commands_[chunkCommands_[k]];
        const int xa = std::max(c.x0, run.x0), xb = std::min(c.x1, run.x1);
        if (xa < xb) drawCommand(c, std::max(c.y0, cy0), std::min(c.y1, cy1), xa, xb);
      }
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

// Rows y0..y1 of the command, its pixels limited to columns xa..xb (within its bounds).
void SoftwareRasterizer::drawCommand(const Command& c, int y0, int y1, int xa, int xb) {
  auto* base = static_cast<Uint8*>(target_->pixels);
  const int pitch = target_->pitch;
  auto rowAt = [&](int y) {
    return reinterpret_cast<Uint32*>(base + static_cast<ptrdiff_t>(y) * pitch);
  };
  if (c.kind == Command::Clear) {
    for (int y = y0; y < y1; ++y) c.solid(rowAt(y) + xa, xb - xa, c.color);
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
    const int x0 = std::max(firstCentreAtOrAfter(xl, c.x0, c.x1), xa);
    const int x1 = std::min(firstCentreAtOrAfter(xr, c.x0, c.x1), xb);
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
