// CPU effects: masking a picture by a mask's coverage, and a gaussian blur made of three box
// passes on premultiplied colour.
#include "engine/render/effect_cache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/mask.hpp"
#include "engine/render/image_data.hpp"

namespace pk {

namespace {

// Cached results are kept while used; past this budget, entries unused for a while go. A
// result's bytes count twice: its straight pixels and the premultiplied copy it is drawn from.
constexpr size_t kBudgetBytes = 32u << 20;
constexpr uint64_t kIdleFrames = 120;
// How often results whose source picture has gone (it left the asset cache) are dropped.
constexpr uint64_t kSweepFrames = 60;

// Turns a float into a whole number of 1/step units so that map keys compare exactly: q(1.3, 4) is
// 5, and values that round to the same quarter share an entry.
int q(float v, float step) {
  return static_cast<int>(std::lround(v * step));
}

// Sizes are raised to at least 1 by 1. The result is null when SDL cannot create the surface, and
// the caller owns it.
SDL_Surface* newSurface(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                        SDL_PIXELFORMAT_RGBA32);
}

// Box radii whose three passes approximate a gaussian of deviation sigma.
void boxesForGauss(float sigma, int out[3]) {
  // Radius 0 marks a direction without blur; blurSurface skips those passes.
  if (sigma <= 0) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  const int n = 3;
  // Picks two neighbouring odd widths and how many passes use the narrower one. For sigma 2,
  // wIdeal is 4.12, wl drops from 4 to 3, wu is 5, mIdeal is 1.5 and m is 2, so the widths 3, 3, 5
  // give radii 1, 1, 2.
  float wIdeal = std::sqrt(12 * sigma * sigma / n + 1);
  int wl = static_cast<int>(std::floor(wIdeal));
  // Only an odd width is centred on a pixel; an even one would shift the picture.
  if (wl % 2 == 0) --wl;
  int wu = wl + 2;
  float mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4.0f * wl - 4);
  int m = static_cast<int>(std::lround(mIdeal));
  for (int i = 0; i < n; ++i) out[i] = ((i < m ? wl : wu) - 1) / 2;
}

// x / 255 rounded, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
  return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// One box pass along the rows; zero outside the picture. Pixels are premultiplied RGBA bytes;
// the four channels of a pixel move together, sums in fixed point.
void boxPassRows(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int w, int h, int r) {
  // A window sum is at most 255 * (2r + 1), so sum * mul plus the rounding half stays below 2^32
  // and the result fits a byte.
  const uint32_t mul = (1u << 24) / (2 * r + 1);
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = &src[static_cast<size_t>(y) * w * 4];
    uint8_t* out = &dst[static_cast<size_t>(y) * w * 4];
    uint32_t s[4] = {0, 0, 0, 0};
    // The window for x = 0 holds columns 0 to r; those left of the picture count as zero.
    for (int i = 0; i <= r && i < w; ++i)
      for (int c = 0; c < 4; ++c) s[c] += in[4 * i + c];
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 4; ++c)
        out[4 * x + c] = static_cast<uint8_t>((s[c] * mul + (1u << 23)) >> 24);
      // Slides the window on for the next x. With r = 1 at x = 0, column 2 enters and nothing
      // leaves, as sub is -1. The divisor stays 2r + 1 at the borders, which makes the edges fade
      // out.
      int add = x + r + 1, sub = x - r;
      if (add < w)
        for (int c = 0; c < 4; ++c) s[c] += in[4 * add + c];
      if (sub >= 0)
        for (int c = 0; c < 4; ++c) s[c] -= in[4 * sub + c];
    }
  }
}

