// A circle (disc and/or ring) placed by its anchor point, the centre by default. Touches test
// the circle itself, not its bounding square.
#pragma once

#include <memory>

#include "engine/display/shape.hpp"

namespace pk {

class Circle : public Shape {
 public:
  explicit Circle(float radius);

  float radius = 0;

  float naturalWidth() const override { return 2 * radius; }
  float naturalHeight() const override { return 2 * radius; }
  bool containsLocal(Vec2 p) const override;
  const char* typeName() const override { return "circle"; }

 protected:
  void tessellate(Mesh& mesh) const override;
  uint64_t geometryKey() const override;

 private:
  mutable std::vector<Vec2> outline_;
};

using CircleRef = std::shared_ptr<Circle>;

}  // namespace pk
