// Transform, bounds, hit testing and removal shared by every display object.
#include "engine/display/display_object.hpp"

#include "engine/display/group.hpp"
#include "engine/display/mask.hpp"

namespace pk {

DisplayObject::~DisplayObject() = default;

// Leaving the parent comes first, so onRemoved() runs on an object that is already detached. A
// second call finds no parent and removed_ set, and does nothing.
void DisplayObject::removeSelf() {
  // Keep ourselves alive while the parent lets go of its reference.
  auto self = weak_from_this().lock();
  if (parent_) parent_->remove(this);
  if (!removed_) {
    removed_ = true;
    onRemoved();
  }
}

void DisplayObject::onRemoved() {}

// Searches depth first, testing this object before its children. The handle comes from
// weak_from_this(), so a match that no shared_ptr owns still yields null.
DisplayRef DisplayObject::find(std::string_view wanted) const {
  if (wanted.empty()) return nullptr;
  if (name == wanted) return std::const_pointer_cast<DisplayObject>(weak_from_this().lock());
  if (const auto* group = dynamic_cast<const Group*>(this)) {
    for (const DisplayRef& child : group->children()) {
      if (DisplayRef hit = child->find(wanted)) return hit;
    }
  }
  return nullptr;
}

Affine DisplayObject::localTransform() const {
  return Affine::trs(x, y, rotation, xScale, yScale);
}

Affine DisplayObject::contentTransform() const {
  Affine m = localTransform();
  // The right-hand transform applies first, so each ancestor is multiplied in on the left. An
  // object at x 10 in a parent at x 100 with scale 2 lands at 10 * 2 + 100 = 120.
  for (const Group* p = parent_; p; p = p->parent()) m = p->localTransform() * m;
  return m;
}

Bounds DisplayObject::localBounds() const {
  float w = naturalWidth(), h = naturalHeight();
  Bounds b;
  // Only an object without width and height counts as empty; a flat one keeps its bounds. At width
  // 100, anchor 0.5 spans -50 to 50 and anchor 0 spans 0 to 100.
  if (w <= 0 && h <= 0) return b;
  b.include({-anchorX * w, -anchorY * h});
  b.include({(1 - anchorX) * w, (1 - anchorY) * h});
  return b;
}

Bounds DisplayObject::contentBounds() const {
  Bounds local = localBounds();
  Bounds out;
  if (local.empty()) return out;
  // After a rotation any corner can be the extreme one, so all four are needed.
  Affine m = contentTransform();
  out.include(m.apply({local.xMin, local.yMin}));
  out.include(m.apply({local.xMax, local.yMin}));
  out.include(m.apply({local.xMin, local.yMax}));
  out.include(m.apply({local.xMax, local.yMax}));
  return out;
}

bool DisplayObject::containsLocal(Vec2 p) const {
  return localBounds().contains(p);
}

bool DisplayObject::isShown() const {
  if (removed_) return false;
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (!o->visible || o->alpha <= 0) return false;
  }
  return true;
}

bool DisplayObject::hitTest(Vec2 contentPoint) const {
  if (removed_) return false;
  if (!hitTestable && !isShown()) return false;
  Affine toContent = contentTransform();
  Vec2 local = toContent.inverse().apply(contentPoint);
  if (!containsLocal(local)) return false;
  // Every mask on the way up must let this point show.
  Affine m = toContent;  // local of `o` -> canvas, updated as we climb
  for (const DisplayObject* o = this; o; o = o->parent_) {
    // Clipping affects descendants only, so the object's own clipsOut() is not asked.
    if (o != this && o->clipsOut(contentPoint)) return false;
    if (o->mask && o->mask->valid()) {
      Vec2 inObj = m.inverse().apply(contentPoint);
      Vec2 inMask = maskFromLocal(*o).apply(inObj);
      // Partial coverage still counts as a hit; only 0 rejects the point.
      if (o->mask->coverageAt(inMask.x, inMask.y) == 0) return false;
    }
    // Multiplying by the inverse on the right strips o's own transform, leaving its parent's
    // local-to-canvas transform for the next round.
    m = m * o->localTransform().inverse();
  }
  return true;
}

void DisplayObject::toFront() {
  if (parent_) parent_->moveToFront(this);
}

void DisplayObject::toBack() {
  if (parent_) parent_->moveToBack(this);
}

}  // namespace pk
