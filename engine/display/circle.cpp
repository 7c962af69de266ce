// Circle outline and the circular hit test.
#include "engine/display/circle.hpp"

#include <algorithm>
#include <cmath>

namespace pk {

// Builds the circle's mesh as a polygon around its anchor, but tests touches against the exact
// circle.
Circle::Circle(float r) : radius(r) {}

uint64_t Circle::geometryKey() const {
  // Covers every value tessellate() reads; a new one used there belongs here too.
  return hashFloats({radius, anchorX, anchorY, strokeWidth});
}

void Circle::tessellate(Mesh& mesh) const {
  float cx = (0.5f - anchorX) * 2 * radius, cy = (0.5f - anchorY) * 2 * radius;
  // Radius 10 gives 8, raised to 16; 100 gives 75; 200 gives 150, cut to 128.
  int seg = std::clamp(static_cast<int>(std::ceil(radius * 0.75f)), 16, 128);
  outline_.clear();
  const float twoPi = 6.28318530717959f;
  for (int i = 0; i < seg; ++i) {
    float t = twoPi * i / seg;
    outline_.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t)});
  }
  fillConvex(mesh, outline_);
  strokeClosed(mesh, outline_, strokeWidth);
}

bool Circle::containsLocal(Vec2 p) const {
  float cx = (0.5f - anchorX) * 2 * radius, cy = (0.5f - anchorY) * 2 * radius;
  float r = radius + std::max(0.0f, strokeWidth / 2);
  float dx = p.x - cx, dy = p.y - cy;
  return dx * dx + dy * dy <= r * r;
}

}  // namespace pk
