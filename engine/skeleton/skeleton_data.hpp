// The setup data of a skeleton as the JSON skeleton format describes it: bones (parent, length,
// position, rotation, scale, shear), slots in draw order, the default skin's region attachments
// and the animations. Loaded once from text, immutable afterwards and shared by every Skeleton
// made from it. Units are the file's units times the scale factor given to the loader.
//
// Coordinates are the format's own: y points up, angles are degrees counter-clockwise. The
// Skeleton turns them into the canvas's y-down space when it places its images.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/geometry.hpp"

namespace pk {
class Console;
}

namespace pk::skeleton {

struct BoneData {
  std::string name;
  int parent = -1;  // index into SkeletonData::bones; always below this bone's own index
  float length = 0;
  float x = 0, y = 0, rotation = 0;
  float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct RegionAttachment {
  std::string name;  // the name the image factory is asked for ("path" when the file gives one)
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float width = 0, height = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color color{1, 1, 1, 1};
  std::string attachment;  // setup attachment, empty for none
};

// How the value moves from one key to the next.
struct Curve {
  enum class Kind { Linear, Stepped, Bezier };
  Kind kind = Kind::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;  // bezier control points, normalised 0..1
  // The eased fraction for a linear fraction t in 0..1.
  float apply(float t) const;
};

struct Key {
  float time = 0;      // seconds
  float a = 0, b = 0;  // rotate: a = angle; translate and scale: a = x, b = y
  Curve curve;
};

struct BoneTimeline {
  enum class Type { Rotate, Translate, Scale };
  Type type = Type::Rotate;
  int bone = 0;
  std::vector<Key> keys;  // sorted by time
};

struct AttachmentKey {
  float time = 0;
  std::string name;  // empty: the slot shows nothing
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

struct Animation {
  std::string name;
  float duration = 0;  // seconds: the time of its last key
  std::vector<BoneTimeline> boneTimelines;
  std::vector<AttachmentTimeline> attachmentTimelines;
};

class SkeletonData {
 public:
  // Parses a skeleton file. On any fault (bad JSON, a truncated text, a bone whose parent is
  // missing or comes after it, a slot on an unknown bone, an attachment no skin defines, a
  // number that is not finite, a key out of time order) returns null and puts a one-line
  // reason into `error`.
  static std::shared_ptr<SkeletonData> parse(std::string_view json, float scale,
                                             std::string* error);
  // Reads `relPath` below the asset root `root` and parses it; on failure prints one console
  // line ("skeleton <path>: <reason>") and returns null. Paths leaving the root are refused.
  static std::shared_ptr<SkeletonData> load(const std::string& root, const std::string& relPath,
                                            float scale, Console& console);

  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  // Default skin: per slot, attachment name -> region.
  std::vector<std::map<std::string, RegionAttachment>> skin;
  std::vector<Animation> animations;

  int findBone(std::string_view name) const;
  int findSlot(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
  const RegionAttachment* attachment(int slot, std::string_view name) const;
};

}  // namespace pk::skeleton
