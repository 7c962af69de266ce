// The visible and safe areas from the screen metrics.
#include "frame/safe_area.hpp"

#include "app/globals.hpp"

namespace pimka {

Area visibleArea(const Globals& g) {
  return {g.LEFT, g.TOP, g.RIGHT, g.BOTTOM};
}

Area safeArea(const Globals& g, double margin) {
  return visibleArea(g).inset(margin);
}

}  // namespace pimka