// One box pass along the columns, sweeping whole rows at a time so memory is read in order.
void boxPassColumns(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int w, int h, int r,
                    std::vector<uint32_t>& sums) {
  const uint32_t mul = (1u << 24) / (2 * r + 1);
  const size_t row = static_cast<size_t>(w) * 4;
  // One running sum per byte of a row, so each channel of each column has its own window; the
  // caller's buffer is reused between passes.
  sums.assign(row, 0);
  for (int i = 0; i <= r && i < h; ++i) {
    const uint8_t* in = &src[i * row];
    for (size_t k = 0; k < row; ++k) sums[k] += in[k];
  }
  for (int y = 0; y < h; ++y) {
    uint8_t* out = &dst[y * row];
    for (size_t k = 0; k < row; ++k)
      out[k] = static_cast<uint8_t>((sums[k] * mul + (1u << 23)) >> 24);
    int add = y + r + 1, sub = y - r;
    if (add < h) {
      const uint8_t* in = &src[add * row];
      for (size_t k = 0; k < row; ++k) sums[k] += in[k];
    }
    if (sub >= 0) {
      const uint8_t* in = &src[sub * row];
      for (size_t k = 0; k < row; ++k) sums[k] -= in[k];
    }
  }
}

}  // namespace

// Shrinks the part into premultiplied cells, runs the box passes on them and converts back to
// straight alpha. The source is read as 4 bytes per pixel with alpha last. The caller owns the
// result, which is null for a null source, an empty part or a failed allocation.
SDL_Surface* blurSurface(SDL_Surface* src, int sx, int sy, int sw, int sh, float sizeX, float sizeY,
                         int padX, int padY, int factor) {
  if (!src || sw <= 0 || sh <= 0) return nullptr;
  const int k = factor >= 4 ? 4 : factor >= 2 ? 2 : 1;
  // Each cell adds up k * k source pixels, so the shift is log2(k * k): 16 pixels and a shift of 4
  // for k = 4.
  const int shift = k == 4 ? 4 : k == 2 ? 2 : 0;
  // Work at 1/k of the size: a wide blur loses nothing a smaller picture cannot hold.
  const int w = (sw + 2 * padX + k - 1) / k, h = (sh + 2 * padY + k - 1) / k;
  // Starts clear, and cells that receive no source pixel stay clear: this is the padding the blur
  // spreads into.
  std::vector<uint8_t> a(static_cast<size_t>(w) * h * 4, 0), b(a.size());
  std::vector<uint32_t> acc(static_cast<size_t>(w) * 4);
  SDL_LockSurface(src);
  for (int oy = 0; oy < h; ++oy) {
    std::fill(acc.begin(), acc.end(), 0);
    for (int j = 0; j < k; ++j) {
      // Rows in the padding or outside the picture add nothing but still count in the average, so
      // border cells become partly transparent.
      int yy = sy + oy * k + j - padY;
      if (yy < sy || yy >= sy + sh || yy < 0 || yy >= src->h) continue;
      const uint8_t* row =
          static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(yy) * src->pitch;
      for (int x = 0; x < sw; ++x) {
        int xx = sx + x;
        if (xx < 0 || xx >= src->w) continue;
        const uint8_t* p = row + 4 * xx;
        uint32_t* d = &acc[static_cast<size_t>((x + padX) / k) * 4];
        // Premultiplied, so transparent pixels do not bleed their colour into the edge.
        uint32_t al = p[3];
        d[0] += div255(p[0] * al);
        d[1] += div255(p[1] * al);
        d[2] += div255(p[2] * al);
        d[3] += al;
      }
    }
    uint8_t* out = &a[static_cast<size_t>(oy) * w * 4];
    // k is a power of two, so the average is a shift.
    for (size_t i = 0; i < acc.size(); ++i)
      out[i] = static_cast<uint8_t>((acc[i] + (1u << shift) / 2) >> shift);
  }
  SDL_UnlockSurface(src);
  sizeX /= k;
  sizeY /= k;
  int bx[3], by[3];
  boxesForGauss(sizeX / 3, bx);
  boxesForGauss(sizeY / 3, by);
  std::vector<uint32_t> sums;
  // Each pass writes into b and swaps, so a holds the latest picture whichever passes are skipped.
  for (int i = 0; i < 3; ++i) {
    if (bx[i] > 0) {
      boxPassRows(a, b, w, h, bx[i]);
      a.swap(b);
    }
    if (by[i] > 0) {
      boxPassColumns(a, b, w, h, by[i], sums);
      a.swap(b);
    }
  }
  SDL_Surface* out = newSurface(w, h);
  if (!out) return nullptr;
  // Back to straight alpha through a table of 255/alpha in 16.16 fixed point.
  uint32_t recip[256];
  recip[0] = 0;
  // Colour never exceeds alpha here, because premultiplying, averaging and the box passes all keep
  // that order; s * r therefore stays near 255 << 16 and fits 32 bits. For colour 64 at alpha 128,
  // r is 130560 and the straight colour comes out as 128.
  for (uint32_t al = 1; al < 256; ++al) recip[al] = ((255u << 16) + al / 2) / al;
  SDL_LockSurface(out);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch;
    const uint8_t* s = &a[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x, s += 4) {
      uint8_t* p = row + 4 * x;
      uint32_t al = s[3], r = recip[al];
      p[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (s[0] * r + 0x8000) >> 16));
      p[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (s[1] * r + 0x8000) >> 16));
      p[2] = static_cast<uint8_t>(std::min<uint32_t>(255, (s[2] * r + 0x8000) >> 16));
      p[3] = static_cast<uint8_t>(al);
    }
  }
  SDL_UnlockSurface(out);
  return out;
}

