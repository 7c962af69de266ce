// Lifetime of a decoded picture and of the texture made from it.
#include "engine/render/image_data.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>

namespace pk {

namespace {
std::atomic<uint64_t> nextImageId{1};
}

ImageData::ImageData(std::string p, SDL_Surface* s, bool isPlaceholder)
    : path(std::move(p)), surface(s), placeholder(isPlaceholder), id(nextImageId++) {
  if (surface) {
    width = surface->w;
    height = surface->h;
    opaque = true;
    SDL_LockSurface(surface);
    for (int y = 0; y < height && opaque; ++y) {
      const Uint8* row = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
      for (int x = 0; x < width; ++x) {
        if (row[4 * x + 3] != 255) {
          opaque = false;
          break;
        }
      }
    }
    SDL_UnlockSurface(surface);
  }
}

const std::vector<uint32_t>& ImageData::premultipliedPixels() {
  if (!premultiplied_.empty() || !surface || width <= 0 || height <= 0) return premultiplied_;
  premultiplied_.resize(static_cast<size_t>(width) * height);
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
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
  return premultiplied_;
}

ImageData::~ImageData() {
  // A texture outlives its renderer only as a dangling pointer; destroy it only while the
  // renderer that made it is alive (the renderer frees the rest when it goes).
  if (texture && !textureOwner.expired()) SDL_DestroyTexture(texture);
  if (surface) SDL_FreeSurface(surface);
}

}  // namespace pk
