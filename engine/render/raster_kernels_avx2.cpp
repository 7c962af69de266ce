// The filtered inside runs of normal blending and of copies four pixels at a time in AVX2
// registers, for x86 processors that have it (asked when the program runs). The same
// arithmetic lane for lane as the SSE2 pairs, so the bytes are the same.
#include "engine/render/raster_pixels.hpp"

#if defined(PK_RASTER_AVX2)
#include <immintrin.h>

#include <cstddef>

namespace pk::raster {

namespace {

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

// Four pixels side by side on a filtered run that reads inside the part: their texel
// coordinates in 32-bit lanes (small and not negative there, so the steps wrap harmlessly),
// stepped four pixels at a time; the sixteen texels they filter and their weights.
struct FourTexels {
  struct Quads {
    __m128i top01, bottom01, top23, bottom23;  // pixels 0 and 1, 2 and 3: their two rows
  };
  PK_AVX2 explicit FourTexels(const Span& s) {
    const uint32_t du = static_cast<uint32_t>(s.dudx), dv = static_cast<uint32_t>(s.dvdx);
    u = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(s.u - 32768)),  // texel centres
                      _mm_setr_epi32(0, static_cast<int>(du), static_cast<int>(2 * du),
                                     static_cast<int>(3 * du)));
    v = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(s.v - 32768)),
                      _mm_setr_epi32(0, static_cast<int>(dv), static_cast<int>(2 * dv),
                                     static_cast<int>(3 * dv)));
    stepU = _mm_set1_epi32(static_cast<int>(4 * du));
    stepV = _mm_set1_epi32(static_cast<int>(4 * dv));
    stride = _mm_set1_epi32(s.texWidth);
  }
  PK_AVX2 Quads texels(const Span& s) const {
    const __m128i at =
        _mm_add_epi32(_mm_mullo_epi32(_mm_srai_epi32(v, 16), stride), _mm_srai_epi32(u, 16));
    const Uint32* p0 = s.texels + _mm_cvtsi128_si32(at);
    const Uint32* p1 = s.texels + _mm_extract_epi32(at, 1);
    const Uint32* p2 = s.texels + _mm_extract_epi32(at, 2);
    const Uint32* p3 = s.texels + _mm_extract_epi32(at, 3);
    const ptrdiff_t row = s.texWidth;
    return {texelPairs(p0, p1), texelPairs(p0 + row, p1 + row), texelPairs(p2, p3),
            texelPairs(p2 + row, p3 + row)};
  }
  PK_AVX2 __m128i weightU() const { return _mm_and_si128(_mm_srli_epi32(u, 8), byte()); }
  PK_AVX2 __m128i weightV() const { return _mm_and_si128(_mm_srli_epi32(v, 8), byte()); }
  PK_AVX2 void next() {
    u = _mm_add_epi32(u, stepU);
    v = _mm_add_epi32(v, stepV);
  }

 private:
  static PK_AVX2 __m128i byte() { return _mm_set1_epi32(0xFF); }
  __m128i u, v, stepU, stepV, stride;
};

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
  FourTexels walk(s);
  // From the four weights as 16-bit words: each pixel's weight in the lanes of its channels.
  const __m256i acrossMask = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                              2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7);
  const __m256i down01Mask = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,  //
                                              2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3);
  const __m256i down23Mask = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                              6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7);
  int i = 0;
  for (; i + 4 <= s.count; i += 4, walk.next()) {
    const auto [t01, b01, t23, b23] = walk.texels(s);
    const __m128i any = _mm_or_si128(_mm_or_si128(t01, b01), _mm_or_si128(t23, b23));
    if (_mm_testz_si128(any, any)) continue;  // all sixteen texels clear
    const __m128i wu = walk.weightU(), wv = walk.weightV();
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
  if (i < s.count) sse2BilinearInside(Tinted)(subSpan(s, i, s.count), f);
}

