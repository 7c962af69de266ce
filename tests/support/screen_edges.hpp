// What the screen-shape checks share: whether an object is shown at all, whether it covers the
// whole screen, and whether its drawn bounds lie whole inside the visible area (LEFT..RIGHT,
// TOP..BOTTOM), with a message that says what it is and where it sticks out.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/globals.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/group.hpp"

namespace pimka::testing {

inline std::string describe(const pk::Bounds& b) {
  return "[" + std::to_string(b.xMin) + ", " + std::to_string(b.yMin) + ", " +
         std::to_string(b.xMax) + ", " + std::to_string(b.yMax) + "]";
}

// An object for a message: its type, name, picture and text.
inline std::string label(const pk::DisplayObject& o) {
  std::string s = o.typeName();
  if (!o.name.empty()) s += " \"" + o.name + "\"";
  if (const std::string* path = o.imagePath()) s += " " + *path;
  if (const std::string* text = o.textContent()) s += " \"" + *text + "\"";
  return s;
}

// A catcher or backdrop laid over the whole visible area (a backdrop that takes the strokes of
// a drawing, the "tap to continue" layer): meant to pass the edges, and drawn under a corner
// button that takes every touch on itself first.
inline bool coversTheScreen(const pk::Bounds& b, const Globals& gl) {
  return b.xMin <= gl.LEFT + 0.5 && b.xMax >= gl.RIGHT - 0.5 && b.yMin <= gl.TOP + 0.5 &&
         b.yMax >= gl.BOTTOM - 0.5;
}

// Shown: the object and every ancestor visible with some alpha.
inline bool shown(const pk::DisplayObject& obj) {
  for (const pk::DisplayObject* o = &obj; o != nullptr; o = o->parent()) {
    if (!o->visible || o->alpha <= 0) return false;
  }
  return true;
}

// The object is shown and its content bounds lie within the visible area.
inline ::testing::AssertionResult wholeOnScreen(const pk::DisplayObject& obj, const Globals& gl) {
  const float slack = 0.01f;
  if (!shown(obj)) return ::testing::AssertionFailure() << obj.name << " is not shown";
  const pk::Bounds b = obj.contentBounds();
  if (b.empty()) return ::testing::AssertionFailure() << obj.name << " draws nothing";
  if (b.xMin >= gl.LEFT - slack && b.xMax <= gl.RIGHT + slack && b.yMin >= gl.TOP - slack &&
      b.yMax <= gl.BOTTOM + slack) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << obj.name << " at " << describe(b) << " is cut by the visible area [" << gl.LEFT << ", "
         << gl.TOP << ", " << gl.RIGHT << ", " << gl.BOTTOM << "]";
}

// Every shown object under `root` (root included) whose picture's path starts with `prefix`.
inline void forEachShownPicture(const pk::DisplayObject& root, const std::string& prefix,
                                const std::function<void(const pk::DisplayObject&)>& visit) {
  const std::string* path = root.imagePath();
  if (path && path->rfind(prefix, 0) == 0 && shown(root)) visit(root);
  if (const auto* group = dynamic_cast<const pk::Group*>(&root)) {
    for (const auto& child : group->children()) forEachShownPicture(*child, prefix, visit);
  }
}

// A backdrop drawn in its own shape (the same scale across and down, on it and on every group
// above it) that covers the whole visible area.
inline ::testing::AssertionResult coversUnstretched(const pk::DisplayObject& obj,
                                                    const Globals& gl) {
  for (const pk::DisplayObject* o = &obj; o != nullptr; o = o->parent()) {
    if (std::abs(std::abs(o->xScale) - std::abs(o->yScale)) > 1e-4f) {
      return ::testing::AssertionFailure()
             << *obj.imagePath() << " is stretched: " << o->xScale << " across, " << o->yScale
             << " down (at " << (o == &obj ? std::string("the picture") : o->name) << ")";
    }
  }
  const float slack = 0.01f;
  const pk::Bounds b = obj.contentBounds();
  if (b.xMin <= gl.LEFT + slack && b.xMax >= gl.RIGHT - slack && b.yMin <= gl.TOP + slack &&
      b.yMax >= gl.BOTTOM - slack) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << *obj.imagePath() << " at " << describe(b) << " leaves part of the visible area ["
         << gl.LEFT << ", " << gl.TOP << ", " << gl.RIGHT << ", " << gl.BOTTOM << "] bare";
}

}  // namespace pimka::testing
