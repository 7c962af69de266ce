// Walks the display tree back to front (the drawing order) and describes what it finds.
#include "engine/automation/display_description.hpp"

#include <cmath>

#include "engine/display/display_object.hpp"
#include "engine/display/group.hpp"

namespace pk {
namespace {

using OJson = nlohmann::ordered_json;

OJson boundsJson(const Bounds& b) {
  if (b.empty()) return nullptr;
  return OJson::array(
      {outputNumber(b.xMin), outputNumber(b.yMin), outputNumber(b.xMax), outputNumber(b.yMax)});
}

bool matches(const std::string& value, const std::string& pattern) {
  if (!pattern.empty() && pattern.back() == '*') {
    // For "btn*" only the first 3 characters are compared, so "btn_play" matches and "bt" doesn't.
    // A lone "*" compares nothing and matches any value.
    return value.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  }
  return value == pattern;
}

// `parentShown`: every ancestor visible; `parentAlpha`: product of their alphas.
void find(const DisplayObject& obj, FindKind kind, const std::string& pattern, bool parentShown,
          double parentAlpha, OJson& out) {
  const bool shownChain = parentShown && obj.visible;
  const double alpha = parentAlpha * obj.alpha;
  // A null value means the object lacks this property and can't match. Unnamed objects are mapped
  // to null as well, so "find name *" skips them.
  const std::string* value = kind == FindKind::Image  ? obj.imagePath()
                             : kind == FindKind::Text ? obj.textContent()
                             : obj.name.empty()       ? nullptr
                                                      : &obj.name;
  if (value != nullptr && matches(*value, pattern)) {
    // x and y are in the parent's coordinates, so the parent does the conversion; an object
    // without a parent is used as it stands.
    const Vec2 ref = obj.parent() != nullptr ? obj.parent()->localToContent(Vec2{obj.x, obj.y})
                                             : Vec2{obj.x, obj.y};
    OJson o = OJson::object();
    o["x"] = outputNumber(ref.x);
    o["y"] = outputNumber(ref.y);
    o["bounds"] = boundsJson(obj.contentBounds());
    o["alpha"] = outputNumber(obj.alpha);
    o["visible"] = obj.visible;
    // "alpha" above is the object's own, while this test uses the product down the chain: an
    // opaque child of a group with alpha 0 isn't shown.
    o["shown"] = shownChain && alpha > 0 && !obj.removed();
    out.push_back(std::move(o));
  }
  // Children are searched even when the object matched or is hidden, so hidden objects are listed
  // too, with "shown" false.
  if (auto* group = dynamic_cast<const Group*>(&obj)) {
    for (const DisplayRef& child : group->children()) {
      find(*child, kind, pattern, shownChain, alpha, out);
    }
  }
}

}  // namespace

double roundForOutput(double v) {
  // JSON has no notation for infinity or NaN, so these become 0.
  if (!std::isfinite(v)) return 0;
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0 ? 0 : r;  // no "-0"
}

OJson outputNumber(double v) {
  const double r = roundForOutput(v);
  // 960.00001 rounds to 960 and is sent as an integer, while 0.5 stays a double. The 1e15 limit
  // keeps the cast well inside the range of int64_t.
  if (r == std::trunc(r) && std::fabs(r) < 1e15) return static_cast<int64_t>(r);
  return r;
}

OJson describeNode(const DisplayObject& obj) {
  OJson n = OJson::object();
  n["type"] = obj.typeName();
  if (!obj.name.empty()) n["name"] = obj.name;
  if (const std::string* image = obj.imagePath()) n["image"] = *image;
  if (const std::string* text = obj.textContent()) n["text"] = *text;
  n["x"] = outputNumber(obj.x);
  n["y"] = outputNumber(obj.y);
  n["xScale"] = outputNumber(obj.xScale);
  n["yScale"] = outputNumber(obj.yScale);
  n["rotation"] = outputNumber(obj.rotation);
  n["alpha"] = outputNumber(obj.alpha);
  n["visible"] = obj.visible;
  n["bounds"] = boundsJson(obj.contentBounds());
  return n;
}

OJson describeTree(const DisplayObject& obj) {
  OJson n = describeNode(obj);
  OJson children = OJson::array();
  if (auto* group = dynamic_cast<const Group*>(&obj)) {
    for (const DisplayRef& child : group->children()) children.push_back(describeTree(*child));
  }
  // Set for leaves too, so a reader can loop over "children" without checking the type.
  n["children"] = std::move(children);
  return n;
}

OJson findObjects(const DisplayObject& root, FindKind kind, const std::string& pattern) {
  OJson out = OJson::array();
  const bool parentShown = true;
  double parentAlpha = 1;
  // The root's ancestors count too when a subtree is searched.
  bool ancestorsShown = parentShown;
  // Starts at the parent because find applies the root's own visibility and alpha itself; starting
  // at the root would multiply its alpha in twice.
  for (const Group* p = root.parent(); p != nullptr; p = p->parent()) {
    ancestorsShown = ancestorsShown && p->visible;
    parentAlpha *= p->alpha;
  }
  find(root, kind, pattern, ancestorsShown, parentAlpha, out);
  return out;
}

}  // namespace pk
