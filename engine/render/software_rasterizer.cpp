// The CPU rasteriser: recording, the band workers, and the per-row spans of polygons and
// textured quads with their blend arithmetic on packed 32-bit pixels.
#include "engine/render/software_rasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/image_data.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Wider spans for x86 processors that have AVX2, chosen when the program runs; the program
// itself is built for plain SSE2, so it still runs on the others.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define PK_WIDE_SPANS 1
#include <immintrin.h>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

namespace pk {

namespace {

// Byte positions of the channels of SDL_PIXELFORMAT_RGBA32 read as one 32-bit word.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
constexpr int kR = 0, kG = 8, kB = 16, kA = 24;
#else
constexpr int kR = 24, kG = 16, kB = 8, kA = 0;
#endif
constexpr Uint32 kAlphaMask = 0xFFu << kA;
constexpr int kChunk = 16;  // rows handed to one worker at a time, interleaved

inline Uint32 alphaOf(Uint32 p) { return (p >> kA) & 0xFF; }

inline Uint32 div255(Uint32 v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// Every channel of `p` times f / 255, rounded.
inline Uint32 scale(Uint32 p, Uint32 f) {
  Uint32 rb = (p & 0x00FF00FF) * f + 0x00800080;
  rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
  Uint32 ag = ((p >> 8) & 0x00FF00FF) * f + 0x00800080;
  ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
  return rb | ag;
}

inline Uint32 pack(Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
  return (r << kR) | (g << kG) | (b << kB) | (a << kA);
}

// Straight colour to premultiplied.
Uint32 premultiply(SDL_Color c) {
  return pack(div255(c.r * c.a), div255(c.g * c.a), div255(c.b * c.a), c.a);
}

// Premultiplied source over the destination.
template <SoftwareRasterizer::Blend M>
inline void blendPixel(Uint32& d, Uint32 s) {
  using B = SoftwareRasterizer::Blend;
  if constexpr (M == B::None) {
    d = s;
  } else {
    Uint32 a = alphaOf(s);
    if (a == 0) return;
    if constexpr (M == B::Blend) {
      d = a == 255 ? s : s + scale(d, 255 - a);
    } else if constexpr (M == B::Add) {
      // dst + src per colour channel, saturated; the destination keeps its alpha.
      Uint32 rb = (d & 0x00FF00FF) + (s & 0x00FF00FF);
      Uint32 ag = ((d >> 8) & 0x00FF00FF) + ((s >> 8) & 0x00FF00FF);
      rb |= ((rb >> 8) & 0x00010001) * 0xFF;
      ag |= ((ag >> 8) & 0x00010001) * 0xFF;
      Uint32 sum = (rb & 0x00FF00FF) | ((ag & 0x00FF00FF) << 8);
      d = (sum & ~kAlphaMask) | (d & kAlphaMask);
    } else {
      // dst * src, faded towards dst where the source is see-through; alpha kept.
      Uint32 ia = 255 - a;
      auto ch = [&](int sh) {
        return div255(((d >> sh) & 0xFF) * (((s >> sh) & 0xFF) + ia)) << sh;
      };
      d = ch(kR) | ch(kG) | ch(kB) | (d & kAlphaMask);
    }
  }
}

enum class Tint { Identity, Uniform, General };

struct TintFactors {
  Uint32 r, g, b, a;
};

template <Tint T>
inline Uint32 tint(Uint32 p, const TintFactors& f) {
  if constexpr (T == Tint::Identity) {
    return p;
  } else if constexpr (T == Tint::Uniform) {
    return scale(p, f.a);
  } else {
    return pack(div255(((p >> kR) & 0xFF) * f.r), div255(((p >> kG) & 0xFF) * f.g),
                div255(((p >> kB) & 0xFF) * f.b), div255(((p >> kA) & 0xFF) * f.a));
  }
}

// a + (b - a) * w / 256 on every channel.
inline Uint32 lerp(Uint32 a, Uint32 b, Uint32 w) {
  Uint32 iw = 256 - w;
  Uint32 rb = (((a & 0x00FF00FF) * iw + (b & 0x00FF00FF) * w) >> 8) & 0x00FF00FF;
  Uint32 ag = (((a >> 8) & 0x00FF00FF) * iw + ((b >> 8) & 0x00FF00FF) * w) & 0xFF00FF00;
  return rb | ag;
}

struct Span {
  Uint32* dst;
  int count;
  int64_t u, v, dudx, dvdx;
  const Uint32* texels;
  int texWidth, sx0, sy0, sx1, sy1;
};

template <SoftwareRasterizer::Blend M, Tint T, bool Bilinear>
void texturedSpan(const Span& s, const TintFactors& f) {
  int64_t u = s.u, v = s.v;
  for (int i = 0; i < s.count; ++i, u += s.dudx, v += s.dvdx) {
    Uint32 texel;
    if constexpr (Bilinear) {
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
      if constexpr (M != SoftwareRasterizer::Blend::None) {
        if (alphaOf(texel) == 0) continue;
      }
    }
    blendPixel<M>(s.dst[i], tint<T>(texel, f));
  }
}

#if defined(__SSE2__)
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
  const __m128i tintv = _mm_setr_epi16(static_cast<short>(f.r), static_cast<short>(f.g),
                                       static_cast<short>(f.b), static_cast<short>(f.a), 0, 0,
                                       0, 0);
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
      __m128i cd = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&bottom)), zero);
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
  const __m128i tintv = _mm_setr_epi16(
      static_cast<short>(f.r), static_cast<short>(f.g), static_cast<short>(f.b),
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
    const short wv0 = static_cast<short>((v >> 8) & 0xFF), wv1 = static_cast<short>((v1 >> 8) & 0xFF);
    const short wu0 = static_cast<short>((u >> 8) & 0xFF), wu1 = static_cast<short>((u1 >> 8) & 0xFF);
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
  if (i < s.count) {
    Span rest = s;
    rest.dst = s.dst + i;
    rest.count = s.count - i;
    rest.u = s.u + s.dudx * i;
    rest.v = s.v + s.dvdx * i;
    blendSpanSse<Tinted, true, true>(rest, f);
  }
}

