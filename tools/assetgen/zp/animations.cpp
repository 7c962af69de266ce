// Pimka's five room animations as poses at times. zp4 is the idle loop (it ends where it
// starts); the other four are short joyful one-shots that start from and end in the rest pose,
// since the room plays them without mixing: zp1 waves, zp2 jumps, zp3 twirls and then stands
// shy with her hands behind her back, zp5 claps and giggles behind her hand.
#include "zp/rig.hpp"

namespace assetgen::zp {
namespace pz = art::pimka;
namespace {

using pz::Limb;

// Builds each animation as a list of timed key poses. A Moment begins as the rest pose at a given
// time, then passes by value through small helpers that each overwrite one aspect and hand back
// the changed copy, so calls nest outwards from the time. The animation builders append these in
// rising time order, with a plain rest moment first and last. The finished set is built once and
// shared by reference.
Moment at(double t) {
  Moment m;
  m.time = t;
  m.pose = restPose();
  return m;
}

Moment arms(Moment m, Limb left, Limb right) {
  m.pose.arm[pz::Left] = left;
  m.pose.arm[pz::Right] = right;
  return m;
}

// Both names are written on every call, so nullptr replaces a name set earlier instead of keeping
// it.
Moment face(Moment m, const char* eyes, const char* mouth) {
  m.eyes = eyes;
  m.mouth = mouth;
  return m;
}

Moment tilt(Moment m, double head, double lean) {
  m.pose.headTilt = head;
  m.pose.lean = lean;
  return m;
}

// Lift is worked out again from the new bend, so a lift set by hand must come after this call or
// it is lost.
Moment legs(Moment m, Limb both) {
  m.pose.leg[0] = m.pose.leg[1] = both;
  m.pose.lift = pz::groundLift(both, both);
  return m;
}

Moment held(Moment m, Arms a) {
  m.arms = a;
  return m;
}

AnimationDef idle() {
  AnimationDef a{"zp4", {}};
  a.moments.push_back(at(0));
  Moment m = tilt(arms(at(0.75), {16, 9}, {16, 9}), -3, 1.5);
  m.breathe = 1.018;
  a.moments.push_back(m);
  m = at(1.5);
  m.breathe = 1.024;
  a.moments.push_back(m);
  m = tilt(arms(at(2.2), {12, 4}, {12, 4}), 3, -1.5);
  m.breathe = 1.01;
  a.moments.push_back(m);
  // The blink copies the moment at 2.2 and changes only time and eyes; the same moment is added
  // again at 2.38, so the lids change while the body holds still.
  Moment blink = m;
  blink.time = 2.26;
  blink.eyes = "parpados";
  a.moments.push_back(blink);
  m.time = 2.38;
  a.moments.push_back(m);
  a.moments.push_back(at(3.0));
  return a;
}

AnimationDef wave() {
  AnimationDef a{"zp1", {}};
  a.moments.push_back(at(0));
  const char* e = "ojosfelices";
  const char* g = "bocagrin";
  double t = 0.3;
  // Six beats from 0.30 to 1.55, the right arm switching between 142 and 128. A seventh would fit
  // at 1.80, but an eighth at 2.05 would land after the 1.95 moment below.
  for (int i = 0; i < 6; ++i, t += 0.25) {
    Moment m = face(
        tilt(arms(at(t), {22, 14}, {i % 2 ? 128.0 : 142.0, i % 2 ? -34.0 : -6.0}), -6, -3), e, g);
    m.pose.hand[pz::Right] = pz::Hand::Wave;
    a.moments.push_back(m);
  }
  a.moments.push_back(face(tilt(at(1.95), -2, 0), nullptr, g));
  a.moments.push_back(at(2.2));
  return a;
}

AnimationDef jump() {
  AnimationDef a{"zp2", {}};
  a.moments.push_back(at(0));
  a.moments.push_back(face(arms(legs(at(0.3), {35, 70}), {35, 30}, {35, 30}), nullptr, "bocaoh"));
  Moment up = face(arms(at(0.6), {150, 12}, {150, 12}), "ojosfelices", "bocaabierta");
  // Legs are set directly, not through legs(), because she is off the ground here and the lift of
  // 70 is chosen by hand.
  up.pose.leg[0] = up.pose.leg[1] = {12, 40};
  up.pose.lift = 70;
  a.moments.push_back(up);
  // Reuses the same moment for the top of the jump: face and legs carry over, only time, lift and
  // arms change.
  up.time = 0.85;
  up.pose.lift = 84;
  up.pose.arm[0] = up.pose.arm[1] = {160, 20};
  a.moments.push_back(up);
  a.moments.push_back(
      face(arms(legs(at(1.15), {30, 60}), {45, 25}, {45, 25}), "ojosfelices", "bocagrin"));
  a.moments.push_back(face(at(1.45), nullptr, "bocagrin"));
  a.moments.push_back(at(1.7));
  return a;
}

AnimationDef twirl() {
  AnimationDef a{"zp3", {}};
  a.moments.push_back(at(0));
  const double times[] = {0.2, 0.45, 0.7, 0.95, 1.2};
  for (int i = 0; i < 5; ++i) {
    Moment m = face(arms(at(times[i]), {88, 12}, {88, 12}), "ojosfelices", "bocagrin");
    // Turn runs 1, -1, 1, -1, 1; later moments start afresh from at(), so none of them inherits
    // it.
    m.turn = i % 2 ? -1 : 1;
    a.moments.push_back(m);
  }
  a.moments.push_back(held(tilt(at(1.5), 8, 3), Arms::Behind));
  a.moments.push_back(face(held(tilt(at(1.95), -7, -3), Arms::Behind), "ojosfelices", nullptr));
  // Head and lean go back to zero while the hands stay behind her; the arms are released only by
  // the last moment.
  a.moments.push_back(held(tilt(at(2.2), 0, 0), Arms::Behind));
  a.moments.push_back(at(2.4));
  return a;
}

AnimationDef clapGiggle() {
  AnimationDef a{"zp5", {}};
  a.moments.push_back(at(0));
  double t = 0.2;
  for (int i = 0; i < 6; ++i, t += 0.15) {
    Moment m = face(arms(at(t), {42, 62}, {42, 62}), "ojosfelices", "bocagrin");
    // Beats 0, 2 and 4 use the Navel hold; the odd ones keep the arms setting that at() gave,
    // which makes the clap alternate.
    if (i % 2 == 0) m.arms = Arms::Navel;
    a.moments.push_back(m);
  }
  const double shake[] = {4, -3, 4};
  for (int i = 0; i < 3; ++i) {
    Moment m =
        face(held(tilt(at(1.2 + 0.2 * i), 4, shake[i]), Arms::Mouth), "ojosfelices", nullptr);
    m.breathe = 0.985;
    a.moments.push_back(m);
  }
  a.moments.push_back(face(held(tilt(at(1.85), 3, 0), Arms::Cheeks), "ojosfelices", nullptr));
  a.moments.push_back(held(tilt(at(2.3), -2, 0), Arms::Cheeks));
  a.moments.push_back(at(2.6));
  return a;
}

}  // namespace

const std::vector<AnimationDef>& animations() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The order gives zp1 to zp5, not the order of the functions above.
  static const std::vector<AnimationDef> kAnimations = {wave(), jump(), twirl(), idle(),
                                                        clapGiggle()};
  return kAnimations;
}

}  // namespace assetgen::zp
