// A single-channel float image (coverage 0..1) for the figure effects: silhouettes, soft
// shadows, rims. Plain loops, fixed order: the same input always gives the same pixels.
#pragma once

#include "core/surface.hpp"

#include <cairo.h>

#include <vector>

namespace assetgen {

class AlphaMap {
public:
  AlphaMap() = default;
  AlphaMap(int width, int height, float fill = 0.f);
  // The alpha channel of an ARGB32 image surface.
  static AlphaMap fromSurface(cairo_surface_t* surface);

  int width() const { return w_; }
  int height() const { return h_; }
  float at(int x, int y) const; // 0 outside the map
  float& ref(int x, int y) { return v_[static_cast<std::size_t>(y) * w_ + x]; }

  // Approximate gaussian of the given standard deviation (three box passes).
  AlphaMap blurred(float sigma) const;
  // Content moved by (dx, dy) whole pixels; what comes in from the border is `fill`.
  AlphaMap shifted(int dx, int dy, float fill = 0.f) const;
  // Grown by a disc of `radius` pixels (maximum filter).
  AlphaMap dilated(int radius) const;
  AlphaMap inverted() const;
  AlphaMap times(const AlphaMap& other) const;
  AlphaMap minus(const AlphaMap& other) const; // clamped at 0
  // A surface of one colour whose alpha is this map times `opacity` (for shadows, rims), with
  // the map's pixels and the device scale of the thread's density.
  Surface toSurface(double r, double g, double b, double opacity = 1.0) const;

  // The smallest box holding values above `threshold`; false when there is none.
  bool bounds(float threshold, int& x0, int& y0, int& x1, int& y1) const;

private:
  void boxPass(std::vector<float>& out, int radius, bool horizontal) const;

  int w_ = 0, h_ = 0;
  std::vector<float> v_;
};

} // namespace assetgen
