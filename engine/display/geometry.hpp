// Small value types shared by the whole engine: points, bounds, colours, 2D affine transforms.
// All positions are canvas units (the 960 x 720 design space) unless a comment says otherwise.
#pragma once

#include <cmath>

namespace pk {

struct Vec2 {
  float x = 0;
  float y = 0;
};

// Axis-aligned bounds; empty when xMin > xMax.
struct Bounds {
  float xMin = 0, yMin = 0, xMax = -1, yMax = -1;
  bool empty() const { return xMin > xMax || yMin > yMax; }
  bool contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  void include(Vec2 p) {
    if (empty()) {
      xMin = xMax = p.x;
      yMin = yMax = p.y;
      return;
    }
    xMin = std::fmin(xMin, p.x);
    xMax = std::fmax(xMax, p.x);
    yMin = std::fmin(yMin, p.y);
    yMax = std::fmax(yMax, p.y);
  }
};

// Colour with components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

// Row-major 2x3 affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * other: apply `other` first, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Translation, then rotation (degrees, clockwise on screen since y points down), then scale.
  static Affine trs(float x, float y, float rotationDeg, float sx, float sy) {
    float r = rotationDeg * 3.14159265358979323846f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
};

}  // namespace pk