// Steps widen with the size, since a small change shows less in a wide blur: 5 becomes 6 and 35
// becomes 32. Sizes up to 0.5, negative ones included, mean no blur.
float EffectCache::quantiseBlur(float s) {
  if (s <= 0.5f) return 0;
  if (s <= 4) return std::round(s);
  if (s <= 16) return std::round(s / 2) * 2;
  if (s <= 32) return std::round(s / 4) * 4;
  return std::round(s / 8) * 8;
}

const EffectResult& EffectCache::masked(const std::shared_ptr<ImageData>& src,
                                        const FrameRect& part, const Mask& mask, const Affine& t) {
  MaskKey key{src->id,      q(part.x, 4), q(part.y, 4), q(part.w, 4), q(part.h, 4), &mask,
              q(t.a, 4096), q(t.b, 4096), q(t.c, 4096), q(t.d, 4096), q(t.tx, 16),  q(t.ty, 16)};
  auto it = masked_.find(key);
  if (it != masked_.end()) {
    it->second.lastUsed = frame_;
    return it->second.result;
  }
  ++computed_;
  Entry e;
  e.lastUsed = frame_;
  // Where the mask can show anything, in source pixels, cut to the part.
  Affine inv = t.inverse();
  Bounds fp;
  float mw = static_cast<float>(mask.width()), mh = static_cast<float>(mask.height());
  for (Vec2 c : {Vec2{0, 0}, Vec2{mw, 0}, Vec2{0, mh}, Vec2{mw, mh}}) fp.include(inv.apply(c));
  int x0 = std::max(static_cast<int>(std::floor(part.x)), static_cast<int>(std::floor(fp.xMin)));
  int y0 = std::max(static_cast<int>(std::floor(part.y)), static_cast<int>(std::floor(fp.yMin)));
  int x1 =
      std::min(static_cast<int>(std::ceil(part.x + part.w)), static_cast<int>(std::ceil(fp.xMax)));
  int y1 =
      std::min(static_cast<int>(std::ceil(part.y + part.h)), static_cast<int>(std::ceil(fp.yMax)));
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, src->width);
  y1 = std::min(y1, src->height);
  if (src->surface && x1 > x0 && y1 > y0) {
    int w = x1 - x0, h = y1 - y0;
    SDL_Surface* out = newSurface(w, h);
    if (out) {
      SDL_Surface* in = src->surface;
      SDL_LockSurface(in);
      SDL_LockSurface(out);
      for (int y = 0; y < h; ++y) {
        const uint8_t* srow =
            static_cast<const uint8_t*>(in->pixels) + static_cast<size_t>(y0 + y) * in->pitch;
        uint8_t* drow = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch;
        for (int x = 0; x < w; ++x) {
          const uint8_t* s = srow + 4 * (x0 + x);
          uint8_t* d = drow + 4 * x;
          Vec2 m = t.apply({x0 + x + 0.5f, y0 + y + 0.5f});
          int cov = mask.coverageAt(m.x, m.y);
          d[0] = s[0];
          d[1] = s[1];
          d[2] = s[2];
          d[3] = static_cast<uint8_t>((s[3] * cov + 127) / 255);
        }
      }
      SDL_UnlockSurface(out);
      SDL_UnlockSurface(in);
      e.result.image = std::make_shared<ImageData>(src->path + " (masked)", out);
      e.result.area = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                       static_cast<float>(h)};
      e.bytes = static_cast<size_t>(w) * h * 8;
    }
  }
  e.source = src;
  bytes_ += e.bytes;
  return masked_.emplace(key, std::move(e)).first->second.result;
}