#if defined(PK_WIDE_SPANS)
#define PK_AVX2 __attribute__((target("avx2")))

PK_AVX2 inline __m256i div255y(__m256i v) {
  v = _mm256_add_epi16(v, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

// Two texels of a row, then the two of the next pixel, as one register.
PK_AVX2 inline __m128i texelPairs(const Uint32* a, const Uint32* b) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
}

PK_AVX2 inline __m256i halves(short lo, short hi) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_set1_epi16(lo)), _mm_set1_epi16(hi), 1);
}

// bilinearPairsSse four pixels at a time in the sixteen 16-bit lanes of an AVX2 register: the
// same arithmetic lane for lane, so the bytes are the same as the SSE2 code's.
template <bool Tinted>
PK_AVX2 void bilinearQuadsAvx2(const Span& s, const TintFactors& f) {
  const short tr = static_cast<short>(f.r), tg = static_cast<short>(f.g),
              tb = static_cast<short>(f.b), ta = static_cast<short>(f.a);
  const __m256i tintv =
      _mm256_setr_epi16(tr, tg, tb, ta, tr, tg, tb, ta, tr, tg, tb, ta, tr, tg, tb, ta);
  const __m256i full = _mm256_set1_epi16(255), c256 = _mm256_set1_epi16(256);
  // Texel coordinates of four pixels side by side, in 32-bit lanes: every pixel of this run
  // reads inside the part, so they are small and not negative (steps wrap harmlessly).
  const uint32_t du = static_cast<uint32_t>(s.dudx), dv = static_cast<uint32_t>(s.dvdx);
  __m128i uu = _mm_add_epi32(
      _mm_set1_epi32(static_cast<int>(s.u - 32768)),  // texel centres
      _mm_setr_epi32(0, static_cast<int>(du), static_cast<int>(2 * du), static_cast<int>(3 * du)));
  __m128i vv = _mm_add_epi32(
      _mm_set1_epi32(static_cast<int>(s.v - 32768)),
      _mm_setr_epi32(0, static_cast<int>(dv), static_cast<int>(2 * dv), static_cast<int>(3 * dv)));
  const __m128i stepU = _mm_set1_epi32(static_cast<int>(4 * du)),
                stepV = _mm_set1_epi32(static_cast<int>(4 * dv));
  const __m128i stride = _mm_set1_epi32(s.texWidth), byte = _mm_set1_epi32(0xFF);
  // From the four weights as 16-bit words: each pixel's weight in the lanes of its channels.
  const __m256i acrossMask = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                              2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7);
  const __m256i down01Mask = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,  //
                                              2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3);
  const __m256i down23Mask = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                              6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7);
  int i = 0;
  for (; i + 4 <= s.count; i += 4, uu = _mm_add_epi32(uu, stepU), vv = _mm_add_epi32(vv, stepV)) {
    const __m128i at =
        _mm_add_epi32(_mm_mullo_epi32(_mm_srai_epi32(vv, 16), stride), _mm_srai_epi32(uu, 16));
    const Uint32* p0 = s.texels + _mm_cvtsi128_si32(at);
    const Uint32* p1 = s.texels + _mm_extract_epi32(at, 1);
    const Uint32* p2 = s.texels + _mm_extract_epi32(at, 2);
    const Uint32* p3 = s.texels + _mm_extract_epi32(at, 3);
    const ptrdiff_t row = s.texWidth;
    const __m128i t01 = texelPairs(p0, p1), b01 = texelPairs(p0 + row, p1 + row);
    const __m128i t23 = texelPairs(p2, p3), b23 = texelPairs(p2 + row, p3 + row);
    const __m128i any = _mm_or_si128(_mm_or_si128(t01, b01), _mm_or_si128(t23, b23));
    if (_mm_testz_si128(any, any)) continue;  // all sixteen texels clear
    const __m128i wu = _mm_and_si128(_mm_srli_epi32(uu, 8), byte),
                  wv = _mm_and_si128(_mm_srli_epi32(vv, 8), byte);
    const __m256i wu16 = _mm256_broadcastsi128_si256(_mm_packs_epi32(wu, wu));
    const __m256i wv16 = _mm256_broadcastsi128_si256(_mm_packs_epi32(wv, wv));
    // Down first: lanes hold [pixel 0 | pixel 1] and [pixel 2 | pixel 3], two texels each.
    const __m256i w01 = _mm256_shuffle_epi8(wv16, down01Mask),
                  w23 = _mm256_shuffle_epi8(wv16, down23Mask);
    const __m256i c01 = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(t01), _mm256_sub_epi16(c256, w01)),
                         _mm256_mullo_epi16(_mm256_cvtepu8_epi16(b01), w01)),
        8);
    const __m256i c23 = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(t23), _mm256_sub_epi16(c256, w23)),
                         _mm256_mullo_epi16(_mm256_cvtepu8_epi16(b23), w23)),
        8);
    // Then across: left texels of pixels 0, 2 | 1, 3 in one register, right ones in the other.
    const __m256i left = _mm256_unpacklo_epi64(c01, c23), right = _mm256_unpackhi_epi64(c01, c23);
    const __m256i rw = _mm256_shuffle_epi8(wu16, acrossMask), lw = _mm256_sub_epi16(c256, rw);
    __m256i src = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(left, lw), _mm256_mullo_epi16(right, rw)), 8);
    src = _mm256_permute4x64_epi64(src, _MM_SHUFFLE(3, 1, 2, 0));  // pixels 0, 1 | 2, 3
    if constexpr (Tinted) src = div255y(_mm256_mullo_epi16(src, tintv));
    const __m256i alpha = _mm256_shufflehi_epi16(
        _mm256_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    Uint32* dst = s.dst + i;
    const __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst)));
    const __m256i out =
        _mm256_add_epi16(src, div255y(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, alpha))));
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(dst),
        _mm_packus_epi16(_mm256_castsi256_si128(out), _mm256_extracti128_si256(out, 1)));
  }
  if (i < s.count) {
    Span rest = s;
    rest.dst = s.dst + i;
    rest.count = s.count - i;
    rest.u = s.u + s.dudx * i;
    rest.v = s.v + s.dvdx * i;
    bilinearPairsSse<Tinted>(rest, f);
  }
}

