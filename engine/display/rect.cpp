// Rectangle outlines: four corners, or four quarter arcs for rounded corners.
#include "engine/display/rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/render_context.hpp"

namespace pk {

Rect::Rect(float w, float h, float r) : width(w), height(h), cornerRadius(r) {}

uint64_t Rect::geometryKey() const {
  return hashFloats({width, height, cornerRadius, anchorX, anchorY, strokeWidth});
}

void Rect::tessellate(Mesh& mesh) const {
  float x0 = -anchorX * width, y0 = -anchorY * height;
  float x1 = x0 + width, y1 = y0 + height;
  float r = std::clamp(cornerRadius, 0.0f, std::min(width, height) / 2);
  outline_.clear();
  if (r <= 0) {
    outline_ = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  } else {
    // Enough segments per quarter that the arc looks round at its size on screen.
    int seg = std::clamp(static_cast<int>(std::ceil(r / 3)), 4, 24);
    const float pi = 3.14159265358979f;
    struct Corner {
      float cx, cy, start;
    } corners[4] = {{x1 - r, y0 + r, -pi / 2},
                    {x1 - r, y1 - r, 0},
                    {x0 + r, y1 - r, pi / 2},
                    {x0 + r, y0 + r, pi}};
    for (const auto& c : corners) {
      for (int i = 0; i <= seg; ++i) {
        float t = c.start + (pi / 2) * i / seg;
        outline_.push_back({c.cx + r * std::cos(t), c.cy + r * std::sin(t)});
      }
    }
  }
  fillConvex(mesh, outline_);
  strokeClosed(mesh, outline_, strokeWidth);
}

void Rect::draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) {
  float a = parentAlpha * alpha;
  if (!visible || a <= 0) return;
  // Square, unturned and without outline: one rectangle fill (backgrounds are mostly this).
  if (cornerRadius <= 0 && strokeWidth <= 0) {
    float x0 = -anchorX * width, y0 = -anchorY * height;
    Affine toCanvas = parentToCanvas * localTransform();
    if (ctx.fillAxisRect({x0, y0, x0 + width, y0 + height}, toCanvas,
                         {fill.r, fill.g, fill.b, fill.a * a}, blendMode))
      return;
  }
  Shape::draw(ctx, parentToCanvas, parentAlpha);
}

}  // namespace pk
