// Polylines: one quad per segment, with round joins on thick lines.
#include "engine/display/line.hpp"

#include <algorithm>
#include <cmath>

namespace pk {

// The first point is stored as (0, 0) and the second relative to it: from (10, 20) to (40, 60)
// gives x = 10, y = 20 and points (0, 0), (30, 40).
Line::Line(Vec2 from, Vec2 to) {
  x = from.x;
  y = from.y;
  strokeWidth = 1;
  points_ = {{0, 0}, {to.x - from.x, to.y - from.y}};
}

void Line::append(Vec2 p) {
  points_.push_back({p.x - x, p.y - y});
  // The new revision changes geometryKey(), so the next mesh() call tessellates again.
  ++revision_;
}

// Position is left out of the key because the points are relative to it: a line that only moves
// keeps its triangles.
uint64_t Line::geometryKey() const {
  return hashFloats(
      {strokeWidth, static_cast<float>(revision_), static_cast<float>(points_.size())});
}

Bounds Line::localBounds() const {
  Bounds b;
  for (const auto& p : points_) b.include(p);
  if (b.empty()) return b;
  // At least half a unit on each side, so a thin horizontal or vertical line still has a box with
  // some area. containsLocal() uses the same minimum.
  float h = std::max(0.5f, strokeWidth / 2);
  return {b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
}

float Line::naturalWidth() const {
  Bounds b = localBounds();
  return b.empty() ? 0 : b.xMax - b.xMin;
}

float Line::naturalHeight() const {
  Bounds b = localBounds();
  return b.empty() ? 0 : b.yMax - b.yMin;
}

bool Line::containsLocal(Vec2 p) const {
  float h = std::max(0.5f, strokeWidth / 2);
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    Vec2 a = points_[i], b = points_[i + 1];
    float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // Nearest point of the segment to p, as a fraction from a to b. Clamping holds it on the
    // segment: for a = (0, 0), b = (10, 0), p = (12, 1), t is 1.2 and becomes 1, so the distance
    // is measured to b. A zero-length segment uses a and avoids the division by zero.
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
    float qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
    if (qx * qx + qy * qy <= h * h) return true;
  }
  return false;
}

void Line::tessellate(Mesh& mesh) const {
  float h = strokeWidth / 2;
  if (h <= 0) return;
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    Vec2 a = points_[i], b = points_[i + 1];
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) continue;
    // The unit normal times half the width. From (0, 0) to (10, 0) at width 4 this is (0, 2), so
    // the quad spans y from -2 to 2.
    float nx = -dy / len * h, ny = dx / len * h;
    int base = static_cast<int>(mesh.points.size());
    mesh.points.push_back({a.x + nx, a.y + ny});
    mesh.points.push_back({a.x - nx, a.y - ny});
    mesh.points.push_back({b.x + nx, b.y + ny});
    mesh.points.push_back({b.x - nx, b.y - ny});
    mesh.strokeIndices.insert(mesh.strokeIndices.end(),
                              {base, base + 1, base + 2, base + 2, base + 1, base + 3});
  }
  // Round joins so that bends of a thick line show no notch.
  if (strokeWidth > 2) {
    const float twoPi = 6.28318530717959f;
    int seg = std::clamp(static_cast<int>(std::ceil(h)), 8, 32);
    // Inner points only, so both ends of the line stay flat.
    for (size_t i = 1; i + 1 < points_.size(); ++i) {
      Vec2 c = points_[i];
      int centre = static_cast<int>(mesh.points.size());
      mesh.points.push_back(c);
      for (int k = 0; k < seg; ++k) {
        float t = twoPi * k / seg;
        mesh.points.push_back({c.x + h * std::cos(t), c.y + h * std::sin(t)});
      }
      for (int k = 0; k < seg; ++k) {
        // The modulo joins the last rim point back to the first, closing the disc.
        mesh.strokeIndices.insert(mesh.strokeIndices.end(),
                                  {centre, centre + 1 + k, centre + 1 + (k + 1) % seg});
      }
    }
  }
}

}  // namespace pk
