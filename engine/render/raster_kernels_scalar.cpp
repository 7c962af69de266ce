// The plain spans: every blend mode and tint a pixel at a time, in portable C++. They draw
// what the vector kernels do not (adding, multiplying, copying) and the whole picture where
// the processor has no vectors the build knows.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/render/raster_pixels.hpp"

namespace pk::raster {

namespace {

// Turns a blend mode, tint kind and filter choice known at run time into a pointer to a loop
// compiled for that combination, so the pixel loops need not test them. scalarSpan fixes the mode,
// pickTint the tint and pickFilter the filter, ending at a texturedSpan instance that steps
// through the texels in 16.16 fixed point. scalarSolid does the same for one-colour runs.
template <Blend M, Tint T, bool Bilinear>
void texturedSpan(const Span& s, const TintFactors& f) {
  int64_t u = s.u, v = s.v;
  for (int i = 0; i < s.count; ++i, u += s.dudx, v += s.dvdx) {
    Uint32 texel;
    if constexpr (Bilinear) {
      // At u = 32768, the middle of texel 0, iu is 0 with weight 0. At u = 0, iu is -1 with weight
      // 128, and with sx0 = 0 the clamps bring both columns to texel 0.
      int64_t uu = u - 32768, vv = v - 32768;  // texel centres
      int iu = static_cast<int>(uu >> 16), iv = static_cast<int>(vv >> 16);
      Uint32 wu = static_cast<Uint32>((uu >> 8) & 0xFF), wv = static_cast<Uint32>((vv >> 8) & 0xFF);
      int x0 = std::clamp(iu, s.sx0, s.sx1), x1 = std::clamp(iu + 1, s.sx0, s.sx1);
      int y0 = std::clamp(iv, s.sy0, s.sy1), y1 = std::clamp(iv + 1, s.sy0, s.sy1);
      const Uint32* r0 = s.texels + static_cast<ptrdiff_t>(y0) * s.texWidth;
      const Uint32* r1 = s.texels + static_cast<ptrdiff_t>(y1) * s.texWidth;
      Uint32 a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
      if ((a | b | c | d) == 0) continue;  // clear texels draw nothing
      texel = lerp(lerp(a, b, wu), lerp(c, d, wu), wv);
    } else {
      int x = std::clamp(static_cast<int>(u >> 16), s.sx0, s.sx1);
      int y = std::clamp(static_cast<int>(v >> 16), s.sy0, s.sy1);
      texel = s.texels[static_cast<ptrdiff_t>(y) * s.texWidth + x];
      // Without blending a clear texel still goes on to blendPixel, whereas the filtered branch
      // skips four zero texels in every mode.
      if constexpr (M != Blend::None) {
        if (alphaOf(texel) == 0) continue;
      }
    }
    blendPixel<M>(s.dst[i], tint<T>(texel, f));
  }
}

template <Blend M, Tint T>
SpanFn pickFilter(bool bilinear) {
  return bilinear ? &texturedSpan<M, T, true> : &texturedSpan<M, T, false>;
}

template <Blend M>
SpanFn pickTint(Tint t, bool bilinear) {
  switch (t) {
    case Tint::Identity:
      return pickFilter<M, Tint::Identity>(bilinear);
    case Tint::Uniform:
      return pickFilter<M, Tint::Uniform>(bilinear);
    case Tint::General:
      break;
  }
  return pickFilter<M, Tint::General>(bilinear);
}

template <Blend M>
void solidSpan(Uint32* d, int n, Uint32 s) {
  for (int i = 0; i < n; ++i) blendPixel<M>(d[i], s);
}

}  // namespace

SpanFn scalarSpan(Blend m, Tint t, bool bilinear) {
  switch (m) {
    case Blend::None:
      return pickTint<Blend::None>(t, bilinear);
    case Blend::Blend:
      return pickTint<Blend::Blend>(t, bilinear);
    case Blend::Add:
      return pickTint<Blend::Add>(t, bilinear);
    case Blend::Multiply:
      break;
  }
  return pickTint<Blend::Multiply>(t, bilinear);
}

// Needs a span stepping one texel per pixel along one row: steps, tint and part bounds are
// ignored, so the whole run must lie inside the texture and not overlap dst.
void copyUnscaled(const Span& s, const TintFactors&) {
  const Uint32* from = s.texels + static_cast<ptrdiff_t>(s.v >> 16) * s.texWidth + (s.u >> 16);
  std::memcpy(s.dst, from, sizeof(Uint32) * static_cast<size_t>(s.count));
}

void fillScalar(Uint32* d, int n, Uint32 s) {
  for (int i = 0; i < n; ++i) d[i] = s;
}

SolidFn scalarSolid(Blend m) {
  switch (m) {
    case Blend::None:
      return &fillScalar;
    case Blend::Blend:
      return &solidSpan<Blend::Blend>;
    case Blend::Add:
      return &solidSpan<Blend::Add>;
    // Leaving the switch here gives unlisted values Multiply too, so a pointer is always returned.
    case Blend::Multiply:
      break;
  }
  return &solidSpan<Blend::Multiply>;
}

}  // namespace pk::raster
