// A scroll view: a window of a given size onto a content group that the finger drags
// horizontally and/or vertically, with a little momentum after the finger lifts, and that code
// scrolls with scrollTo(). The view clips its content to its rectangle. A child of the content
// that decides a touch is a drag hands it to the view with takeFocus(event).
#pragma once

#include <memory>
#include <optional>

#include "engine/display/group.hpp"

namespace pk {

enum class ScrollEdge { Left, Right, Top, Bottom };

class ScrollView : public Group {
 public:
  ScrollView(float width, float height);

  bool horizontalScroll = true;
  bool verticalScroll = true;
  float width = 0, height = 0;

  // The content: children given to the view (insert, or Display factories with the view as
  // parent) go into it. Content coordinates start at the view's top-left corner.
  Group& content() const { return *content_; }
  void insert(DisplayRef child) override;
  void insert(int index, DisplayRef child) override;

  // The scrollable size; by default the content's extent from 0 to its right/bottom edge.
  void setScrollWidth(float w) { scrollWidth_ = w; }
  void setScrollHeight(float h) { scrollHeight_ = h; }
  float scrollWidth() const;
  float scrollHeight() const;

  // The content's offset from the view's top-left corner: 0 at the start, negative when
  // scrolled towards the right or the bottom.
  Vec2 contentPosition() const;
  // Scrolls so that the content offset becomes (x, y) (an absent axis stays), over `timeMs`
  // of virtual time (0 = at once). Offsets are kept within the scrollable range.
  void scrollToPosition(std::optional<float> x, std::optional<float> y, double timeMs = 0);
  void scrollTo(ScrollEdge edge, double timeMs = 0);
  bool isScrolling() const;

  // Hands the touch of `event` to the view: from now on it drags the content.
  void takeFocus(TouchEvent& event);

  // Moves time on by `ms` (virtual): scrolls in progress and momentum. Display::advance()
  // calls it every frame.
  void advance(double ms);

  float naturalWidth() const override { return width; }
  float naturalHeight() const override { return height; }
  Bounds localBounds() const override;
  Bounds contentBounds() const override;
  bool hitTest(Vec2 contentPoint) const override;
  bool containsLocal(Vec2 localPoint) const override;
  const char* typeName() const override { return "scrollView"; }
  void draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) override;

 protected:
  bool clipsOut(Vec2 contentPoint) const override;

 private:
  bool handleTouch(TouchEvent& event);
  void beginDrag(const TouchEvent& event);
  Vec2 clamp(Vec2 offset) const;
  void setOffset(Vec2 offset);
  Vec2 origin() const;  // the view's top-left corner in local coordinates

  std::shared_ptr<Group> content_;
  std::optional<float> scrollWidth_, scrollHeight_;
  Vec2 offset_;

  // Drag by touch.
  bool dragging_ = false;
  int touchId_ = -1;
  Vec2 dragStartTouch_, dragStartOffset_;
  Vec2 lastTouch_;
  double lastTime_ = 0;
  Vec2 velocity_;  // units per ms, kept after the finger lifts and slowed every frame

  // Scroll by code.
  bool animating_ = false;
  Vec2 animFrom_, animTo_;
  double animElapsed_ = 0, animTime_ = 0;
};

using ScrollViewRef = std::shared_ptr<ScrollView>;

}  // namespace pk
