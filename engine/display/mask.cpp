// Mask coverage from a picture, and the placement of a mask on its object.
#include "engine/display/mask.hpp"

#include <SDL.h>

#include <cmath>

#include "engine/display/display_object.hpp"
#include "engine/display/group.hpp"
#include "engine/render/image_data.hpp"

namespace pk {

Mask::Mask(std::shared_ptr<ImageData> data) : data_(std::move(data)) {
  if (!data_ || data_->placeholder || !data_->surface) return;
  SDL_Surface* s = data_->surface;
  width_ = s->w;
  height_ = s->h;
  coverage_.resize(static_cast<size_t>(width_) * height_);
  SDL_LockSurface(s);
  for (int y = 0; y < height_; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < width_; ++x) {
      const uint8_t* px = row + 4 * x;  // RGBA32: bytes r, g, b, a
      // Rec. 601 luminance, times alpha, so white-on-black and white-on-clear masks both work.
      int lum = (299 * px[0] + 587 * px[1] + 114 * px[2] + 500) / 1000;
      coverage_[static_cast<size_t>(y) * width_ + x] =
          static_cast<uint8_t>((lum * px[3] + 127) / 255);
    }
  }
  SDL_UnlockSurface(s);
  valid_ = true;
}

int Mask::coverageAt(float px, float py) const {
  if (!valid_) return 255;
  // Pixel centres sit at half-integers.
  float fx = px - 0.5f, fy = py - 0.5f;
  if (fx < -1 || fy < -1 || fx > width_ || fy > height_) return 0;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  float c00 = coverage(x0, y0), c10 = coverage(x0 + 1, y0);
  float c01 = coverage(x0, y0 + 1), c11 = coverage(x0 + 1, y0 + 1);
  float top = c00 + (c10 - c00) * tx, bottom = c01 + (c11 - c01) * tx;
  return static_cast<int>(std::lround(top + (bottom - top) * ty));
}

Affine maskFromLocal(const DisplayObject& obj) {
  // The middle of the natural rectangle in local coordinates (groups: their origin).
  float cx = 0, cy = 0;
  if (!dynamic_cast<const Group*>(&obj)) {
    cx = (0.5f - obj.anchorX) * obj.naturalWidth();
    cy = (0.5f - obj.anchorY) * obj.naturalHeight();
  }
  const Mask* m = obj.mask.get();
  float mw = m ? static_cast<float>(m->width()) : 0, mh = m ? static_cast<float>(m->height()) : 0;
  // mask pixels -> local: centre the picture, scale, turn, move to the centre plus maskX/Y.
  float sx = obj.maskScaleX == 0 ? 1e-6f : obj.maskScaleX;
  float sy = obj.maskScaleY == 0 ? 1e-6f : obj.maskScaleY;
  Affine place = Affine::trs(cx + obj.maskX, cy + obj.maskY, obj.maskRotation, sx, sy);
  Affine centre{1, 0, 0, 1, -mw / 2, -mh / 2};
  return (place * centre).inverse();
}

}  // namespace pk
