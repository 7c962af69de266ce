// Nothing is ever queued or sent: no Part defines an event.
#include "app/analytics.hpp"

namespace pimka {

void Analytics::init(const std::string& applicationKey) {
  if (initialised_) return;
  initialised_ = true;
  key_ = applicationKey;
}

}  // namespace pimka
