// A polyline drawn with the stroke colour and width. The object sits at the first point; the
// points are kept relative to it, so moving the object moves the whole line. Anchors do not
// apply to lines.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/shape.hpp"

namespace pk {

class Line : public Shape {
 public:
  // Points in the parent's coordinates; the object's x, y become the first point.
  Line(Vec2 from, Vec2 to);

  // Adds a point (parent coordinates at the object's current position).
  void append(Vec2 p);
  // Points relative to the object's position.
  const std::vector<Vec2>& points() const { return points_; }

  float naturalWidth() const override;
  float naturalHeight() const override;
  Bounds localBounds() const override;
  bool containsLocal(Vec2 p) const override;
  const char* typeName() const override { return "line"; }

 protected:
  void tessellate(Mesh& mesh) const override;
  uint64_t geometryKey() const override;
  bool hasFill() const override { return false; }

 private:
  std::vector<Vec2> points_;
  uint64_t revision_ = 0;
};

using LineRef = std::shared_ptr<Line>;

}  // namespace pk
