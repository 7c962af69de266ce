// Children management, extent and drawing of groups.
#include "engine/display/group.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/display/mask.hpp"
#include "engine/render/render_context.hpp"

namespace pk {

Group::~Group() {
  // Children held elsewhere outlive the group, so their back pointers must not dangle. They are
  // not marked removed and can be inserted again.
  for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(DisplayRef child) {
  insertOwn(numChildren(), std::move(child));
}

void Group::insert(int index, DisplayRef child) {
  insertOwn(index, std::move(child));
}

void Group::insertOwn(int index, DisplayRef child) {
  if (!child) throw std::invalid_argument("Group::insert: null child");
  if (child->removed()) throw std::logic_error("Group::insert: the object was removed");
  if (child.get() == this) throw std::logic_error("Group::insert: a group cannot hold itself");
  // A group placed inside its own descendant would make every walk along parent() endless, and the
  // shared_ptr ring would never be freed.
  for (const Group* p = this; p; p = p->parent()) {
    if (p == child.get()) throw std::logic_error("Group::insert: would make a cycle");
  }
  if (child->parent_ == this) {
    // Moving within this group: take it out first so the index counts the others.
    auto it = std::find(children_.begin(), children_.end(), child);
    // With children A, B, C, inserting A at index 2 first leaves B, C and then gives B, C, A.
    children_.erase(it);
  } else if (child->parent_) {
    // The `child` parameter holds its own reference, so the object survives leaving its old group.
    // remove() does not mark it removed, which keeps it insertable.
    child->parent_->remove(child.get());
  }
  // Clamping comes after the erase because the list may just have shrunk: re-inserting one of
  // three children at the end arrives with index 3, but only 2 is valid now.
  index = std::clamp(index, 0, numChildren());
  // Must precede the insertion, where std::move empties `child`.
  child->parent_ = this;
  children_.insert(children_.begin() + index, std::move(child));
}

// The parent link is cleared before the erase, since dropping the list's reference may destroy the
// child.
bool Group::remove(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const DisplayRef& c) { return c.get() == child; });
  if (it == children_.end()) return false;
  (*it)->parent_ = nullptr;
  children_.erase(it);
  return true;
}

void Group::clear() {
  // Removing marks each subtree; take the list first so callbacks see a consistent group.
  std::vector<DisplayRef> old;
  old.swap(children_);
  for (auto& c : old) {
    c->parent_ = nullptr;
    // With parent_ already null, removeSelf() skips the search in the parent and only marks the
    // subtree.
    c->removeSelf();
  }
}

DisplayObject* Group::child(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index].get();
}

DisplayRef Group::childRef(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

int Group::indexOf(const DisplayObject* c) const {
  for (int i = 0; i < numChildren(); ++i) {
    if (children_[i].get() == c) return i;
  }
  return -1;
}

void Group::moveToFront(DisplayObject* c) {
  int i = indexOf(c);
  if (i < 0) return;
  // This copy keeps the object alive between the erase and the re-insertion.
  auto ref = children_[i];
  children_.erase(children_.begin() + i);
  children_.push_back(std::move(ref));
}

void Group::moveToBack(DisplayObject* c) {
  int i = indexOf(c);
  if (i < 0) return;
  auto ref = children_[i];
  children_.erase(children_.begin() + i);
  children_.insert(children_.begin(), std::move(ref));
}

// Extent of the children, with each child's corners carried through its own transform. Hidden
// children count too, so toggling visibility does not change the group's size; children with empty
// bounds are skipped.
Bounds Group::localBounds() const {
  Bounds out;
  for (const auto& c : children_) {
    Bounds b = c->localBounds();
    if (b.empty()) continue;
    Affine m = c->localTransform();
    out.include(m.apply({b.xMin, b.yMin}));
    out.include(m.apply({b.xMax, b.yMin}));
    out.include(m.apply({b.xMin, b.yMax}));
    out.include(m.apply({b.xMax, b.yMax}));
  }
  return out;
}

float Group::naturalWidth() const {
  Bounds b = localBounds();
  return b.empty() ? 0 : b.xMax - b.xMin;
}

float Group::naturalHeight() const {
  Bounds b = localBounds();
  return b.empty() ? 0 : b.yMax - b.yMin;
}

Bounds Group::contentBounds() const {
  Bounds out;
  for (const auto& c : children_) {
    Bounds b = c->contentBounds();
    if (b.empty()) continue;
    // These boxes are already axis-aligned in canvas units, so two opposite corners are enough.
    out.include({b.xMin, b.yMin});
    out.include({b.xMax, b.yMax});
  }
  return out;
}

// Asks the children from the topmost down, so an empty group is never hit. The group's own mask is
// not tested here: DisplayObject::hitTest() checks it while climbing from the child through its
// ancestors.
bool Group::hitTest(Vec2 contentPoint) const {
  if (removed()) return false;
  if (!hitTestable && !isShown()) return false;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->hitTest(contentPoint)) return true;
  }
  return false;
}

// Pure shape test that ignores visibility, alpha and masks. The point is taken into each child's
// coordinates by the inverse of that child's transform.
bool Group::containsLocal(Vec2 p) const {
  for (const auto& c : children_) {
    Vec2 q = c->localTransform().inverse().apply(p);
    if (c->containsLocal(q)) return true;
  }
  return false;
}

// Marks the descendants but leaves them linked to their parents, so a removed subtree keeps its
// structure. Those already marked are skipped, and onRemoved() therefore runs once per object.
void Group::onRemoved() {
  for (auto& c : children_) {
    if (!c->removed_) {
      c->removed_ = true;
      c->onRemoved();
    }
  }
}

void Group::draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) {
  if (!visible) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  Affine toCanvas = parentToCanvas * localTransform();
  bool masked = mask && mask->valid();
  // The matrix reads right to left: canvas to group coordinates, then group to mask coordinates.
  // Each push needs its popMask(), or the mask would stay in force for whatever is drawn next.
  if (masked) ctx.pushMask(mask.get(), maskFromLocal(*this) * toCanvas.inverse());
  drawChildren(ctx, toCanvas, a);
  if (masked) ctx.popMask();
}

void Group::drawChildren(RenderContext& ctx, const Affine& toCanvas, float a) {
  // Index loop: a child's draw never changes the tree, but stay safe against reallocation.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->draw(ctx, toCanvas, a);
}

}  // namespace pk
