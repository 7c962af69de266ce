// Chooses, once per command, the kernels that draw its rows, and the row routines that split a
// row into the run whose texels lie inside the part and the ends whose reads are clamped.
#include <cstdint>

#include "engine/render/raster_pixels.hpp"

namespace pk::raster {

namespace {

struct Run {
  int first, last;  // pixels [first, last) of the span
};

// The pixels of `s` whose samples read only texels inside the part, when a sample at t reads
// texel floor((t - Offset) / 65536) and the Reach next ones. Texel coordinates are linear
// along the row, so these pixels are one run.
template <int64_t Offset, int Reach>
Run insideRun(const Span& s) {
  auto in = [](int64_t t, int lo, int hi) { return (t >> 16) >= lo && (t >> 16) + Reach <= hi; };
  auto inside = [&](int i) {
    return in(s.u + s.dudx * i - Offset, s.sx0, s.sx1) &&
           in(s.v + s.dvdx * i - Offset, s.sy0, s.sy1);
  };
  Run r{0, s.count};
  while (r.first < s.count && !inside(r.first)) ++r.first;
  while (r.last > r.first && !inside(r.last - 1)) --r.last;
  return r;
}

void drawRun(const SpanKernels& k, const Span& s, const TintFactors& f, Run r) {
  if (r.first >= r.last) {
    k.clamped(s, f);
    return;
  }
  if (r.first > 0) k.clamped(subSpan(s, 0, r.first), f);
  k.inside(subSpan(s, r.first, r.last), f);
  if (r.last < s.count) k.clamped(subSpan(s, r.last, s.count), f);
}

void rowClamped(const SpanKernels& k, const Span& s, const TintFactors& f) {
  k.clamped(s, f);
}

// Nearest texels read texel floor(u); filtered ones floor(u - 1/2) and the next.
void rowNearest(const SpanKernels& k, const Span& s, const TintFactors& f) {
  drawRun(k, s, f, insideRun<0, 0>(s));
}

void rowFiltered(const SpanKernels& k, const Span& s, const TintFactors& f) {
  drawRun(k, s, f, insideRun<32768, 1>(s));
}

// Texel for pixel along the row: a row wholly inside the part is one run of neighbouring texels.
void rowUnscaled(const SpanKernels& k, const Span& s, const TintFactors& f) {
  const Run r = insideRun<0, 0>(s);
  if (r.first == 0 && r.last == s.count) {
    k.whole(s, f);
    return;
  }
  drawRun(k, s, f, r);
}

}  // namespace

SpanKernels pickSpanKernels(Blend mode, Tint tint, bool bilinear, bool unscaled, bool wide) {
  SpanKernels k;
  k.row = &rowClamped;
#if defined(PK_RASTER_SSE2)
  if (mode == Blend::Blend) {
    const bool tinted = tint != Tint::Identity;
    k.clamped = sse2ClampedSpan(tinted, bilinear);
    if (bilinear) {
      k.row = &rowFiltered;
      k.inside = sse2BilinearInside(tinted);
#if defined(PK_RASTER_AVX2)
      if (wide) k.inside = avx2BilinearInside(tinted);
#endif
    } else {
      k.row = unscaled && !tinted ? &rowUnscaled : &rowNearest;
      k.inside = sse2NearestInside(tinted);
      k.whole = &sse2Unscaled;
    }
    return k;
  }
#endif
  (void)wide;
  k.clamped = scalarSpan(mode, tint, bilinear);
  // Copies (opaque pictures) are most of a screen's background: a row read texel for pixel is
  // one copy, and the filtered run inside the part has a vector form where there is one. The
  // ends still go through the plain copy, whose clamped reads they need.
  if (mode == Blend::None && tint == Tint::Identity) {
    if (!bilinear && unscaled) {
      k.row = &rowUnscaled;
      k.inside = k.clamped;
      k.whole = &copyUnscaled;
    }
#if defined(PK_RASTER_SSE2)
    if (bilinear) {
      k.row = &rowFiltered;
      k.inside = sse2BilinearCopyInside();
#if defined(PK_RASTER_AVX2)
      if (wide) k.inside = avx2BilinearCopyInside();
#endif
    }
#endif
  }
  return k;
}

SolidFn pickSolid(Blend mode, Uint32 color) {
#if defined(PK_RASTER_SSE2)
  const SolidFn fill = &sse2Fill;
#else
  const SolidFn fill = &fillScalar;
#endif
  if (mode == Blend::None) return fill;
  if (mode == Blend::Blend) {
    if (alphaOf(color) == 255) return fill;
#if defined(PK_RASTER_SSE2)
    return &sse2SolidBlend;
#endif
  }
  return scalarSolid(mode);
}

}  // namespace pk::raster
