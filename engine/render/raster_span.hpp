// The rasteriser's spans: a run of pixels of one row with the texels it samples, and the
// kernels' entry points. The kernels of each instruction set live in files of their own
// (raster_kernels_*.cpp); the routines for a command are chosen once, as it is recorded
// (pickSpanKernels, pickSolid in raster_dispatch.cpp).
#pragma once

#include <SDL.h>

#include <cstdint>

// Which kernels this build has. The SSE2 ones also serve the browser build, whose compiler
// maps the SSE2 intrinsics onto WebAssembly's 128-bit vectors; the AVX2 ones are x86 only and
// picked when the program runs (the program itself is built for plain SSE2). A NEON or native
// WebAssembly set would add its own file and flag here, with the same entry points.
#if defined(__SSE2__)
#define PK_RASTER_SSE2 1
#endif
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && \
    !defined(__EMSCRIPTEN__)
#define PK_RASTER_AVX2 1
#endif

namespace pk::raster {

// How a primitive's colour meets the pixels under it: copied, blended over (premultiplied),
// added, multiplied.
enum class Blend : uint8_t { None, Blend, Add, Multiply };

// A tint that leaves texels as they are (white, opaque), scales every channel by one factor
// (white, translucent) or each by its own; the factors are the premultiplied tint.
enum class Tint { Identity, Uniform, General };

struct TintFactors {
  Uint32 r, g, b, a;
};

// `count` pixels of one row from `dst`: the texel coordinates (16.16) of the first pixel's
// centre and their steps per pixel, and the texels of the part that may be read (inclusive).
struct Span {
  Uint32* dst;
  int count;
  int64_t u, v, dudx, dvdx;
  const Uint32* texels;
  int texWidth, sx0, sy0, sx1, sy1;
};

// The pixels from `from` to `to` of a span, sampling the same texels as they do in it.
inline Span subSpan(const Span& s, int from, int to) {
  Span p = s;
  p.dst = s.dst + from;
  p.count = to - from;
  p.u = s.u + s.dudx * from;
  p.v = s.v + s.dvdx * from;
  return p;
}

using SpanFn = void (*)(const Span&, const TintFactors&);
using SolidFn = void (*)(Uint32* dst, int count, Uint32 color);

// The routines that draw a command's rows. A row is drawn by `row`, which hands the pixels
// whose texels all lie inside the part (one run, texel coordinates being linear along the row)
// to `inside` and the ends to `clamped`, which clamps every read to the part; `whole` takes a
// row read texel for pixel wholly inside the part.
struct SpanKernels;
using RowFn = void (*)(const SpanKernels&, const Span&, const TintFactors&);
struct SpanKernels {
  RowFn row = nullptr;
  SpanFn clamped = nullptr, inside = nullptr, whole = nullptr;
};

// Chosen once per command: how a textured command's rows are drawn (`unscaled`: texel for
// pixel along the row, untinted), and how a solid colour is laid over a run of pixels.
SpanKernels pickSpanKernels(Blend mode, Tint tint, bool bilinear, bool unscaled, bool wide);
SolidFn pickSolid(Blend mode, Uint32 color);

// The plain kernels, for every blend mode and tint (raster_kernels_scalar.cpp).
SpanFn scalarSpan(Blend mode, Tint tint, bool bilinear);
SolidFn scalarSolid(Blend mode);
void fillScalar(Uint32* dst, int count, Uint32 color);
// A row copied texel for pixel, wholly inside the part (one copy of neighbouring texels).
void copyUnscaled(const Span& s, const TintFactors& f);

#if defined(PK_RASTER_SSE2)
// Normal blending with 128-bit vectors (raster_kernels_sse2.cpp).
SpanFn sse2ClampedSpan(bool tinted, bool bilinear);
SpanFn sse2NearestInside(bool tinted);
SpanFn sse2BilinearInside(bool tinted);
void sse2Unscaled(const Span& s, const TintFactors& f);
// The inside run of a filtered copy, untinted: the plain copy's arithmetic and rounding.
SpanFn sse2BilinearCopyInside();
void sse2SolidBlend(Uint32* dst, int count, Uint32 color);
void sse2Fill(Uint32* dst, int count, Uint32 color);
#endif

#if defined(PK_RASTER_AVX2)
// The filtered inside run four pixels at a time (raster_kernels_avx2.cpp).
bool avx2Available();
SpanFn avx2BilinearInside(bool tinted);
// The inside run of a filtered copy, untinted.
SpanFn avx2BilinearCopyInside();
#endif

}  // namespace pk::raster