bool cpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#endif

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
  for (; i < n; ++i) blendPixel<SoftwareRasterizer::Blend::Blend>(d[i], s);
}

// Four premultiplied texels over four pixels: copied where all four are opaque, skipped where
// all four are clear, else blended without branches (alpha 255 gives the texel and alpha 0
// the pixel exactly, the same rounding as blendPixel).
inline void blendFourSse(Uint32* dst, __m128i t) {
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kAlphaMask)), zero = _mm_setzero_si128();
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
  for (; i < n; ++i) blendPixel<SoftwareRasterizer::Blend::Blend>(dst[i], src[i]);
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
  const __m128i tintv = _mm_setr_epi16(
      static_cast<short>(f.r), static_cast<short>(f.g), static_cast<short>(f.b),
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
  if (i < s.count) {
    Span rest = s;
    rest.dst = s.dst + i;
    rest.count = s.count - i;
    rest.u = u;
    rest.v = v;
    blendSpanSse<Tinted, false, true>(rest, f);
  }
}
#endif

using SpanFn = void (*)(const Span&, const TintFactors&);

template <SoftwareRasterizer::Blend M, Tint T>
SpanFn pickFilter(bool bilinear) {
  return bilinear ? &texturedSpan<M, T, true> : &texturedSpan<M, T, false>;
}

