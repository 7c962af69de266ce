// The award badge.
#include "frame/heart_badge.hpp"

#include "engine/display/display.hpp"

namespace pimka {

// Stacks three children in creation order, the heart, the dark label and the white label, so the
// later ones cover the earlier.
std::shared_ptr<pk::Group> makeHeartBadge(pk::Display& d, pk::Group& parent, int amount, double x,
                                          double y, const HeartBadgeLook& look) {
  constexpr const char* kBadgeFont = "bradbunr";
  auto badge = d.newGroup(&parent);
  badge->x = static_cast<float>(x);
  badge->y = static_cast<float>(y);
  auto heart = d.newImage(badge, look.heart);
  heart->xScale = heart->yScale = look.heartScale;
  heart->alpha = look.heartAlpha;
  const std::string label = "+" + std::to_string(amount);
  auto shadow = d.newText(badge, label, 0, -8, kBadgeFont, look.textSize);
  shadow->setColor({0, 0, 0, 1});
  shadow->alpha = 0.9f;
  // White sits 2 units off the dark copy in x and y, which leaves the dark edge showing at one
  // side.
  d.newText(badge, label, -2, -10, kBadgeFont, look.textSize + 2)->setColor({1, 1, 1, 1});
  return badge;
}

}  // namespace pimka
