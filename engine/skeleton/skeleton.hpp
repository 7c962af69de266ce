// One character made from SkeletonData: the bones' current local values and world transforms,
// the slots' current attachments, and a display group holding one ordinary engine image per
// shown attachment (so find, the automation tree and touches see them). Images come from the
// caller's factory, asked once per slot and attachment name, the first time that attachment
// shows. A skeleton made from no data (a file that failed to load) is empty and draws nothing.
//
// Coordinates: the data is y-up with counter-clockwise angles; the group is y-down like the
// canvas. World transforms are kept in the data's y-up space; the images are placed at the
// mirror image (x, -y), so the skeleton's origin sits at the group's origin.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/skeleton/skeleton_data.hpp"

namespace pk::skeleton {

// Affine in the data's y-up space: x' = a x + b y + worldX, y' = c x + d y + worldY.
struct BoneState {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

struct SlotState {
  std::string attachment;  // empty: nothing shown
};

class Skeleton {
 public:
  // Asked for the image of an attachment by its name; may return null (nothing is shown). The
  // skeleton sizes and places what it gets.
  using ImageFactory = std::function<ImageRef(const RegionAttachment&)>;

  // `data` may be null: an empty skeleton.
  Skeleton(std::shared_ptr<const SkeletonData> data, ImageFactory factory);

  const std::shared_ptr<const SkeletonData>& data() const { return data_; }
  bool empty() const { return !data_; }
  // The group the character is drawn into; the caller positions it and inserts it.
  const std::shared_ptr<Group>& group() const { return group_; }

  // Every bone and slot back to the setup values (bones, attachments).
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  // Computes the world transforms from the local values, then places the images.
  void updateWorldTransform();

  std::vector<BoneState>& bones() { return bones_; }
  const std::vector<BoneState>& bones() const { return bones_; }
  std::vector<SlotState>& slots() { return slots_; }
  const BoneState* findBone(const std::string& name) const;
  // World position of a point given in a bone's local (y-up) space.
  Vec2 boneToWorld(int bone, Vec2 local) const;
  // How many times the factory has been called.
  int imagesMade() const { return imagesMade_; }

 private:
  struct SlotImages {
    std::shared_ptr<Group> holder;                       // one group per slot keeps the draw order
    std::vector<std::pair<std::string, ImageRef>> made;  // by attachment name (null: none)
  };
  ImageRef imageFor(size_t slot, const std::string& attachment);
  void placeImages();

  std::shared_ptr<const SkeletonData> data_;
  ImageFactory factory_;
  std::shared_ptr<Group> group_;
  std::vector<BoneState> bones_;
  std::vector<SlotState> slots_;
  std::vector<SlotImages> images_;
  int imagesMade_ = 0;
};

}  // namespace pk::skeleton
