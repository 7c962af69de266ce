// The base of everything on stage: transform, look, tree membership and touch listening.
// Objects are owned by their group through shared_ptr; code that keeps a handle keeps a
// shared_ptr too, so a removed object stays valid (but inert) while someone holds it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/geometry.hpp"

namespace pk {

class DisplayObject;
class Group;
class Mask;
class RenderContext;
struct TouchEvent;

enum class BlendMode { Normal, Add, Multiply };

using DisplayRef = std::shared_ptr<DisplayObject>;

// Returns true when the touch was handled (it then stops falling through).
using TouchListener = std::function<bool(TouchEvent&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject();

  // --- transform and look (plain fields: transitions and games write them directly) ---
  float x = 0, y = 0;
  float rotation = 0;  // degrees
  float xScale = 1, yScale = 1;
  float alpha = 1;  // 0..1; 0 is not hit by touches, 0.01 is
  bool visible = true;
  float anchorX = 0.5f, anchorY = 0.5f;  // 0..1 of the natural size; groups ignore it
  BlendMode blendMode = BlendMode::Normal;
  Color fill{1, 1, 1, 1};  // vertex colour: images are tinted by it (0,0,0 gives a shadow)
  float blur =
      0;  // gaussian blur size in the object's own units, 0 = none; transitions may move it
  float blurY = -1;  // vertical blur size when it differs from `blur`; negative = same as blur
  bool hitTestable = false;  // hidden objects take touches only when this is set

  // Optional image mask, placed in the object's own coordinates.
  std::shared_ptr<Mask> mask;
  float maskX = 0, maskY = 0, maskRotation = 0, maskScaleX = 1, maskScaleY = 1;

  void setFillColor(float r, float g, float b, float a = 1) { fill = {r, g, b, a}; }

  // --- tree ---
  Group* parent() const { return parent_; }
  // Detaches from the parent and marks the whole subtree removed: its transitions, timers
  // bound to it and touch listeners are then dropped silently. Safe to call twice.
  void removeSelf();
  bool removed() const { return removed_; }

  // A name for tests, QA scripts and the automation tree ("tile3", "home"); empty = none.
  // Names need not be unique: find() returns the first in drawing order.
  std::string name;
  // The first object of this subtree (this one included), back to front and parents before
  // their children, whose name is `wanted`; null when none is (or `wanted` is empty).
  DisplayRef find(std::string_view wanted) const;

  // --- geometry ---
  // Natural size before scaling (images: the file's size; groups: their children's extent).
  virtual float naturalWidth() const { return 0; }
  virtual float naturalHeight() const { return 0; }
  // Transform from this object's local coordinates to its parent's.
  Affine localTransform() const;
  // Transform from local coordinates to canvas coordinates (through every ancestor).
  Affine contentTransform() const;
  Vec2 localToContent(Vec2 p) const { return contentTransform().apply(p); }
  Vec2 contentToLocal(Vec2 p) const { return contentTransform().inverse().apply(p); }
  // Bounds of the object's own drawing in local coordinates (anchor applied).
  virtual Bounds localBounds() const;
  // Bounds in canvas units.
  virtual Bounds contentBounds() const;
  // True when the canvas point p falls on this object and the object can be touched: shown
  // (it and every ancestor visible with alpha above 0, or hitTestable set), not removed, and
  // inside the visible part of every mask on the way up. A group is hit where one of its
  // children is hit; the per-type shape test is containsLocal().
  virtual bool hitTest(Vec2 contentPoint) const;
  // The object's own shape test in local coordinates (bounds by default, circles the circle).
  virtual bool containsLocal(Vec2 localPoint) const;
  // Visible on screen: it and every ancestor visible with alpha above 0, and not removed.
  bool isShown() const;
  // Moves the object to the front (end) or the back (start) of its parent group.
  void toFront();
  void toBack();

  // --- touch ---
  TouchListener touchListener;  // empty = does not listen

  // --- description (automation tree, find) ---
  virtual const char* typeName() const = 0;
  virtual const std::string* imagePath() const { return nullptr; }
  virtual const std::string* textContent() const { return nullptr; }

  // --- drawing, called by the renderer with the parent's transform and alpha ---
  virtual void draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) = 0;

 protected:
  virtual void onRemoved();  // groups forward to their children
  // True when this object cuts its descendants off at the canvas point p (a scroll view
  // outside its window): they are then not hit there.
  virtual bool clipsOut(Vec2 /*contentPoint*/) const { return false; }

 private:
  friend class Group;
  Group* parent_ = nullptr;
  bool removed_ = false;
};

using DisplayRef = std::shared_ptr<DisplayObject>;

}  // namespace pk
