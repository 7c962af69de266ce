// Pimka, the title character, drawn once as parts (head, hair, face, eyes, body, arms, hands,
// legs, dress, bow, bag, shoes, hat, glasses) and a small poser that places them from bone
// angles. Every picture of her (menu sheets, celebration poses, splash, options) and the room's
// skeleton images come from these functions, so she is the same girl everywhere.
//
// Rig space: units are pixels at scale 1, y down, the origin on the ground between her feet.
// Standing, she is about 475 units tall (shoe soles at 0, top of the bow near -475).
#pragma once

#include "art/kit.hpp"

#include <cairo.h>

#include <functional>

namespace assetgen::art::pimka {

enum class Eyes { Open, Closed, Happy, WinkLeft, LookUp };
enum class Mouth { Smile, Grin, Open, Oh, Blow };
enum class Hand { Open, Fist, Wave };

// One bone angle pair of a limb, in degrees: `root` measured from hanging straight down,
// positive turning the limb outward (away from her body's midline, up to 180 = straight up);
// `bend` adds to it at the elbow or knee.
struct Limb {
  double root = 0, bend = 0;
};

// Side of the picture: Left is the limb on the viewer's left.
enum Side { Left = 0, Right = 1 };

struct Pose {
  double x = 0, y = 0;       // where the rig origin lands in the picture
  double scale = 1;
  double lean = 0;           // upper body rotation about the hips, degrees (clockwise +)
  double lift = 0;           // hips raised above standing (a jump), rig units
  double headTilt = 0;       // degrees, about the neck
  double lookX = 0;          // face features shifted sideways, -1..1 (a turned head)
  double lookY = 0;          // and up (-) or down (+)
  Limb arm[2] = {{14, 6}, {14, 6}};
  Limb leg[2] = {{5, 0}, {5, 0}};
  Hand hand[2] = {Hand::Open, Hand::Open};
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  double skirtSwing = 0;     // -1..1, the hem swings with a turn or a jump
  double pigtailSwing = 0;   // degrees added to both pigtails
  bool blush = true;
  bool armInFront[2] = {false, false};  // drawn over the face (a hand at her mouth or cheek)
};

// What she wears. Index 0 of bag, hat and glasses means none; dress and shoes 0 are her
// everyday pink dress and shoes. The room's wardrobe maps its items onto these indices.
struct Outfit {
  int dress = 0;
  int shoes = 0;
  int bow = 0;
  int bag = 0;
  int hat = 0;
  int glasses = 0;
};

// The solved skeleton: world transforms (picture space) of each part's frame and a few
// named points, for props held in a hand or overlays aligned with her eyes.
struct Rig {
  cairo_matrix_t root, torso, head;
  cairo_matrix_t upperArm[2], foreArm[2], hand[2];
  cairo_matrix_t thigh[2], shin[2], foot[2];
  double handX[2], handY[2];   // centre of each hand, picture space
  double eyeX[2], eyeY[2];     // centre of each eye, picture space
  double eyesX, eyesY;         // midpoint between the eyes
  double headX, headY;         // centre of the head
};

Rig solve(const Pose& pose);

// Two-bone reach: the arm angles that put the hand's centre at (x, y) in the torso frame
// (origin at the hips, before any lean), the elbow bending away from her body.
Limb armTo(int side, double x, double y);
// How far the hips must drop for the lower foot of these leg angles to touch the ground.
double groundLift(const Limb& left, const Limb& right);

// Draws the whole girl. `beforeHands` (optional) is called after everything but the hands,
// in picture space, so a prop held in a hand sits under her fingers.
using PropFn = std::function<void(cairo_t*, const Rig&)>;
void draw(cairo_t* cr, const Pose& pose, const Outfit& outfit = Outfit{},
          const PropFn& beforeHands = {});

// The eyelids alone (skin over the open eyes and a closed lash line), as the blink overlay
// drawn over a picture of the same pose.
void drawEyelids(cairo_t* cr, const Pose& pose);

// The parts, each in its own local frame (see pimka.cpp for each frame's origin), for the
// room's skeleton images and for pictures that show only part of her.
void drawHairBack(cairo_t* cr, const Pose& pose);
void drawHead(cairo_t* cr);                        // face skin and ears; origin head centre
void drawFace(cairo_t* cr, const Pose& pose);      // eyes, brows, cheeks, nose, mouth
void drawEyes(cairo_t* cr, Eyes eyes, double lookX, double lookY);
void drawMouth(cairo_t* cr, Mouth mouth, double x, double y);  // centred on (x, y), head frame
void drawHairFront(cairo_t* cr);                   // the fringe and the side locks
void drawBow(cairo_t* cr, int style);              // origin at the knot
void drawBody(cairo_t* cr, int dress);             // neck, bodice and skirt; origin hips
void drawDress(cairo_t* cr, int dress, double swing);
void drawArm(cairo_t* cr, int dress, double upper, double fore);  // origin shoulder, hanging down
void drawHand(cairo_t* cr, Hand hand, int side);   // origin hand centre
void drawLeg(cairo_t* cr, double thigh, double shin);  // origin hip joint, hanging down
void drawShoe(cairo_t* cr, int style, int side);   // origin ankle
void drawBag(cairo_t* cr, int style);              // origin bag centre
void drawHat(cairo_t* cr, int style);              // origin head centre
void drawGlasses(cairo_t* cr, int style);          // origin midpoint between the eyes

// Colours of her outfit by index, also for the room's shop pictures.
Rgb dressColor(int dress);
Rgb shoeColor(int style);
Rgb bowColor(int style);

inline constexpr Rgb kHair{0.62, 0.34, 0.20};
inline constexpr Rgb kHairDark{0.48, 0.24, 0.14};
inline constexpr double kHeadRadius = 98;

// Skeleton lengths, in rig units (the room's skeleton is built from the same numbers).
inline constexpr double kHipsY = -118;       // hips above the ground, standing
inline constexpr double kNeckY = -122;       // neck above the hips (torso frame)
inline constexpr double kHeadUp = 100;       // head centre above the neck
inline constexpr double kShoulderX = 36, kShoulderY = -104;
inline constexpr double kUpperArm = 55, kForeArm = 51, kArmWidth = 19;
inline constexpr double kHipX = 19, kHipJointY = -112;
inline constexpr double kThigh = 48, kShin = 48, kLegWidth = 23;
inline constexpr double kEyeX = 36, kEyeY = 12;
inline constexpr double kBowX = -64, kBowY = -86, kBowTurn = -22;  // head frame, degrees
inline constexpr double kBagX = 46, kBagY = -14;                   // torso frame

// One limb segment as a skin band of `width` from its joint down `length` (own frame, +y
// along the limb), ink rim included: the room's skeleton draws arms and legs this way.
void drawLimbSegment(cairo_t* cr, double length, double width);
// A whole arm in the torso frame at the given bone angles, its sleeve in `sleeve` and its
// hand: the dress-dependent arm poses of the room's skeleton.
void drawArmAt(cairo_t* cr, int side, const Limb& limb, Rgb sleeve, Hand hand);
inline constexpr double kHeight = 475;

}  // namespace assetgen::art::pimka