template <SoftwareRasterizer::Blend M>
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

SpanFn pickSpan(SoftwareRasterizer::Blend m, Tint t, bool bilinear) {
  using B = SoftwareRasterizer::Blend;
  switch (m) {
    case B::None:
      return pickTint<B::None>(t, bilinear);
    case B::Blend:
#if defined(__SSE2__)
      if (t == Tint::Identity)
        return bilinear ? &blendSpanSse<false, true, false> : &blendSpanSse<false, false, false>;
      return bilinear ? &blendSpanSse<true, true, false> : &blendSpanSse<true, false, false>;
#else
      return pickTint<B::Blend>(t, bilinear);
#endif
    case B::Add:
      return pickTint<B::Add>(t, bilinear);
    case B::Multiply:
      break;
  }
  return pickTint<B::Multiply>(t, bilinear);
}

template <SoftwareRasterizer::Blend M>
void solidSpan(Uint32* d, int n, Uint32 s) {
  for (int i = 0; i < n; ++i) blendPixel<M>(d[i], s);
}

// One colour written over a run of pixels (the build's -O2 leaves std::fill a pixel at a time).
void fillPixels(Uint32* d, int n, Uint32 s) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(s));
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), v);
  }
#endif
  for (; i < n; ++i) d[i] = s;
}

