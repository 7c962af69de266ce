// The packed pixel arithmetic the rasteriser's kernels share: channels of SDL_PIXELFORMAT_RGBA32
// read as one 32-bit word, premultiplied blending, tints and filtering weights, all rounded the
// same way in every kernel so their pixels agree to the byte.
#pragma once

#include <SDL.h>

#include "engine/render/raster_span.hpp"

namespace pk::raster {

// Byte positions of the channels of SDL_PIXELFORMAT_RGBA32 read as one 32-bit word.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
constexpr int kR = 0, kG = 8, kB = 16, kA = 24;
#else
constexpr int kR = 24, kG = 16, kB = 8, kA = 0;
#endif
constexpr Uint32 kAlphaMask = 0xFFu << kA;

inline Uint32 alphaOf(Uint32 p) {
  return (p >> kA) & 0xFF;
}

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

// Premultiplied source over the destination.
template <Blend M>
inline void blendPixel(Uint32& d, Uint32 s) {
  using B = Blend;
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

}  // namespace pk::raster
