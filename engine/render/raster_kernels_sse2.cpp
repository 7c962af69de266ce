// The SSE2 spans of normal blending: a pixel's channels in 16-bit lanes, two or four pixels a
// register where the texels read lie inside the part; the same rounding as the plain spans,
// so the bytes are the same. The browser build compiles them onto WebAssembly's vectors.
#include "engine/render/raster_pixels.hpp"

#if defined(PK_RASTER_SSE2)
#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace pk::raster {

namespace {

// The common case (normal blending) with the channels of one pixel in four 16-bit lanes:
// lane 0..3 are the bytes of the pixel in memory order, so alpha is lane 3.
inline __m128i div255x(__m128i v) {
  v = _mm_add_epi16(v, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

inline __m128i widen(Uint32 p) {
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128());
}

template <bool Tinted, bool Bilinear, bool Inside>
void blendSpanSse(const Span& s, const TintFactors& f) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i tintv =
      _mm_setr_epi16(static_cast<short>(f.r), static_cast<short>(f.g), static_cast<short>(f.b),
                     static_cast<short>(f.a), 0, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255);
  int64_t u = s.u, v = s.v;
  if constexpr (Bilinear) {
    u -= 32768;  // texel centres
    v -= 32768;
  }
  for (int i = 0; i < s.count; ++i, u += s.dudx, v += s.dvdx) {
    __m128i src;
    if constexpr (Bilinear) {
      int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
      int wu = static_cast<int>((u >> 8) & 0xFF), wv = static_cast<int>((v >> 8) & 0xFF);
      uint64_t top, bottom;
      if constexpr (Inside) {
        // The whole span reads inside the part: the two texels of a row are neighbours.
        const Uint32* r0 = s.texels + static_cast<ptrdiff_t>(iv) * s.texWidth + iu;
        std::memcpy(&top, r0, 8);
        std::memcpy(&bottom, r0 + s.texWidth, 8);
      } else {
        int x0 = std::clamp(iu, s.sx0, s.sx1), x1 = std::clamp(iu + 1, s.sx0, s.sx1);
        int y0 = std::clamp(iv, s.sy0, s.sy1), y1 = std::clamp(iv + 1, s.sy0, s.sy1);
        const Uint32* r0 = s.texels + static_cast<ptrdiff_t>(y0) * s.texWidth;
        const Uint32* r1 = s.texels + static_cast<ptrdiff_t>(y1) * s.texWidth;
        top = r0[x0] | (static_cast<uint64_t>(r0[x1]) << 32);
        bottom = r1[x0] | (static_cast<uint64_t>(r1[x1]) << 32);
      }
      if ((top | bottom) == 0) continue;  // clear texels draw nothing
      __m128i ab = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&top)), zero);
      __m128i cd =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&bottom)), zero);
      // Down first (both columns at once), then across; weights sum to 256, so no lane
      // passes 255 * 256.
      __m128i col = _mm_add_epi16(_mm_mullo_epi16(ab, _mm_set1_epi16(static_cast<short>(256 - wv))),
                                  _mm_mullo_epi16(cd, _mm_set1_epi16(static_cast<short>(wv))));
      col = _mm_srli_epi16(col, 8);
      const short hu = static_cast<short>(wu), hl = static_cast<short>(256 - wu);
      col = _mm_mullo_epi16(col, _mm_setr_epi16(hl, hl, hl, hl, hu, hu, hu, hu));
      src = _mm_srli_epi16(_mm_add_epi16(col, _mm_srli_si128(col, 8)), 8);
    } else {
      int x = std::clamp(static_cast<int>(u >> 16), s.sx0, s.sx1);
      int y = std::clamp(static_cast<int>(v >> 16), s.sy0, s.sy1);
      Uint32 t = s.texels[static_cast<ptrdiff_t>(y) * s.texWidth + x];
      if (alphaOf(t) == 0) continue;
      if (!Tinted && alphaOf(t) == 255) {
        s.dst[i] = t;
        continue;
      }
      src = widen(t);
    }
    if constexpr (Tinted) src = div255x(_mm_mullo_epi16(src, tintv));
    __m128i alpha = _mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3));
    int a = _mm_extract_epi16(src, 3);
    if (a == 0) continue;
    __m128i out;
    if (a == 255) {
      out = src;
    } else {
      __m128i d = widen(s.dst[i]);
      out = _mm_add_epi16(src, div255x(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha))));
    }
    s.dst[i] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
  }
}

