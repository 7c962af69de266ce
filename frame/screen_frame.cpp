// The screen's frame: the wide picture centred, its sides on the visible edges.
#include "frame/screen_frame.hpp"

#include <algorithm>
#include <cmath>

#include "app/globals.hpp"
#include "engine/display/display.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"

namespace pimka {

std::shared_ptr<pk::Group> addScreenFrame(pk::Display& display, pk::Group& parent,
                                          const Globals& g) {
  auto frame = display.newGroup(parent);
  frame->name = "frame";
  auto bands = display.newImage(frame, "menus/marco.png");
  bands->name = "frameBands";
  bands->x = static_cast<float>(g.ANCHO / 2);
  bands->y = static_cast<float>(g.ALTO / 2);
  // Only a screen wider than the picture sees its bands stretched; the sides and their
  // corner sweets never are.
  const float w = bands->naturalWidth();
  if (w > 0 && w < g.ANCHOt) bands->xScale = static_cast<float>(g.ANCHOt / w);
  auto left = display.newImage(frame, "menus/marcol.png");
  left->name = "frameLeft";
  left->x = static_cast<float>(g.LEFT + left->naturalWidth() / 2);
  left->y = bands->y;
  auto right = display.newImage(frame, "menus/marcor.png");
  right->name = "frameRight";
  right->x = static_cast<float>(g.RIGHT - right->naturalWidth() / 2);
  right->y = bands->y;
  return frame;
}

double clearOfCornerSweet(double inset, double radius, double gap) {
  const double reach = radius + kCornerSweetRadius + gap, across = inset - kCornerSweetAt;
  if (std::abs(across) >= reach) return inset;
  return std::max(inset, kCornerSweetAt + std::sqrt(reach * reach - across * across));
}

}  // namespace pimka
