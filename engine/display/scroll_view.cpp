// Scroll views: dragging, momentum, scrolling by code and clipping.
#include "engine/display/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/touch_event.hpp"
#include "engine/render/render_context.hpp"

namespace pk {

namespace {
// Momentum: the speed left after each 1000/60 ms, and the speed below which it stops.
constexpr double kFrictionPerFrame = 0.92;
// Checked per axis in advance(). Without a cut-off, the shrinking speed would keep isScrolling()
// true long after the content seems to stand still.
constexpr double kMinSpeed = 0.005;  // units per ms
constexpr double kFrameMs = 1000.0 / 60.0;
// Speeds older than this when the finger lifts mean it had stopped before lifting.
constexpr double kStaleMs = 100;
}  // namespace

ScrollView::ScrollView(float w, float h) : width(w), height(h) {
  content_ = std::make_shared<Group>();
  // Uses insertOwn() because insert() on this class forwards to content_. The group must exist
  // before setOffset(), which writes its x and y.
  insertOwn(0, content_);
  setOffset({0, 0});
  touchListener = [this](TouchEvent& e) { return handleTouch(e); };
}

void ScrollView::insert(DisplayRef child) {
  content_->insert(std::move(child));
}

void ScrollView::insert(int index, DisplayRef child) {
  content_->insert(index, std::move(child));
}

Vec2 ScrollView::origin() const {
  return {-anchorX * width, -anchorY * height};
}

float ScrollView::scrollWidth() const {
  // A size set by code wins over the measured one. Otherwise only the extent to the right of 0
  // counts: content from -50 to 300 gives 300.
  if (scrollWidth_) return *scrollWidth_;
  Bounds b = content_->localBounds();
  return b.empty() ? 0 : std::max(0.0f, b.xMax);
}

float ScrollView::scrollHeight() const {
  if (scrollHeight_) return *scrollHeight_;
  Bounds b = content_->localBounds();
  return b.empty() ? 0 : std::max(0.0f, b.yMax);
}

// Offsets run from 0 down to view size minus content size: a 320-wide view on 1000 of content
// allows -680 to 0. When the content is smaller than the view, the minimum is 0 as well, which
// pins it to the top-left corner.
Vec2 ScrollView::clamp(Vec2 o) const {
  float minX = std::min(0.0f, width - scrollWidth());
  float minY = std::min(0.0f, height - scrollHeight());
  return {std::clamp(o.x, minX, 0.0f), std::clamp(o.y, minY, 0.0f)};
}

// The one place that writes offset_, so that the content group's position stays in step with it.
// It does not limit the value; callers pass offsets that are already in range.
void ScrollView::setOffset(Vec2 o) {
  offset_ = o;
  Vec2 org = origin();
  content_->x = org.x + o.x;
  content_->y = org.y + o.y;
}

Vec2 ScrollView::contentPosition() const {
  return offset_;
}

void ScrollView::scrollToPosition(std::optional<float> x, std::optional<float> y, double timeMs) {
  Vec2 target = clamp({x ? *x : offset_.x, y ? *y : offset_.y});
  // Leftover momentum is dropped, or it would carry the content away from the target once the
  // scroll is done.
  velocity_ = {0, 0};
  if (timeMs <= 0) {
    animating_ = false;
    setOffset(target);
    return;
  }
  // Only sets the scroll up; advance() does the moving, starting from the offset at this moment.
  animating_ = true;
  animFrom_ = offset_;
  animTo_ = target;
  animElapsed_ = 0;
  animTime_ = timeMs;
}

void ScrollView::scrollTo(ScrollEdge edge, double timeMs) {
  switch (edge) {
    case ScrollEdge::Left:
      scrollToPosition(0.0f, std::nullopt, timeMs);
      break;
    case ScrollEdge::Right:
      // The offset that lines up the right edges, such as 320 - 1000 = -680. For narrower content
      // it is positive, and scrollToPosition() clamps it to 0.
      scrollToPosition(width - scrollWidth(), std::nullopt, timeMs);
      break;
    case ScrollEdge::Top:
      scrollToPosition(std::nullopt, 0.0f, timeMs);
      break;
    case ScrollEdge::Bottom:
      scrollToPosition(std::nullopt, height - scrollHeight(), timeMs);
      break;
  }
}

bool ScrollView::isScrolling() const {
  return animating_ || dragging_ || std::abs(velocity_.x) > 0 || std::abs(velocity_.y) > 0;
}

void ScrollView::advance(double ms) {
  if (ms <= 0 || removed()) return;
  // Keep the content where the offset says, also when the anchor or size changed.
  setOffset(clamp(offset_));
  if (animating_) {
    animElapsed_ += ms;
    // Capped at 1 so that a long frame lands exactly on the target. animTime_ is above 0 here,
    // since scrollToPosition() handles other times at once.
    double t = std::min(1.0, animElapsed_ / animTime_);
    // Halfway through the time, t = 0.5 gives e = 0.75, so three quarters of the way is done.
    double e = 1 - (1 - t) * (1 - t);  // out-quad: quick start, gentle stop
    setOffset({static_cast<float>(animFrom_.x + (animTo_.x - animFrom_.x) * e),
               static_cast<float>(animFrom_.y + (animTo_.y - animFrom_.y) * e)});
    if (t >= 1) animating_ = false;
    return;
  }
  // While the finger is down, handleTouch() sets the offset; velocity_ is only gathered for later.
  if (dragging_) return;
  if (velocity_.x == 0 && velocity_.y == 0) return;
  Vec2 next{static_cast<float>(offset_.x + velocity_.x * ms),
            static_cast<float>(offset_.y + velocity_.y * ms)};
  Vec2 clamped = clamp(next);
  // Reaching an edge stops that axis alone, so a diagonal throw goes on sliding along the edge.
  if (clamped.x != next.x) velocity_.x = 0;
  if (clamped.y != next.y) velocity_.y = 0;
  setOffset(clamped);
  // The decay depends on the time passed, not on the number of calls: one step of two frame
  // lengths leaves 0.92 * 0.92 = 0.8464 of the speed, the same as two single steps.
  double decay = std::pow(kFrictionPerFrame, ms / kFrameMs);
  velocity_.x = static_cast<float>(velocity_.x * decay);
  velocity_.y = static_cast<float>(velocity_.y * decay);
  if (std::abs(velocity_.x) < kMinSpeed) velocity_.x = 0;
  if (std::abs(velocity_.y) < kMinSpeed) velocity_.y = 0;
}

void ScrollView::beginDrag(const TouchEvent& e) {
  dragging_ = true;
  animating_ = false;
  touchId_ = e.id;
  // Kept in the view's own units, so a scaled view follows the finger exactly.
  dragStartTouch_ = contentToLocal({e.x, e.y});
  // Moves are measured from the start of the drag, not from the previous event. A finger that
  // overshoots an edge by 50 must therefore come back 50 before the content follows again.
  dragStartOffset_ = offset_;
  lastTouch_ = dragStartTouch_;
  lastTime_ = e.time;
  velocity_ = {0, 0};
}

// The drag starts at this event's position, so the content does not jump by the distance the
// finger covered before the handover.
void ScrollView::takeFocus(TouchEvent& e) {
  e.setFocus(this);
  beginDrag(e);
}

bool ScrollView::handleTouch(TouchEvent& e) {
  if (removed()) return false;
  switch (e.phase) {
    case TouchPhase::Began:
      e.setFocus(this);
      beginDrag(e);
      return true;
    case TouchPhase::Moved: {
      // Other fingers are ignored while one drags, as are moves without a drag in progress.
      if (!dragging_ || e.id != touchId_) return false;
      Vec2 o = dragStartOffset_;
      Vec2 at = contentToLocal({e.x, e.y});
      if (horizontalScroll) o.x += at.x - dragStartTouch_.x;
      if (verticalScroll) o.y += at.y - dragStartTouch_.y;
      setOffset(clamp(o));
      double dt = e.time - lastTime_;
      // Two events with the same time would divide by zero.
      if (dt > 0) {
        // Smoothed speed of the finger, for the momentum after it lifts.
        float vx = horizontalScroll ? static_cast<float>((at.x - lastTouch_.x) / dt) : 0;
        float vy = verticalScroll ? static_cast<float>((at.y - lastTouch_.y) / dt) : 0;
        // Half old, half new, so one uneven event does not decide the throw: from rest, two
        // readings of 1 unit per ms give 0.5, then 0.75.
        velocity_ = {0.5f * velocity_.x + 0.5f * vx, 0.5f * velocity_.y + 0.5f * vy};
        lastTime_ = e.time;
      }
      lastTouch_ = at;
      return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (!dragging_ || e.id != touchId_) return false;
      dragging_ = false;
      touchId_ = -1;
      // A normal lift leaves velocity_ as it is, and advance() goes on with it now that dragging_
      // is false. A finger that rested 150 ms before lifting gets no momentum.
      if (e.phase == TouchPhase::Cancelled || e.time - lastTime_ > kStaleMs) velocity_ = {0, 0};
      e.setFocus(nullptr);
      return true;
  }
  return false;
}

// The window itself, however large the content is. draw() clips to this rectangle and
// containsLocal() tests against it.
Bounds ScrollView::localBounds() const {
  Vec2 o = origin();
  return {o.x, o.y, o.x + width, o.y + height};
}

Bounds ScrollView::contentBounds() const {
  return DisplayObject::contentBounds();
}

bool ScrollView::containsLocal(Vec2 p) const {
  return localBounds().contains(p);
}

bool ScrollView::hitTest(Vec2 contentPoint) const {
  // The whole window takes touches, also where the content leaves it empty.
  return DisplayObject::hitTest(contentPoint);
}

bool ScrollView::clipsOut(Vec2 contentPoint) const {
  return !containsLocal(contentToLocal(contentPoint));
}

void ScrollView::draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) {
  if (!visible) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  Affine toCanvas = parentToCanvas * localTransform();
  // The early returns come before this push, so it is matched by the pop below. A clip left behind
  // would also cut off whatever is drawn later.
  ctx.pushClip(localBounds(), toCanvas);
  drawChildren(ctx, toCanvas, a);
  ctx.popClip();
}

}  // namespace pk
