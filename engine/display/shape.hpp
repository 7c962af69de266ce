// The base of the vector shapes (rectangles, rounded rectangles, circles, lines): a fill colour
// (the object's fill), a stroke colour and width, and the triangles that draw them. Triangles
// are made in local coordinates when the geometry changes and reused every frame after.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/display/display_object.hpp"

namespace pk {

// Triangles in local coordinates: each colour layer has its own index range.
struct Mesh {
  std::vector<Vec2> points;
  std::vector<int> fillIndices;
  std::vector<int> strokeIndices;
  void clear() {
    points.clear();
    fillIndices.clear();
    strokeIndices.clear();
  }
};

class Shape : public DisplayObject {
 public:
  Color strokeColor{1, 1, 1, 1};
  float strokeWidth = 0;  // canvas units, centred on the outline; 0 = no stroke
  void setStrokeColor(float r, float g, float b, float a = 1) { strokeColor = {r, g, b, a}; }

  Bounds localBounds() const override;
  void draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) override;

  // The triangles as they are now (made again when a parameter changed); for tests.
  const Mesh& mesh() const;

 protected:
  // Fills `mesh` from the current parameters (local coordinates, anchor applied).
  virtual void tessellate(Mesh& mesh) const = 0;
  // A number that changes whenever the geometry does (sizes, anchor, stroke width).
  virtual uint64_t geometryKey() const = 0;
  // Whether the inside is drawn (lines have none).
  virtual bool hasFill() const { return true; }

  // Helpers for subclasses: a filled convex polygon (a fan) and a closed ring of the given
  // width centred on a convex outline.
  static void fillConvex(Mesh& mesh, const std::vector<Vec2>& outline);
  static void strokeClosed(Mesh& mesh, const std::vector<Vec2>& outline, float width);
  static uint64_t hashFloats(std::initializer_list<float> values);

 private:
  mutable Mesh mesh_;
  mutable std::vector<Vec2> scratch_;
  mutable uint64_t meshKey_ = 0;
  mutable bool meshValid_ = false;
};

}  // namespace pk
