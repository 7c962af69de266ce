// Lifetime of a decoded picture and of the texture made from it.
#include "engine/render/image_data.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>

namespace pk {

namespace {
std::atomic<uint64_t> nextImageId{1};
}

namespace {
bool everyPixelOpaque(SDL_Surface* surface) {
  bool opaque = true;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h && opaque; ++y) {
    const Uint8* row =
        static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      if (row[4 * x + 3] != 255) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}
}  // namespace

ImageData::ImageData(std::string p, SDL_Surface* s, bool isPlaceholder)
    : path(std::move(p)), surface(s), placeholder(isPlaceholder), id(nextImageId++) {
  if (surface) {
    width = surface->w;
    height = surface->h;
    opaque = everyPixelOpaque(surface);
  }
}

size_t ImageData::bytes() const {
  const size_t pixels = static_cast<size_t>(std::max(width, 0)) * std::max(height, 0);
  size_t total = sizeof(*this) + premultiplied_.capacity() * sizeof(uint32_t) +
                 litRows_.capacity() * sizeof(LitRow);
  if (surface) total += static_cast<size_t>(surface->pitch) * surface->h;
  if (texture) total += pixels * 4;
  // A copy being prepared on a worker is counted once it is ready.
  if (dense && !dense->preparing.load(std::memory_order_acquire)) total += dense->bytes();
  return total;
}

bool ImageData::ensurePixels() {
  // A live renderer's texture counts (the renderer that made it draws from it).
  return surface || texels_ || (texture && !textureOwner.expired()) || ensureSurface();
}

bool ImageData::ensureSurface() {
  if (surface) return true;
  if (!loadPixels) return false;
  SDL_Surface* s = loadPixels();
  if (!s || s->w != width || s->h != height) {  // unreadable, or the file changed under us
    if (s) SDL_FreeSurface(s);
    loadPixels = nullptr;  // a file that cannot be read is not read again every frame
    return false;
  }
  if (!drawnOnly) loadPixels = nullptr;
  surface = s;
  opaque = everyPixelOpaque(surface);
  return true;
}

void ImageData::texturedFromSurface() {
  // Not while the rasteriser reads the surface as its premultiplied copy (an opaque picture).
  if (!drawnOnly || !loadPixels || !surface || texels_ == surface->pixels) return;
  SDL_FreeSurface(surface);
  surface = nullptr;
}

std::span<const uint32_t> ImageData::premultipliedPixels() {
  const size_t count = static_cast<size_t>(std::max(width, 0)) * std::max(height, 0);
  if (texels_) return {texels_, count};
  if (count == 0 || !ensureSurface()) return {};
  if (opaque && !SDL_MUSTLOCK(surface) && surface->pitch == 4 * width) {
    // Alpha 255 everywhere: premultiplying changes nothing, and every texel is lit.
    texels_ = static_cast<const uint32_t*>(surface->pixels);
    litRows_.assign(static_cast<size_t>(height), LitRow{0, width - 1});
    litBox_ = {0, 0, width - 1, height - 1};
    return {texels_, count};
  }
  premultiplied_.resize(count);
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    const Uint8* row =
        static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    Uint8* out = reinterpret_cast<Uint8*>(premultiplied_.data() + static_cast<size_t>(y) * width);
    for (int x = 0; x < width; ++x) {
      const Uint8* p = row + 4 * x;
      unsigned a = p[3];
      // Rounded (c * a) / 255 per colour channel, alpha as it is.
      for (int k = 0; k < 3; ++k) {
        unsigned v = p[k] * a + 128;
        out[4 * x + k] = static_cast<Uint8>((v + (v >> 8)) >> 8);
      }
      out[4 * x + 3] = static_cast<Uint8>(a);
    }
  }
  SDL_UnlockSurface(surface);
  litRows_.assign(static_cast<size_t>(height), LitRow{width, -1});
  litBox_ = {width, height, -1, -1};
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = premultiplied_.data() + static_cast<size_t>(y) * width;
    int first = 0, last = width - 1;
    while (first < width && row[first] == 0) ++first;
    if (first == width) continue;
    while (row[last] == 0) --last;
    litRows_[static_cast<size_t>(y)] = {first, last};
    litBox_.x0 = std::min(litBox_.x0, first);
    litBox_.x1 = std::max(litBox_.x1, last);
    litBox_.y0 = std::min(litBox_.y0, y);
    litBox_.y1 = y;
  }
  texels_ = premultiplied_.data();
  if (drawnOnly) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  return {texels_, count};
}

void ImageData::releasePremultiplied() {
  if (!texels_ || texels_ != premultiplied_.data() || !surface) return;
  texels_ = nullptr;
  std::vector<uint32_t>().swap(premultiplied_);
  std::vector<LitRow>().swap(litRows_);
  litBox_ = {0, 0, -1, -1};
}

SDL_Surface* ImageData::surfaceFromPremultiplied() const {
  if (!texels_) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < height; ++y) {
    const Uint8* in = reinterpret_cast<const Uint8*>(texels_ + static_cast<size_t>(y) * width);
    Uint8* out = static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < 4 * width; x += 4) {
      const unsigned a = in[x + 3];
      for (int k = 0; k < 3; ++k)
        out[x + k] = a == 0 ? 0 : static_cast<Uint8>(std::min(255u, (in[x + k] * 255 + a / 2) / a));
      out[x + 3] = static_cast<Uint8>(a);
    }
  }
  return s;
}

ImageData::~ImageData() {
  // A texture outlives its renderer only as a dangling pointer; destroy it only while the
  // renderer that made it is alive (the renderer frees the rest when it goes).
  if (texture && !textureOwner.expired()) SDL_DestroyTexture(texture);
  if (surface) SDL_FreeSurface(surface);
}

}  // namespace pk