// The run of a filtered span whose four texels all lie inside the part, two pixels per
// iteration in the eight 16-bit lanes of one register: the same arithmetic as blendSpanSse
// lane for lane, so the pixels are identical. Blending is done without branches (alpha 255
// gives the source, alpha 0 the destination, exactly); a pair of clear pixels is skipped.
template <bool Tinted>
void bilinearPairsSse(const Span& s, const TintFactors& f) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i tintv =
      _mm_setr_epi16(static_cast<short>(f.r), static_cast<short>(f.g), static_cast<short>(f.b),
                     static_cast<short>(f.a), static_cast<short>(f.r), static_cast<short>(f.g),
                     static_cast<short>(f.b), static_cast<short>(f.a));
  const __m128i full = _mm_set1_epi16(255), c256 = _mm_set1_epi16(256);
  int64_t u = s.u - 32768, v = s.v - 32768;  // texel centres
  const int64_t du = s.dudx, dv = s.dvdx;
  const ptrdiff_t stride = s.texWidth;
  int i = 0;
  for (; i + 2 <= s.count; i += 2, u += 2 * du, v += 2 * dv) {
    const int64_t u1 = u + du, v1 = v + dv;
    const Uint32* p0 = s.texels + static_cast<ptrdiff_t>(v >> 16) * stride + (u >> 16);
    const Uint32* p1 = s.texels + static_cast<ptrdiff_t>(v1 >> 16) * stride + (u1 >> 16);
    __m128i t0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0));
    __m128i b0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0 + stride));
    __m128i t1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1));
    __m128i b1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1 + stride));
    __m128i any = _mm_or_si128(_mm_or_si128(t0, b0), _mm_or_si128(t1, b1));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) continue;  // all clear
    const short wv0 = static_cast<short>((v >> 8) & 0xFF),
                wv1 = static_cast<short>((v1 >> 8) & 0xFF);
    const short wu0 = static_cast<short>((u >> 8) & 0xFF),
                wu1 = static_cast<short>((u1 >> 8) & 0xFF);
    __m128i w0 = _mm_set1_epi16(wv0), w1 = _mm_set1_epi16(wv1);
    __m128i c0 = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t0, zero), _mm_sub_epi16(c256, w0)),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(b0, zero), w0)),
        8);
    __m128i c1 = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t1, zero), _mm_sub_epi16(c256, w1)),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(b1, zero), w1)),
        8);
    // Left texels of both pixels in one register, right texels in the other.
    __m128i left = _mm_unpacklo_epi64(c0, c1), right = _mm_unpackhi_epi64(c0, c1);
    const short l0 = static_cast<short>(256 - wu0), l1 = static_cast<short>(256 - wu1);
    left = _mm_mullo_epi16(left, _mm_setr_epi16(l0, l0, l0, l0, l1, l1, l1, l1));
    right = _mm_mullo_epi16(right, _mm_setr_epi16(wu0, wu0, wu0, wu0, wu1, wu1, wu1, wu1));
    __m128i src = _mm_srli_epi16(_mm_add_epi16(left, right), 8);
    if constexpr (Tinted) src = div255x(_mm_mullo_epi16(src, tintv));
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)),
                                        _MM_SHUFFLE(3, 3, 3, 3));
    Uint32* dst = s.dst + i;
    __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst)), zero);
    __m128i out = _mm_add_epi16(src, div255x(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha))));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(out, out));
  }
  if (i < s.count) blendSpanSse<Tinted, true, true>(subSpan(s, i, s.count), f);
}

// One translucent colour over a run of pixels, four at a time (the same rounding as scale()).
void solidBlendSse(Uint32* d, int n, Uint32 s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s)), zero);
  const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - alphaOf(s)));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i lo = _mm_add_epi16(src, div255x(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), inv)));
    __m128i hi = _mm_add_epi16(src, div255x(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), inv)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) blendPixel<Blend::Blend>(d[i], s);
}

