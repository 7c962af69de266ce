// Pimka's room skeleton, built from the poser's own lengths and parts: the bones (named after
// the poser's frames), the slots in the poser's drawing order, and the attachment families,
// each a drawing in one part frame with its numbered versions (the worn items) sharing one
// canvas. The animations are written as poser poses at times and turned into bone keys here,
// so the room's Pimka moves with the same joints as the drawn one.
#pragma once

#include <cairo.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/pimka.hpp"

namespace assetgen::zp {

struct BoneDef {
  std::string name, parent;
  double x = 0, y = 0;  // in the parent's poser frame (y down), rig units
  double rotation = 0;  // setup rotation, poser convention (degrees clockwise on screen)
  double length = 0;
};

// One attachment family: the image "name" + version (or "name" alone when unnumbered).
struct Family {
  std::string name;
  int first = 0, last = -1;  // versions first..last; last < first: one unnumbered image
  double density = 2;        // picture pixels per rig unit
  // Where the part frame's origin sits in the bone's frame (poser units, y down).
  double offsetX = 0, offsetY = 0;
  std::function<void(cairo_t*, int version)> draw;
  bool numbered() const { return last >= first; }
  std::string file(int version) const { return numbered() ? name + std::to_string(version) : name; }
};

struct SlotDef {
  std::string name, bone;
  std::string attachment;         // setup attachment ("" = none)
  std::vector<std::string> skin;  // every attachment this slot may show (family names)
  bool mirror = false;            // the right-hand twin of a left-side drawing
};

// How her arms are held: as drawn by the poser, or one of the dress-dependent poses.
enum class Arms { Free, Behind, Navel, Cheeks, Mouth };

// One moment of an animation.
struct Moment {
  double time = 0;  // seconds
  art::pimka::Pose pose;
  Arms arms = Arms::Free;
  const char* eyes = nullptr;   // overlay attachment of the eye slot, null = open eyes
  const char* mouth = nullptr;  // overlay of the mouth slot, null = her smile
  double turn = 1;              // the whole girl's x scale (a twirl passes through -1)
  double breathe = 1;           // the body's y scale
  bool stepped = false;         // hold this moment until the next instead of easing
};

struct AnimationDef {
  std::string name;
  std::vector<Moment> moments;  // from 0, in time order
};

const std::vector<BoneDef>& bones();
const std::vector<SlotDef>& slots();
const std::vector<Family>& families();
const Family& family(const std::string& name);
const std::vector<AnimationDef>& animations();

// The rest pose every animation starts from and ends in.
art::pimka::Pose restPose();

// Picture bounds of a family, the union over its versions (rig units, part frame), set by the
// group once it has measured the drawings.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The skeleton file, with every family's box given in `boxes` (same order as families()).
nlohmann::json skeletonJson(const std::vector<Box>& boxes);

}  // namespace assetgen::zp
