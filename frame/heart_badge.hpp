// The "+N" award badge: a heart with the amount in the badge font over a dark shadow. The
// games' heart award, the daily gift and the shops show the same badge at their own sizes.
#pragma once

#include <memory>
#include <string>

namespace pk {
class Display;
class Group;
}  // namespace pk

namespace pimka {

struct HeartBadgeLook {
  std::string heart = "images/heart.png";
  float heartScale = 1;
  float heartAlpha = 0.9f;
  float textSize = 130;  // the shadow's; the white text is 2 larger
};

// A new badge group in `parent` at (x, y), at scale 1; the caller animates it.
std::shared_ptr<pk::Group> makeHeartBadge(pk::Display& display, pk::Group& parent, int amount,
                                          double x, double y, const HeartBadgeLook& look = {});

}  // namespace pimka
