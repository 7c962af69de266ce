// The skeleton file (bones, slots, a skin of region attachments, animations with bone and
// attachment timelines): the file's bytes through the loader, and a skeleton that loads is
// posed and animated over every one of its animations, with the skeleton's state kept whole.
#include <string>
#include <string_view>

#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "fuzz_target.hpp"

namespace sk = pk::skeleton;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto skeletonData = sk::SkeletonData::parse(text, 0.5f, &error);
  if (!skeletonData) {
    FUZZ_CHECK(!error.empty());  // a refusal always says why
    return 0;
  }
  // No images: the attachments are asked for and nothing is shown.
  sk::Skeleton skeleton(skeletonData, [](const sk::RegionAttachment&) { return pk::ImageRef{}; });
  skeleton.setToSetupPose();
  skeleton.updateWorldTransform();
  sk::AnimationState state(skeletonData);
  for (const sk::Animation& animation : skeletonData->animations) {
    FUZZ_CHECK(state.setAnimation(0, animation.name, true));
    for (float dt : {0.0f, 1.0f / 60, 0.25f, animation.duration, 3.0f}) {
      state.update(dt);
      state.apply(skeleton);
      skeleton.updateWorldTransform();
    }
  }
  FUZZ_CHECK(skeleton.bones().size() == skeletonData->bones.size());
  return 0;
}
