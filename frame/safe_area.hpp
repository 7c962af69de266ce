// Where a screen may put what a child must see or touch: the visible area, the safe area a
// margin inside it (no plate, badge, counter or play field nearer the edge), and the corner
// the home button owns, which every game keeps its field and its touch targets out of.
#pragma once

#include <algorithm>

namespace pimka {

struct Globals;

// A rectangle in canvas units, y down.
struct Area {
  double left = 0, top = 0, right = 0, bottom = 0;

  double width() const { return right - left; }
  double height() const { return bottom - top; }
  double centreX() const { return (left + right) / 2; }
  double centreY() const { return (top + bottom) / 2; }
  // Grown by `d` on every side (shrunk when `d` is negative).
  Area inset(double d) const { return {left + d, top + d, right - d, bottom - d}; }
  Area grown(double d) const { return inset(-d); }
  // Strict: rectangles that only share an edge do not overlap.
  bool overlaps(const Area& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool contains(const Area& o) const {
    return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
  }
};

// Units kept free between the visible edge and any plate, badge, counter or play field.
inline constexpr double kSafeMargin = 12;
// Units kept free between the home button's picture and a play field or another target.
inline constexpr double kHomeClearance = 8;

// LEFT..RIGHT, TOP..BOTTOM: what the screen shows of the canvas.
Area visibleArea(const Globals& g);
// The visible area `margin` units in on every side.
Area safeArea(const Globals& g, double margin = kSafeMargin);

// The scale that fits a `width` x `height` block into `room` (never above `most`).
inline double fitScale(double width, double height, const Area& room, double most = 1) {
  if (width <= 0 || height <= 0) return most;
  return std::min({most, room.width() / width, room.height() / height});
}

}  // namespace pimka
