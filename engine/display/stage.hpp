// The root of the display tree, drawn and touched in this order, back to front: a background
// layer (behind every scene), the scenes, the modal overlays, and alerts on top. The Engine owns
// one; the renderer draws it and the touch dispatcher walks it.
#pragma once

#include <memory>

#include "engine/display/group.hpp"

namespace pk {

class Stage : public Group {
 public:
  Stage();
  ~Stage() override;

  Group& background() const { return *background_; }
  Group& scenes() const { return *scenes_; }
  Group& overlays() const { return *overlays_; }
  Group& alerts() const { return *alerts_; }

  const char* typeName() const override { return "stage"; }

 private:
  std::shared_ptr<Group> background_, scenes_, overlays_, alerts_;
};

}  // namespace pk
