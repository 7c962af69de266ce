// An image used as a mask: where the mask picture is white and opaque the masked object shows,
// where it is black or transparent (and everywhere outside the picture) it is hidden; grey and
// half-transparent pixels let it show through in part. The mask is placed in the masked
// object's coordinates, centred on the middle of the object's natural rectangle (a group's
// origin), moved by maskX/maskY, turned by maskRotation and scaled by maskScaleX/maskScaleY.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/geometry.hpp"

namespace pk {

struct ImageData;

class Mask {
 public:
  explicit Mask(std::shared_ptr<ImageData> data);

  // False when the picture was missing: the object is then drawn unmasked.
  bool valid() const { return valid_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::shared_ptr<ImageData>& data() const { return data_; }

  // Coverage 0..255 at a point in the mask's pixels (0, 0 = its top-left corner), sampled
  // bilinearly; 0 outside the picture.
  int coverageAt(float px, float py) const;
  // Coverage at pixel (ix, iy) without interpolation; 0 outside.
  uint8_t coverage(int ix, int iy) const {
    if (ix < 0 || iy < 0 || ix >= width_ || iy >= height_) return 0;
    return coverage_[static_cast<size_t>(iy) * width_ + ix];
  }

 private:
  std::shared_ptr<ImageData> data_;
  std::vector<uint8_t> coverage_;  // luminance x alpha, row-major
  int width_ = 0, height_ = 0;
  bool valid_ = false;
};

class DisplayObject;

// Transform from the masked object's local coordinates to the mask's pixels.
Affine maskFromLocal(const DisplayObject& obj);

using MaskRef = std::shared_ptr<Mask>;

}  // namespace pk
