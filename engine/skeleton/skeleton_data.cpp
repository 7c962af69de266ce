// The skeleton file reader. It accepts the two shapes in which the format has written skins
// (an object of skins by name, or a list of named skins), rotate keys as "angle" or "value",
// and curves as "stepped" or as four control values normalised to the span between two keys
// (a list, or "curve" with "c2", "c3", "c4").
// Anything else it does not understand is a fault.
#include "engine/skeleton/skeleton_data.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/console.hpp"
#include "engine/core/file_read.hpp"
#include "engine/core/text_file.hpp"
#include "engine/store/json_depth.hpp"

namespace pk::skeleton {
namespace {

using nlohmann::json;

// Levels count nested containers from the root. The deepest path read here is a curve list: root,
// animations, one animation, bones, one bone, timeline list, key, curve list, eight in all. The
// limit of 16 leaves room for ignored fields that nest further.
constexpr int kMaxDepth = 16;

// Kept apart from json::exception so that parse() can hand these messages on unchanged and put a
// prefix before the library's own. Each throw gives up the whole skeleton, as parse() is the only
// place that catches it.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An absent key and an explicit null both give the fallback; a value of the wrong type is a fault,
// not a default.
float number(const json& obj, const char* key, float fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  if (!it->is_number()) throw Fault(where + ": \"" + key + "\" is not a number");
  // Read as double so that the range is tested before narrowing to float. The limit applies to the
  // file's value, before callers multiply it by the scale.
  const double v = it->get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 1e9)
    throw Fault(where + ": \"" + key + "\" is not a finite number");
  return static_cast<float>(v);
}

// Absent, null and "" all come back as an empty string, so callers can treat empty as "not given"
// but cannot tell the three apart.
std::string text(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return {};
  if (!it->is_string()) throw Fault(where + ": \"" + key + "\" is not a string");
  return it->get<std::string>();
}

// Returns a reference into the document, or to a shared empty object when the key is absent or
// null, so callers can loop over the result without a test. The reference must not outlive the
// document.
const json& objectAt(const json& obj, const char* key, const std::string& where) {
  static const json kEmpty = json::object();
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return kEmpty;
  if (!it->is_object()) throw Fault(where + ": \"" + key + "\" is not an object");
  return *it;
}

const json& arrayAt(const json& obj, const char* key, const std::string& where) {
  // Static because the function returns a reference: a local empty list would be gone by the time
  // the caller loops over it.
  static const json kEmpty = json::array();
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return kEmpty;
  if (!it->is_array()) throw Fault(where + ": \"" + key + "\" is not a list");
  return *it;
}

// Six digits are three channels with the fourth at 1; eight digits give the fourth as well.
// "ff8000" becomes 1, 128/255 (about 0.502), 0 and 1.
Color parseColor(const std::string& hex, const std::string& where) {
  if (hex.size() != 6 && hex.size() != 8) throw Fault(where + ": colour \"" + hex + "\"");
  auto byte = [&](size_t i) {
    const std::string part = hex.substr(i, 2);
    // The digits are tested first because std::stoi would take "+f" or stop early at "1g" without
    // complaint, and for "zz" it would throw an exception that is not a Fault.
    for (char ch : part)
      if (!std::isxdigit(static_cast<unsigned char>(ch)))
        throw Fault(where + ": colour \"" + hex + "\"");
    return static_cast<float>(std::stoi(part, nullptr, 16)) / 255.0f;
  };
  return {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
}

// Reads the curve of a key (towards the next key).
Curve parseCurve(const json& k, const std::string& where) {
  // Starts as Linear, so a missing curve, a null and "linear" all return it untouched.
  Curve c;
  auto it = k.find("curve");
  if (it == k.end() || it->is_null()) return c;
  if (it->is_string()) {
    if (*it == "stepped")
      c.kind = Curve::Kind::Stepped;
    else if (*it != "linear")
      throw Fault(where + ": unknown curve " + it->dump());
    return c;
  }
  float cp[4];
  if (it->is_array()) {
    if (it->size() != 4) throw Fault(where + ": a curve needs four values");
    for (int i = 0; i < 4; ++i) {
      if (!(*it)[i].is_number() || !std::isfinite((*it)[i].get<double>()))
        throw Fault(where + ": curve values must be numbers");
      cp[i] = (*it)[i].get<float>();
    }
  } else if (it->is_number()) {
    // In this form "curve" is itself the first control value. Missing ones default to the points
    // (0,0) and (1,1), so {"curve": 0.25} alone gives (0.25,0) and (1,1).
    cp[0] = number(k, "curve", 0, where);
    cp[1] = number(k, "c2", 0, where);
    cp[2] = number(k, "c3", 1, where);
    cp[3] = number(k, "c4", 1, where);
  } else {
    throw Fault(where + ": unknown curve " + it->dump());
  }
  c.kind = Curve::Kind::Bezier;
  // The time handles must stay within the span for the curve to be a function of time.
  c.cx1 = std::fmin(std::fmax(cp[0], 0.0f), 1.0f);
  // The y handles are not clamped: a value outside 0..1 lets the eased fraction overshoot the next
  // key or dip below the previous one.
  c.cy1 = cp[1];
  c.cx2 = std::fmin(std::fmax(cp[2], 0.0f), 1.0f);
  c.cy2 = cp[3];
  return c;
}

// Equal times pass and keep their file order: 0, 0.5, 0.5, 1 is accepted, 0, 0.5, 0.4 is not.
void checkOrder(const std::vector<Key>& keys, const std::string& where) {
  for (size_t i = 1; i < keys.size(); ++i)
    if (keys[i].time < keys[i - 1].time) throw Fault(where + ": keys out of time order");
}

// Needs the complete bone list, as names are turned into indices here. Raises anim.duration to the
// latest key it stores; skipped timeline kinds neither count towards it nor have their keys
// checked.
void parseBoneTimelines(SkeletonData& d, Animation& anim, const json& bones, float scale,
                        const std::string& where) {
  for (auto& [boneName, timelines] : bones.items()) {
    const std::string at = where + " bone \"" + boneName + "\"";
    const int bone = d.findBone(boneName);
    if (bone < 0) throw Fault(at + ": no such bone");
    if (!timelines.is_object()) throw Fault(at + ": timelines are not an object");
    for (auto& [type, keys] : timelines.items()) {
      BoneTimeline tl;
      tl.bone = bone;
      // A missing component must mean "no change", which is 0 for an angle or an offset but 1 for
      // a scale factor. Only translation is a length, so only it takes the skeleton's scale as its
      // unit.
      float fallback = 0, unit = 1;
      if (type == "rotate") {
        tl.type = BoneTimeline::Type::Rotate;
      } else if (type == "translate") {
        tl.type = BoneTimeline::Type::Translate;
        unit = scale;
      } else if (type == "scale") {
        tl.type = BoneTimeline::Type::Scale;
        fallback = 1;
      } else {
        continue;  // shear and the other kinds are not used by our characters
      }
      if (!keys.is_array()) throw Fault(at + " " + type + ": keys are not a list");
      for (const json& k : keys) {
        if (!k.is_object()) throw Fault(at + " " + type + ": a key is not an object");
        Key key;
        key.time = number(k, "time", 0, at);
        if (tl.type == BoneTimeline::Type::Rotate) {
          // "value" wins over "angle" when both are present. The inner call runs first, so an
          // "angle" that is not a number is a fault even beside a good "value".
          key.a = number(k, "value", number(k, "angle", 0, at), at);
        } else {
          // With a skeleton scale of 0.5, a translate key {"x": 40} gives a = 20, b = 0, while a
          // scale key {"x": 2} gives a = 2, b = 1.
          key.a = number(k, "x", fallback, at) * unit;
          key.b = number(k, "y", fallback, at) * unit;
        }
        key.curve = parseCurve(k, at);
        if (key.time < 0) throw Fault(at + ": a key before time 0");
        tl.keys.push_back(key);
      }
      checkOrder(tl.keys, at + " " + type);
      for (const Key& k : tl.keys) anim.duration = std::fmax(anim.duration, k.time);
      // Empty timelines are dropped, so a stored one has at least one key. The move comes last
      // because the loops above still read tl.keys.
      if (!tl.keys.empty()) anim.boneTimelines.push_back(std::move(tl));
    }
  }
}

// Must run after the skin is filled, since key names are checked against it. Only "attachment"
// timelines are read; other kinds on a slot are passed over.
void parseSlotTimelines(SkeletonData& d, Animation& anim, const json& slots,
                        const std::string& where) {
  for (auto& [slotName, timelines] : slots.items()) {
    const std::string at = where + " slot \"" + slotName + "\"";
    const int slot = d.findSlot(slotName);
    if (slot < 0) throw Fault(at + ": no such slot");
    if (!timelines.is_object()) throw Fault(at + ": timelines are not an object");
    const json& keys = arrayAt(timelines, "attachment", at);
    AttachmentTimeline tl;
    tl.slot = slot;
    for (const json& k : keys) {
      if (!k.is_object()) throw Fault(at + ": a key is not an object");
      AttachmentKey key;
      key.time = number(k, "time", 0, at);
      key.name = text(k, "name", at);
      if (key.time < 0) throw Fault(at + ": a key before time 0");
      // Compared with the last stored key here because checkOrder() takes Key, not AttachmentKey.
      // Equal times are allowed here too.
      if (!tl.keys.empty() && key.time < tl.keys.back().time)
        throw Fault(at + ": keys out of time order");
      // An empty name is valid and hides the slot. Attachments that are not regions were never
      // stored in the skin, so a key that shows one ends up here as unknown.
      if (!key.name.empty() && !d.attachment(slot, key.name))
        throw Fault(at + ": unknown attachment \"" + key.name + "\"");
      anim.duration = std::fmax(anim.duration, key.time);
      tl.keys.push_back(std::move(key));
    }
    if (!tl.keys.empty()) anim.attachmentTimelines.push_back(std::move(tl));
  }
}

// Writes to d.skin by slot index without a bounds check, so d.skin must already hold one map per
// slot.
void parseSkinAttachments(SkeletonData& d, const json& attachments, float scale) {
  for (auto& [slotName, entries] : attachments.items()) {
    const std::string at = "skin slot \"" + slotName + "\"";
    const int slot = d.findSlot(slotName);
    if (slot < 0) throw Fault(at + ": no such slot");
    if (!entries.is_object()) throw Fault(at + ": attachments are not an object");
    for (auto& [key, a] : entries.items()) {
      if (!a.is_object()) throw Fault(at + " \"" + key + "\": not an object");
      const std::string type = text(a, "type", at);
      // An entry without a type counts as a region.
      if (!type.empty() && type != "region") continue;  // meshes and the rest: not drawn
      RegionAttachment r;
      const std::string here = at + " \"" + key + "\"";
      // The image name is the first non-empty one of "path", "name" and the entry's key. Slots and
      // animations still look the attachment up by the key, whatever the image is called.
      r.name = text(a, "path", here);
      if (r.name.empty()) r.name = text(a, "name", here);
      if (r.name.empty()) r.name = key;
      r.x = number(a, "x", 0, here) * scale;
      r.y = number(a, "y", 0, here) * scale;
      r.rotation = number(a, "rotation", 0, here);
      r.scaleX = number(a, "scaleX", 1, here);
      r.scaleY = number(a, "scaleY", 1, here);
      // The default of 32 is in file units and is scaled like a given size: at scale 0.5 a missing
      // width becomes 16.
      r.width = number(a, "width", 32, here) * scale;
      r.height = number(a, "height", 32, here) * scale;
      if (r.width < 0 || r.height < 0) throw Fault(here + ": negative size");
      // A second default skin entry for the same slot and key replaces the first.
      d.skin[static_cast<size_t>(slot)][key] = std::move(r);
    }
  }
}

// The order of the sections matters: slots refer to bones, skins to slots, and animations to all
// three. A fault leaves `d` half filled, which is harmless only because parse() then discards it.
void parseInto(SkeletonData& d, const json& root, float scale) {
  if (!root.is_object()) throw Fault("the skeleton is not a JSON object");

  for (const json& b : arrayAt(root, "bones", "bones")) {
    if (!b.is_object()) throw Fault("bones: an entry is not an object");
    BoneData bone;
    bone.name = text(b, "name", "bone");
    const std::string at = "bone \"" + bone.name + "\"";
    if (bone.name.empty()) throw Fault("a bone without a name");
    if (d.findBone(bone.name) >= 0) throw Fault(at + ": defined twice");
    const std::string parent = text(b, "parent", at);
    if (!parent.empty()) {
      // The bone is not in d.bones yet, so one that names itself as its parent is refused as well.
      bone.parent = d.findBone(parent);
      // A parent must come before its children, which also rules out every cycle.
      if (bone.parent < 0) throw Fault(at + ": parent \"" + parent + "\" is not defined before it");
    } else if (!d.bones.empty()) {
      // Together with the lookup above this leaves exactly one root, at index 0: a first bone that
      // names a parent finds nothing and fails.
      throw Fault(at + ": only the first bone may have no parent");
    }
    // Only lengths and positions take the scale. Rotation, shear and the scale factors do not
    // depend on the unit of length.
    bone.length = number(b, "length", 0, at) * scale;
    bone.x = number(b, "x", 0, at) * scale;
    bone.y = number(b, "y", 0, at) * scale;
    bone.rotation = number(b, "rotation", 0, at);
    bone.scaleX = number(b, "scaleX", 1, at);
    bone.scaleY = number(b, "scaleY", 1, at);
    bone.shearX = number(b, "shearX", 0, at);
    bone.shearY = number(b, "shearY", 0, at);
    d.bones.push_back(std::move(bone));
  }
  if (d.bones.empty()) throw Fault("the skeleton has no bones");

  for (const json& s : arrayAt(root, "slots", "slots")) {
    if (!s.is_object()) throw Fault("slots: an entry is not an object");
    SlotData slot;
    slot.name = text(s, "name", "slot");
    const std::string at = "slot \"" + slot.name + "\"";
    if (slot.name.empty()) throw Fault("a slot without a name");
    if (d.findSlot(slot.name) >= 0) throw Fault(at + ": defined twice");
    const std::string bone = text(s, "bone", at);
    // A missing "bone" gives an empty name, which matches nothing because nameless bones were
    // refused, so it fails like an unknown one.
    slot.bone = d.findBone(bone);
    if (slot.bone < 0) throw Fault(at + ": no such bone \"" + bone + "\"");
    const std::string color = text(s, "color", at);
    if (!color.empty()) slot.color = parseColor(color, at);
    // Only stored here: the skins that define it are read later, and the loop after them checks
    // it.
    slot.attachment = text(s, "attachment", at);
    d.slots.push_back(std::move(slot));
  }
  // One map per slot, empty for slots the skin does not mention. It has to follow the slot loop
  // and precede the skins.
  d.skin.assign(d.slots.size(), {});

  if (auto skins = root.find("skins"); skins != root.end() && !skins->is_null()) {
    if (skins->is_object()) {
      // Skins with other names are ignored and their contents are not checked.
      if (skins->contains("default"))
        parseSkinAttachments(d, objectAt(*skins, "default", "skins"), scale);
    } else if (skins->is_array()) {
      for (const json& skin : *skins) {
        if (!skin.is_object()) throw Fault("skins: an entry is not an object");
        if (text(skin, "name", "skin") == "default")
          parseSkinAttachments(d, objectAt(skin, "attachments", "skin"), scale);
      }
    } else {
      throw Fault("\"skins\" is neither an object nor a list");
    }
  }
  // From here on, a non-empty setup attachment is known to resolve through attachment().
  for (size_t i = 0; i < d.slots.size(); ++i) {
    const SlotData& s = d.slots[i];
    if (!s.attachment.empty() && !d.attachment(static_cast<int>(i), s.attachment))
      throw Fault("slot \"" + s.name + "\": unknown attachment \"" + s.attachment + "\"");
  }

  // The JSON library keeps object members sorted by key, so animations are stored in name order,
  // not in file order. One without timelines is kept, with duration 0.
  for (auto& [name, a] : objectAt(root, "animations", "animations").items()) {
    const std::string at = "animation \"" + name + "\"";
    if (!a.is_object()) throw Fault(at + ": not an object");
    Animation anim;
    anim.name = name;
    parseBoneTimelines(d, anim, objectAt(a, "bones", at), scale, at);
    parseSlotTimelines(d, anim, objectAt(a, "slots", at), at);
    d.animations.push_back(std::move(anim));
  }
}

}  // namespace

// Only the Bezier branch clamps t; Linear returns it as given. Stepped gives 0 even at t = 1, so
// the value holds until the next key takes over.
float Curve::apply(float t) const {
  if (kind == Kind::Linear) return t;
  if (kind == Kind::Stepped) return 0;
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The cubic from (0,0) to (1,1): find the parameter u whose x is t (x is monotonic because
  // both control x values lie in 0..1), then return its y.
  auto bez = [](float p1, float p2, float u) {
    const float v = 1 - u;
    return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
  };
  float lo = 0, hi = 1, u = t;
  // Bisection needs no slope, which can be zero at the ends. 24 halvings narrow u to about 6e-8,
  // near float precision. For cx1 = 0.25, cx2 = 1 and t = 0.5, u = 0.5 gives x = 0.594, so hi
  // drops to 0.5; then u = 0.25 gives 0.262, so lo rises to 0.25.
  for (int i = 0; i < 24; ++i) {
    u = (lo + hi) / 2;
    if (bez(cx1, cx2, u) < t)
      lo = u;
    else
      hi = u;
  }
  return bez(cy1, cy2, (lo + hi) / 2);
}

// `error` may be null and is written only on failure. The result is a complete skeleton or null,
// never a partly read one.
std::shared_ptr<SkeletonData> SkeletonData::parse(std::string_view text, float scale,
                                                  std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<SkeletonData> {
    if (error) *error = why;
    return nullptr;
  };
  if (!std::isfinite(scale) || scale <= 0) return fail("the scale factor must be above 0");
  // The final false turns exceptions off: bad JSON comes back as a discarded value, which the next
  // line tests.
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) return fail("the file is not valid JSON (damaged or cut short)");
  // A skeleton nests five levels; a deeper text is damage (and would cost stack to print).
  if (!depthWithin(root, kMaxDepth)) return fail("the file nests too deep");
  auto d = std::make_shared<SkeletonData>();
  try {
    parseInto(*d, root, scale);
  } catch (const Fault& f) {
    return fail(f.what());
  } catch (const json::exception& e) {
    return fail(std::string("malformed skeleton: ") + e.what());
  }
  return d;
}

// Adds the path and the console line around parse(), which itself prints nothing. The path is
// tested before the disk is touched.
std::shared_ptr<SkeletonData> SkeletonData::load(const std::string& root,
                                                 const std::string& relPath, float scale,
                                                 Console& console) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<SkeletonData> {
    console.print("skeleton " + relPath + ": " + why);
    return nullptr;
  };
  if (!isSafeRelativePath(relPath)) return fail("the path leaves the asset folder");
  std::string why;
  const auto text = readWholeFile(root + "/" + relPath, &why);
  if (!text) return fail("the file cannot be read (" + why + ")");
  std::string error;
  auto data = parse(*text, scale, &error);
  if (!data) return fail(error);
  return data;
}

// Names are unique after parsing, so the first match is the only one. During parsing it sees just
// the bones read so far, which is what enforces parents before children.
int SkeletonData::findBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

// The index found also selects the slot's map in `skin`.
int SkeletonData::findSlot(std::string_view name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into `animations` and is good only while this SkeletonData lives and that
// vector is not changed.
const Animation* SkeletonData::findAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

// The range test lets the -1 of a failed findSlot() be passed straight in and give null. An
// unknown name also gives null.
const RegionAttachment* SkeletonData::attachment(int slot, std::string_view name) const {
  if (slot < 0 || static_cast<size_t>(slot) >= skin.size()) return nullptr;
  // Copied into a std::string because this map's default ordering cannot look up a string_view.
  auto it = skin[static_cast<size_t>(slot)].find(std::string(name));
  return it == skin[static_cast<size_t>(slot)].end() ? nullptr : &it->second;
}

}  // namespace pk::skeleton
