// A plain display object of a given size for engine tests that need something on stage
// without pictures: it draws nothing and is hit on its rectangle.
#pragma once

#include <memory>

#include "engine/display/display_object.hpp"
#include "engine/display/group.hpp"

namespace pk::testing {

class Probe : public DisplayObject {
 public:
  explicit Probe(float w = 0, float h = 0) : w_(w), h_(h) {}
  float naturalWidth() const override { return w_; }
  float naturalHeight() const override { return h_; }
  const char* typeName() const override { return "probe"; }
  void draw(RenderContext&, const Affine&, float) override {}

 private:
  float w_, h_;
};

// A probe of w x h centred on (x, y), inserted into `parent` when given.
inline std::shared_ptr<Probe> probe(Group* parent, float x, float y, float w = 100, float h = 100) {
  auto p = std::make_shared<Probe>(w, h);
  p->x = x;
  p->y = y;
  if (parent) parent->insert(p);
  return p;
}

}  // namespace pk::testing
