// A group: an ordered list of children drawn back to front (the last child on top), with the
// group's transform and alpha applied to all of them. Groups own their children.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/display_object.hpp"

namespace pk {

class Group : public DisplayObject {
 public:
  Group() = default;
  ~Group() override;

  // Inserts at the end (on top), or before position `index` (0-based, clamped). An object that
  // already has a parent leaves it first. Inserting a removed object is a programming error.
  // Scroll views override this to insert into their content.
  virtual void insert(DisplayRef child);
  virtual void insert(int index, DisplayRef child);
  // Takes the child out of this group without marking it removed (it may be inserted
  // elsewhere). Returns false when it is not a child of this group.
  bool remove(DisplayObject* child);
  // Removes (and marks removed) every child.
  void clear();

  int numChildren() const { return static_cast<int>(children_.size()); }
  // 0-based; nullptr when out of range.
  DisplayObject* child(int index) const;
  DisplayRef childRef(int index) const;
  int indexOf(const DisplayObject* child) const;  // -1 when not a child
  const std::vector<DisplayRef>& children() const { return children_; }

  void moveToFront(DisplayObject* child);
  void moveToBack(DisplayObject* child);

  // The children's extent in the group's coordinates.
  float naturalWidth() const override;
  float naturalHeight() const override;
  Bounds localBounds() const override;
  Bounds contentBounds() const override;
  bool hitTest(Vec2 contentPoint) const override;
  bool containsLocal(Vec2 localPoint) const override;

  const char* typeName() const override { return "group"; }
  void draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) override;

 protected:
  // Inserts into this group itself, bypassing an override of insert().
  void insertOwn(int index, DisplayRef child);
  void onRemoved() override;
  // Draws the children with this group's transform already combined into `toCanvas`.
  void drawChildren(RenderContext& ctx, const Affine& toCanvas, float alpha);

 private:
  std::vector<DisplayRef> children_;
};

using GroupRef = std::shared_ptr<Group>;

}  // namespace pk