// The filtered copy's inside run (an opaque picture, untinted, not blended) four pixels at a
// time: across first, then down, truncated after each, the same arithmetic lane for lane as
// the SSE2 pairs and the plain copy, so the bytes are the same. Four pixels one of which reads
// only clear texels (left as it is) go to the SSE2 code.
PK_AVX2 void bilinearCopyQuadsAvx2(const Span& s, const TintFactors& f) {
  const __m256i c256 = _mm256_set1_epi16(256);
  FourTexels walk(s);
  // A pixel's weight in all eight lanes of its half: pixels 0 | 1, and 2 | 3.
  const __m256i w01Mask = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,  //
                                           2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3);
  const __m256i w23Mask = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                           6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7);
  const __m256i order = _mm256_setr_epi32(0, 4, 2, 6, 1, 3, 5, 7);
  const __m128i zero = _mm_setzero_si128();
  // (a * (256 - w) + b * w) >> 8 with a in lanes 0-3 and b in lanes 4-7 of each half; the
  // result in lanes 0-3.
  auto across = [&](__m256i texels, __m256i w) PK_AVX2 {
    const __m256i wl = _mm256_blend_epi16(_mm256_sub_epi16(c256, w), w, 0xF0);
    const __m256i m = _mm256_mullo_epi16(texels, wl);
    return _mm256_srli_epi16(_mm256_add_epi16(m, _mm256_srli_si256(m, 8)), 8);
  };
  int i = 0;
  for (; i + 4 <= s.count; i += 4, walk.next()) {
    const auto [t01, b01, t23, b23] = walk.texels(s);
    const __m128i clear = _mm_or_si128(_mm_cmpeq_epi64(_mm_or_si128(t01, b01), zero),
                                       _mm_cmpeq_epi64(_mm_or_si128(t23, b23), zero));
    if (!_mm_testz_si128(clear, clear)) {
      sse2BilinearCopyInside()(subSpan(s, i, i + 4), f);
      continue;
    }
    const __m128i wu = walk.weightU(), wv = walk.weightV();
    const __m256i wu16 = _mm256_broadcastsi128_si256(_mm_packs_epi32(wu, wu));
    const __m256i wv16 = _mm256_broadcastsi128_si256(_mm_packs_epi32(wv, wv));
    const __m256i wu01 = _mm256_shuffle_epi8(wu16, w01Mask),
                  wu23 = _mm256_shuffle_epi8(wu16, w23Mask);
    const __m256i wv01 = _mm256_shuffle_epi8(wv16, w01Mask),
                  wv23 = _mm256_shuffle_epi8(wv16, w23Mask);
    const __m256i top01 = across(_mm256_cvtepu8_epi16(t01), wu01);
    const __m256i bottom01 = across(_mm256_cvtepu8_epi16(b01), wu01);
    const __m256i top23 = across(_mm256_cvtepu8_epi16(t23), wu23);
    const __m256i bottom23 = across(_mm256_cvtepu8_epi16(b23), wu23);
    const __m256i out01 =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(top01, _mm256_sub_epi16(c256, wv01)),
                                           _mm256_mullo_epi16(bottom01, wv01)),
                          8);
    const __m256i out23 =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(top23, _mm256_sub_epi16(c256, wv23)),
                                           _mm256_mullo_epi16(bottom23, wv23)),
                          8);
    // Bytes of pixel 0 in dword 0, 2 in 2, 1 in 4, 3 in 6: into their order.
    const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(out01, out23), order);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s.dst + i), _mm256_castsi256_si128(packed));
  }
  if (i < s.count) sse2BilinearCopyInside()(subSpan(s, i, s.count), f);
}

bool cpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

}  // namespace

bool avx2Available() {
  static const bool avx2 = cpuHasAvx2();
  return avx2;
}

SpanFn avx2BilinearCopyInside() {
  return &bilinearCopyQuadsAvx2;
}

SpanFn avx2BilinearInside(bool tinted) {
  return tinted ? &bilinearQuadsAvx2<true> : &bilinearQuadsAvx2<false>;
}

}  // namespace pk::raster

#endif