// Four premultiplied texels over four pixels: copied where all four are opaque, skipped where
// all four are clear, else blended without branches (alpha 255 gives the texel and alpha 0
// the pixel exactly, the same rounding as blendPixel).
inline void blendFourSse(Uint32* dst, __m128i t) {
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kAlphaMask)),
                zero = _mm_setzero_si128();
  const __m128i a = _mm_and_si128(t, alphaMask);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xFFFF) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), t);
    return;
  }
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) return;
  const __m128i full = _mm_set1_epi16(255);
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  const __m128i slo = _mm_unpacklo_epi8(t, zero), shi = _mm_unpackhi_epi8(t, zero);
  const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, _MM_SHUFFLE(3, 3, 3, 3)),
                                          _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, _MM_SHUFFLE(3, 3, 3, 3)),
                                          _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i lo = _mm_add_epi16(
      slo, div255x(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alo))));
  const __m128i hi = _mm_add_epi16(
      shi, div255x(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ahi))));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}

// A picture drawn texel for pixel: four pixels at a time.
void unscaledBlendSse(Uint32* dst, const Uint32* src, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4)
    blendFourSse(dst + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
  for (; i < n; ++i) blendPixel<Blend::Blend>(dst[i], src[i]);
}

// The run of a nearest-texel span (a picture at about its own size, not exactly texel for
// pixel) whose texels all lie inside the part: four texels fetched, then blended as one
// register, tinted or not. The same bytes as blendSpanSse's pixel at a time (a tinted texel
// whose alpha comes to 0 has no colour left either, so it leaves the pixel exactly).
template <bool Tinted>
void nearestBlendSse(const Span& s, const TintFactors& f) {
  int64_t u = s.u, v = s.v;
  const int64_t du = s.dudx, dv = s.dvdx;
  const ptrdiff_t stride = s.texWidth;
  auto at = [&](int64_t uu, int64_t vv) {
    return static_cast<int>(s.texels[static_cast<ptrdiff_t>(vv >> 16) * stride + (uu >> 16)]);
  };
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i tintv =
      _mm_setr_epi16(static_cast<short>(f.r), static_cast<short>(f.g), static_cast<short>(f.b),
                     static_cast<short>(f.a), static_cast<short>(f.r), static_cast<short>(f.g),
                     static_cast<short>(f.b), static_cast<short>(f.a));
  int i = 0;
  for (; i + 4 <= s.count; i += 4, u += 4 * du, v += 4 * dv) {
    const __m128i t = _mm_setr_epi32(at(u, v), at(u + du, v + dv), at(u + 2 * du, v + 2 * dv),
                                     at(u + 3 * du, v + 3 * dv));
    if constexpr (!Tinted) {
      blendFourSse(s.dst + i, t);
    } else {
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(t, zero)) == 0xFFFF) continue;  // all clear
      const __m128i slo = div255x(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), tintv));
      const __m128i shi = div255x(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), tintv));
      const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3));
      const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3));
      Uint32* dst = s.dst + i;
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
      const __m128i lo = _mm_add_epi16(
          slo, div255x(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alo))));
      const __m128i hi = _mm_add_epi16(
          shi, div255x(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ahi))));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
    }
  }
  if (i < s.count) blendSpanSse<Tinted, false, true>(subSpan(s, i, s.count), f);
}

