// The side frames at the visible edges.
#include "frame/side_frames.hpp"

#include "app/globals.hpp"
#include "engine/display/display.hpp"

namespace pimka {

// Places one picture twice, so a single image closes both sides: the right copy is turned half
// round and shows the middle the same side as the left one. The caller gets shared pointers to
// both.
std::pair<std::shared_ptr<pk::Image>, std::shared_ptr<pk::Image>> addSideFrames(
    pk::Display& display, pk::Group& parent, const Globals& g) {
  constexpr const char* kSideFrame = "menus/marcov.png";
  auto left = display.newImage(parent, kSideFrame);
  left->x = static_cast<float>(g.LEFT);
  left->y = static_cast<float>(g.ALTO / 2);
  auto right = display.newImage(parent, kSideFrame);
  right->x = static_cast<float>(g.RIGHT);
  right->y = static_cast<float>(g.ALTO / 2);
  right->rotation = 180;
  return {left, right};
}

}  // namespace pimka
