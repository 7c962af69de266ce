// Rectangles, with or without rounded corners, placed by their anchor point (the centre by
// default).
#pragma once

#include <memory>

#include "engine/display/shape.hpp"

namespace pk {

class Rect : public Shape {
 public:
  Rect(float width, float height, float cornerRadius = 0);

  float width = 0, height = 0;
  float cornerRadius = 0;  // 0 = square corners; clamped to half the shorter side

  float naturalWidth() const override { return width; }
  float naturalHeight() const override { return height; }
  const char* typeName() const override { return cornerRadius > 0 ? "roundedRect" : "rect"; }
  void draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) override;

 protected:
  void tessellate(Mesh& mesh) const override;
  uint64_t geometryKey() const override;

 private:
  mutable std::vector<Vec2> outline_;
};

using RectRef = std::shared_ptr<Rect>;

}  // namespace pk