const EffectResult& EffectCache::blurred(const std::shared_ptr<ImageData>& src,
                                         const FrameRect& part, float sizeX, float sizeY) {
  float qx = quantiseBlur(sizeX), qy = quantiseBlur(sizeY);
  // Wide blurs are worked out on a smaller copy (a blur of 20 on a full screen would
  // otherwise stall a frame).
  float smaller = std::min(qx > 0 ? qx : qy, qy > 0 ? qy : qx);
  bool large = static_cast<double>(part.w) * part.h > 400000;  // about a full-screen picture
  int factor = smaller >= 24 ? 4 : (smaller >= 8 || (large && smaller >= 3)) ? 2 : 1;
  int px = static_cast<int>(std::floor(part.x)), py = static_cast<int>(std::floor(part.y));
  int pw = static_cast<int>(std::ceil(part.x + part.w)) - px;
  int ph = static_cast<int>(std::ceil(part.y + part.h)) - py;
  BlurKey key{src->id, px, py, pw, ph, q(qx, 8), q(qy, 8)};
  auto it = blurred_.find(key);
  if (it != blurred_.end()) {
    it->second.lastUsed = frame_;
    return it->second.result;
  }
  ++computed_;
  Entry e;
  e.lastUsed = frame_;
  int padX = static_cast<int>(std::ceil(qx)), padY = static_cast<int>(std::ceil(qy));
  if (SDL_Surface* out = blurSurface(src->surface, px, py, pw, ph, qx, qy, padX, padY, factor)) {
    e.result.image = std::make_shared<ImageData>(src->path + " (blurred)", out);
    e.result.area = {static_cast<float>(px - padX), static_cast<float>(py - padY),
                     static_cast<float>(out->w * factor), static_cast<float>(out->h * factor)};
    e.bytes = static_cast<size_t>(out->w) * out->h * 8;
  }
  e.source = src;
  bytes_ += e.bytes;
  return blurred_.emplace(key, std::move(e)).first->second.result;
}

// Walks in key order, not by age, and stops as soon as the total is back within the budget.
template <class Map>
void EffectCache::prune(Map& map) {
  for (auto it = map.begin(); it != map.end() && bytes_ > kBudgetBytes;) {
    if (frame_ - it->second.lastUsed > kIdleFrames) {
      // The size must be taken off before the erase destroys the entry.
      bytes_ -= it->second.bytes;
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

template <class Map>
void EffectCache::sweep(Map& map) {
  for (auto it = map.begin(); it != map.end();) {
    if (it->second.source.expired()) {
      bytes_ -= it->second.bytes;
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

void EffectCache::endFrame() {
  ++frame_;
  // A result is keyed by its source's id, which a picture decoded again does not share: once
  // the source has gone, nothing can ask for the result again.
  if (frame_ % kSweepFrames == 0) {
    sweep(masked_);
    sweep(blurred_);
  }
  if (bytes_ <= kBudgetBytes) return;
  prune(masked_);
  prune(blurred_);
}

}  // namespace pk