// The run of a filtered copy (an opaque picture, untinted, not blended) whose texels lie inside
// the part, two pixels per iteration in the eight 16-bit lanes of a register: across first,
// then down, truncating after each as the plain copy does, so the bytes are the same as its
// (the blending spans filter down first). Weights sum to 256, so no lane passes 255 * 256.
void bilinearCopyInsideSse(const Span& s, const TintFactors&) {
  const __m128i zero = _mm_setzero_si128(), c256 = _mm_set1_epi16(256);
  int64_t u = s.u - 32768, v = s.v - 32768;  // texel centres
  auto texelsAt = [&](int64_t uu, int64_t vv) {
    return s.texels + static_cast<ptrdiff_t>(vv >> 16) * s.texWidth + (uu >> 16);
  };
  auto weight = [](int64_t t) { return static_cast<short>((t >> 8) & 0xFF); };
  // One pixel, the channels in lanes 0-3.
  auto one = [&](int i, int64_t uu, int64_t vv) {
    const Uint32* r0 = texelsAt(uu, vv);
    uint64_t top, bottom;
    std::memcpy(&top, r0, 8);
    std::memcpy(&bottom, r0 + s.texWidth, 8);
    if ((top | bottom) == 0) return;  // clear texels draw nothing
    const short hu = weight(uu), hl = static_cast<short>(256 - hu), wv = weight(vv);
    const __m128i across = _mm_setr_epi16(hl, hl, hl, hl, hu, hu, hu, hu);
    __m128i ab = _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&top)), zero), across);
    __m128i cd = _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&bottom)), zero),
        across);
    ab = _mm_srli_epi16(_mm_add_epi16(ab, _mm_srli_si128(ab, 8)), 8);
    cd = _mm_srli_epi16(_mm_add_epi16(cd, _mm_srli_si128(cd, 8)), 8);
    __m128i out = _mm_add_epi16(_mm_mullo_epi16(ab, _mm_set1_epi16(static_cast<short>(256 - wv))),
                                _mm_mullo_epi16(cd, _mm_set1_epi16(wv)));
    out = _mm_srli_epi16(out, 8);
    s.dst[i] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
  };
  int i = 0;
  for (; i + 2 <= s.count; i += 2) {
    const int64_t u1 = u + s.dudx, v1 = v + s.dvdx;
    const Uint32* p0 = texelsAt(u, v);
    const Uint32* p1 = texelsAt(u1, v1);
    uint64_t top0, bottom0, top1, bottom1;
    std::memcpy(&top0, p0, 8);
    std::memcpy(&bottom0, p0 + s.texWidth, 8);
    std::memcpy(&top1, p1, 8);
    std::memcpy(&bottom1, p1 + s.texWidth, 8);
    if ((top0 | bottom0) == 0 || (top1 | bottom1) == 0) {
      one(i, u, v);  // a clear pixel is left as it is: one at a time
      one(i + 1, u1, v1);
    } else {
      // Lanes 0-3 the first pixel's channels, 4-7 the second's.
      const __m128i ab =
          _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&top0)),
                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&top1)));
      const __m128i cd =
          _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&bottom0)),
                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&bottom1)));
      const __m128i wu = _mm_unpacklo_epi64(_mm_set1_epi16(weight(u)), _mm_set1_epi16(weight(u1)));
      const __m128i wv = _mm_unpacklo_epi64(_mm_set1_epi16(weight(v)), _mm_set1_epi16(weight(v1)));
      const __m128i iu = _mm_sub_epi16(c256, wu), iv = _mm_sub_epi16(c256, wv);
      const __m128i top =
          _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(ab, zero), iu),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(ab, zero), wu)),
                         8);
      const __m128i bottom =
          _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(cd, zero), iu),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(cd, zero), wu)),
                         8);
      const __m128i out =
          _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, iv), _mm_mullo_epi16(bottom, wv)), 8);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(s.dst + i), _mm_packus_epi16(out, out));
    }
    u = u1 + s.dudx;
    v = v1 + s.dvdx;
  }
  if (i < s.count) one(i, u, v);
}

}  // namespace

SpanFn sse2BilinearCopyInside() {
  return &bilinearCopyInsideSse;
}

SpanFn sse2ClampedSpan(bool tinted, bool bilinear) {
  if (!tinted)
    return bilinear ? &blendSpanSse<false, true, false> : &blendSpanSse<false, false, false>;
  return bilinear ? &blendSpanSse<true, true, false> : &blendSpanSse<true, false, false>;
}

SpanFn sse2NearestInside(bool tinted) {
  return tinted ? &nearestBlendSse<true> : &nearestBlendSse<false>;
}

SpanFn sse2BilinearInside(bool tinted) {
  return tinted ? &bilinearPairsSse<true> : &bilinearPairsSse<false>;
}

void sse2Unscaled(const Span& s, const TintFactors&) {
  unscaledBlendSse(s.dst, s.texels + (s.v >> 16) * s.texWidth + (s.u >> 16), s.count);
}

void sse2SolidBlend(Uint32* d, int n, Uint32 s) {
  solidBlendSse(d, n, s);
}

void sse2Fill(Uint32* d, int n, Uint32 s) {
  const __m128i v = _mm_set1_epi32(static_cast<int>(s));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), v);
  }
  for (; i < n; ++i) d[i] = s;
}

}  // namespace pk::raster

#endif
