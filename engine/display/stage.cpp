// The stage's four layers.
#include "engine/display/stage.hpp"

namespace pk {

Stage::Stage()
    : background_(std::make_shared<Group>()),
      scenes_(std::make_shared<Group>()),
      overlays_(std::make_shared<Group>()),
      alerts_(std::make_shared<Group>()) {
  // Later children are drawn over earlier ones and offered touches first, so these indices fix the
  // stacking order of the layers.
  insertOwn(0, background_);
  insertOwn(1, scenes_);
  insertOwn(2, overlays_);
  insertOwn(3, alerts_);
}

Stage::~Stage() = default;

}  // namespace pk