void solid(SoftwareRasterizer::Blend m, Uint32* d, int n, Uint32 s) {
  using B = SoftwareRasterizer::Blend;
  switch (m) {
    case B::None:
      fillPixels(d, n, s);
      return;
    case B::Blend:
      if (alphaOf(s) == 255) {
        fillPixels(d, n, s);
      } else {
#if defined(__SSE2__)
        solidBlendSse(d, n, s);
#else
        solidSpan<B::Blend>(d, n, s);
#endif
      }
      return;
    case B::Add:
      solidSpan<B::Add>(d, n, s);
      return;
    case B::Multiply:
      solidSpan<B::Multiply>(d, n, s);
      return;
  }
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
#if defined(PK_WIDE_SPANS)
  static const bool avx2 = cpuHasAvx2();
  return avx2;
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
  auto fx = [&](double v) { return static_cast<int64_t>(std::llround(std::clamp(v, -1e9, 1e9) * kOne)); };
  c.u0 = fx(u00);
  c.v0 = fx(v00);
  c.dudx = fx(dudx);
  c.dudy = fx(dudy);
  c.dvdx = fx(dvdx);
  c.dvdy = fx(dvdy);
  c.sx0 = sx0;
  c.sy0 = sy0;
  c.sx1 = sx1;
  c.sy1 = sy1;
  // Texel for pixel, unturned, is copied as it is; anything scaled or turned is filtered.
  bool oneToOne = std::abs(std::abs(dudx) - 1) < 0.02 && std::abs(std::abs(dvdy) - 1) < 0.02 &&
                  std::abs(dudy) < 0.002 && std::abs(dvdx) < 0.002;
  c.bilinear = !oneToOne;
  c.texels = texels.data();
  c.texWidth = image->width;
  c.color = pack(color.r, color.g, color.b, color.a);
  c.keep = image;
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
  if (c.kind == Command::Clear) {
    for (int y = y0; y < y1; ++y) {
      Uint32* row = reinterpret_cast<Uint32*>(base + static_cast<ptrdiff_t>(y) * pitch);
      solid(c.mode, row + c.x0, c.x1 - c.x0, c.color);
    }
    return;
  }
  SpanFn span = nullptr;
  TintFactors f{};
  if (c.kind == Command::Textured) {
    Uint32 r = (c.color >> kR) & 0xFF, g = (c.color >> kG) & 0xFF, b = (c.color >> kB) & 0xFF,
           a = (c.color >> kA) & 0xFF;
    f = {div255(r * a), div255(g * a), div255(b * a), a};
    Tint t = Tint::General;
    if (r == 255 && g == 255 && b == 255) t = a == 255 ? Tint::Identity : Tint::Uniform;
    span = pickSpan(c.mode, t, c.bilinear);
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
    Uint32* row = reinterpret_cast<Uint32*>(base + static_cast<ptrdiff_t>(y) * pitch);
    if (!span) {
      solid(c.mode, row + x0, x1 - x0, c.color);
      continue;
    }
    Span s;
    s.dst = row + x0;
    s.count = x1 - x0;
    // Texel coordinates at the first pixel's centre, whole steps from the row's origin, so a
    // pixel samples the same point wherever its span starts (a clip or a cut quad moves none).
    s.u = c.u0 + static_cast<int64_t>(0.5 * c.dudx + yc * c.dudy) + x0 * c.dudx;
    s.v = c.v0 + static_cast<int64_t>(0.5 * c.dvdx + yc * c.dvdy) + x0 * c.dvdx;
    s.dudx = c.dudx;
    s.dvdx = c.dvdx;
    s.texels = c.texels;
    s.texWidth = c.texWidth;
    s.sx0 = c.sx0;
    s.sy0 = c.sy0;
    s.sx1 = c.sx1;
    s.sy1 = c.sy1;
#if defined(__SSE2__)
    if (!c.bilinear && c.mode == Blend::Blend && c.dudx == 65536 && c.dvdx == 0 &&
        c.color == pack(255, 255, 255, 255)) {
      // Texel for pixel along the row: when the whole row reads inside the part, it is one run
      // of neighbouring texels.
      int64_t tx0 = s.u >> 16, ty = s.v >> 16;
      if (tx0 >= c.sx0 && tx0 + s.count - 1 <= c.sx1 && ty >= c.sy0 && ty <= c.sy1) {
        unscaledBlendSse(s.dst, c.texels + ty * c.texWidth + tx0, s.count);
        continue;
      }
    }
    if (!c.bilinear && c.mode == Blend::Blend) {
      // Nearest texels along a line: the pixels that read inside the part are one run.
      auto inside = [&](int i) {
        const int64_t tu = (s.u + s.dudx * i) >> 16, tv = (s.v + s.dvdx * i) >> 16;
        return tu >= c.sx0 && tu <= c.sx1 && tv >= c.sy0 && tv <= c.sy1;
      };
      int n = s.count, first = 0, last = n;
      while (first < n && !inside(first)) ++first;
      while (last > first && !inside(last - 1)) --last;
      if (first < last) {
        auto part = [&](int from, int to) {
          Span p = s;
          p.dst = s.dst + from;
          p.count = to - from;
          p.u = s.u + s.dudx * from;
          p.v = s.v + s.dvdx * from;
          return p;
        };
        if (first > 0) span(part(0, first), f);
        if (c.color == pack(255, 255, 255, 255)) {
          nearestBlendSse<false>(part(first, last), f);
        } else {
          nearestBlendSse<true>(part(first, last), f);
        }
        if (last < n) span(part(last, n), f);
        continue;
      }
    }
    if (c.bilinear && c.mode == Blend::Blend) {
      // Texel coordinates are linear along the row, so the pixels whose four texels all lie
      // inside the part are one run in the middle: only the ends need clamping.
      auto in = [](int64_t t, int lo, int hi) { return (t >> 16) >= lo && (t >> 16) + 1 <= hi; };
      auto inside = [&](int i) {
        return in(s.u + s.dudx * i - 32768, c.sx0, c.sx1) && in(s.v + s.dvdx * i - 32768, c.sy0, c.sy1);
      };
      int n = s.count, first = 0, last = n;
      while (first < n && !inside(first)) ++first;
      while (last > first && !inside(last - 1)) --last;
      if (first < last) {
        auto part = [&](int from, int to) {
          Span p = s;
          p.dst = s.dst + from;
          p.count = to - from;
          p.u = s.u + s.dudx * from;
          p.v = s.v + s.dvdx * from;
          return p;
        };
        if (first > 0) span(part(0, first), f);
        bool tinted = c.color != pack(255, 255, 255, 255);
#if defined(PK_WIDE_SPANS)
        if (wideSpans_) {
          (tinted ? bilinearQuadsAvx2<true> : bilinearQuadsAvx2<false>)(part(first, last), f);
        } else {
          (tinted ? bilinearPairsSse<true> : bilinearPairsSse<false>)(part(first, last), f);
        }
#else
        (tinted ? bilinearPairsSse<true> : bilinearPairsSse<false>)(part(first, last), f);
#endif
        if (last < n) span(part(last, n), f);
        continue;
      }
    }
#endif
    span(s, f);
  }
}

}  // namespace pk
