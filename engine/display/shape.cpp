// Shared tessellation helpers and drawing of the vector shapes.
#include "engine/display/shape.hpp"

#include <cmath>
#include <cstring>

#include "engine/render/render_context.hpp"

namespace pk {

uint64_t Shape::hashFloats(std::initializer_list<float> values) {
  // FNV-1a over the bytes: only needs to change when a value does.
  uint64_t h = 1469598103934665603ull;
  // The order of the values counts, and bits are compared rather than numbers: 0 and -0 give
  // different keys, which costs no more than an extra tessellation.
  for (float v : values) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xff;
      h *= 1099511628211ull;
    }
  }
  return h;
}

const Mesh& Shape::mesh() const {
  uint64_t key = geometryKey();
  // The flag is needed besides the key, since a first key could happen to equal the initial 0. The
  // mesh is cleared first because the tessellation helpers append.
  if (!meshValid_ || key != meshKey_) {
    mesh_.clear();
    tessellate(mesh_);
    meshKey_ = key;
    meshValid_ = true;
  }
  return mesh_;
}

Bounds Shape::localBounds() const {
  Bounds b = DisplayObject::localBounds();
  if (b.empty() || strokeWidth <= 0) return b;
  // The stroke is centred on the outline, so half of it lies outside: a width of 6 adds 3 on each
  // side.
  float h = strokeWidth / 2;
  return {b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
}

void Shape::fillConvex(Mesh& mesh, const std::vector<Vec2>& outline) {
  int n = static_cast<int>(outline.size());
  if (n < 3) return;
  int base = static_cast<int>(mesh.points.size());
  for (const auto& p : outline) mesh.points.push_back(p);
  // A fan from the first point, which covers the shape correctly only when it is convex. Four
  // points give the triangles 0-1-2 and 0-2-3, shifted by base because the mesh may already hold
  // points.
  for (int i = 1; i + 1 < n; ++i) {
    mesh.fillIndices.push_back(base);
    mesh.fillIndices.push_back(base + i);
    mesh.fillIndices.push_back(base + i + 1);
  }
}

void Shape::strokeClosed(Mesh& mesh, const std::vector<Vec2>& outline, float width) {
  int n = static_cast<int>(outline.size());
  if (n < 2 || width <= 0) return;
  float h = width / 2;
  int base = static_cast<int>(mesh.points.size());
  for (int i = 0; i < n; ++i) {
    // Adding n before the modulo keeps the index from going negative at i = 0, where the previous
    // point is the last one.
    Vec2 prev = outline[(i + n - 1) % n], cur = outline[i], next = outline[(i + 1) % n];
    // Normals of the two edges meeting here, pointing out of a clockwise-on-screen outline.
    auto normal = [](Vec2 a, Vec2 b) {
      float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
      if (len == 0) return Vec2{0, 0};
      return Vec2{dy / len, -dx / len};
    };
    Vec2 n1 = normal(prev, cur), n2 = normal(cur, next);
    Vec2 m{n1.x + n2.x, n1.y + n2.y};
    float ml = std::sqrt(m.x * m.x + m.y * m.y);
    // Opposite normals, where the outline doubles back on itself, cancel out and have no direction
    // to normalise. The next edge's normal stands in.
    if (ml < 1e-6f) {
      m = n2;
      ml = 1;
    }
    m = {m.x / ml, m.y / ml};
    // Miter length: h / cos(half the turn), limited so sharp corners do not spike.
    float cosHalf = m.x * n2.x + m.y * n2.y;
    // At a right angle cosHalf is about 0.707 and the length 1.414 * h, which moves the corner by
    // h along both edges' normals. The limit is 4 * h.
    float len = cosHalf > 0.25f ? h / cosHalf : h * 4;
    // Outer point first, then inner: the index loop below relies on pairs at base + 2 * i.
    mesh.points.push_back({cur.x + m.x * len, cur.y + m.y * len});
    mesh.points.push_back({cur.x - m.x * len, cur.y - m.y * len});
  }
  for (int i = 0; i < n; ++i) {
    int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
    mesh.strokeIndices.insert(mesh.strokeIndices.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
}

void Shape::draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) {
  if (!visible) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  Affine toCanvas = parentToCanvas * localTransform();
  // Asked for after the visibility checks, so a hidden shape is not tessellated. The fill is drawn
  // before the stroke, which then covers the fill's edge.
  const Mesh& m = mesh();
  if (hasFill() && fill.a > 0 && !m.fillIndices.empty())
    ctx.drawMesh(m.points, m.fillIndices, toCanvas, {fill.r, fill.g, fill.b, fill.a * a},
                 blendMode);
  if (strokeWidth > 0 && strokeColor.a > 0 && !m.strokeIndices.empty())
    ctx.drawMesh(m.points, m.strokeIndices, toCanvas,
                 {strokeColor.r, strokeColor.g, strokeColor.b, strokeColor.a * a}, blendMode);
}

}  // namespace pk
