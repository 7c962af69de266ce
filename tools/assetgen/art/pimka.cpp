// Pimka's parts and poser. Frames: the torso's origin is her hips, the head's its centre, an
// upper arm's its shoulder and a forearm's its elbow (both hanging down along +y), a thigh's
// its hip joint and a shin's its knee, a foot's the ankle.
#include "art/pimka.hpp"

#include "art/ui_parts.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen::art::pimka {
namespace {

// Multiplying degrees by kDeg gives the radians that cairo and the trigonometric functions take,
// and dividing radians by it gives degrees back, as armTo does for its result.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;


constexpr Rgb kSkin = pal::kSkin;
constexpr Rgb kEye{0.28, 0.15, 0.12};

// Mirrors the parts: x offsets and turns are written for the viewer's right and multiplied by this
// sign. Kept as a double so it can go straight into the coordinate arithmetic.
double sideSign(int side) { return side == Left ? -1.0 : 1.0; }

// Takes the matrix by value, so the parent frame stays unchanged and can start several chains.
// Cairo applies the new step before the existing transform, which means x and y are measured in
// the parent's own turned and scaled axes.
cairo_matrix_t translated(cairo_matrix_t m, double x, double y) {
  cairo_matrix_translate(&m, x, y);
  return m;
}
// Turns the frame about its own origin, so the order of calls matters: translate to a joint first,
// then rotate there. Positive degrees look clockwise because y points down.
cairo_matrix_t rotated(cairo_matrix_t m, double deg) {
  cairo_matrix_rotate(&m, deg * kDeg);
  return m;
}

void point(const cairo_matrix_t& m, double lx, double ly, double& x, double& y) {
  x = lx;
  y = ly;
  cairo_matrix_transform_point(&m, &x, &y);
}

// Concatenates `m` onto the context's current transform (frames are in picture space, so
// the caller's own transform, if any, stays underneath).
void applyFrame(cairo_t* cr, const cairo_matrix_t& m) { cairo_transform(cr, &m); }

// A thick round band along a two-segment limb: ink first for both, then the colour, so the
// joint shows no seam.
void limbBand(cairo_t* cr, const cairo_matrix_t& a, double la, const cairo_matrix_t& b, double lb,
              double width, Rgb color, double scale) {
  // Built twice because cairo_stroke consumes the path. The line runs from a's origin to its far
  // end and on to the far end of b, so b's origin has to lie at (0, la) in a for the joint to
  // meet.
  auto path = [&] {
    cairo_new_path(cr);
    double x0, y0, x1, y1;
    point(a, 0, 0, x0, y0);
    point(a, 0, la, x1, y1);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    point(b, 0, lb, x0, y0);
    cairo_line_to(cr, x0, y0);
  };
  // These two settings stay on the context after the call. The round join fills the outside of a
  // bent elbow or knee, and the round caps extend half the line width past both ends.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  path();
  // The points are already transformed by the frames while the pen is not, so the width has to be
  // multiplied by the scale here. The outline is added twice, once for each edge of the band.
  cairo_set_line_width(cr, width * scale + 2 * devicePx(cr, kOutline));
  setColor(cr, pal::kInk);
  cairo_stroke(cr);
  path();
  cairo_set_line_width(cr, width * scale);
  setColor(cr, color);
  cairo_stroke(cr);
}

}  // namespace

// Wraps every index into 0..7, negatives too, since % keeps the sign in C++: 9 gives 1 (sky), and
// -1 gives -1 + 8 = 7 (teal). The 8 must match the length of the table.
Rgb dressColor(int dress) {
  static constexpr Rgb kSet[] = {pal::kCrosa, pal::kSky,   pal::kSun,  pal::kMint,
                                 pal::kLilac, pal::kOrange, pal::kRed, pal::kTeal};
  return kSet[((dress % 8) + 8) % 8];
}

// The same wrapping over six entries: 6 returns to 0 and -1 gives 5. A colour added to the table
// needs all three sixes changed, or it is not reached.
Rgb shoeColor(int style) {
  static constexpr Rgb kSet[] = {pal::kPinkDeep, pal::kRed, pal::kBlue, pal::kPurple,
                                 pal::kOrange,   pal::kGrassDark};
  return kSet[((style % 6) + 6) % 6];
}

// Wraps over seven entries, so 7 gives the first colour again and -2 gives 5, mint. Style 0 is a
// real bow, unlike style 0 of the bag, hat and glasses.
Rgb bowColor(int style) {
  static constexpr Rgb kSet[] = {pal::kCrosa, pal::kRed,   pal::kSun, pal::kBlue,
                                 pal::kLilac, pal::kMint, pal::kOrange};
  return kSet[((style % 7) + 7) % 7];
}

// Builds each frame from its parent, so a change near the root carries to everything beyond it.
// Arms and head hang from the torso and follow the lean; the legs hang from the root and follow
// only the position, scale and lift.
Rig solve(const Pose& p) {
  Rig r{};
  cairo_matrix_init_identity(&r.root);
  cairo_matrix_translate(&r.root, p.x, p.y);
  cairo_matrix_scale(&r.root, p.scale, p.scale);
  // The lift is subtracted because y points down. The thighs subtract it too, which keeps the legs
  // attached to the hips in a jump.
  r.torso = rotated(translated(r.root, 0, kHipsY - p.lift), p.lean);
  // The tilt is applied at the neck and only then is the frame moved up to the head's centre, so
  // the head swings around the neck instead of spinning in place.
  r.head = translated(rotated(translated(r.torso, 0, kNeckY), p.headTilt), 0, -kHeadUp);
  for (int s = 0; s < 2; ++s) {
    const double sg = sideSign(s);
    // A positive turn carries +y towards -x, so the minus sign makes a positive root swing the
    // right arm to the right and the left arm to the left.
    r.upperArm[s] = rotated(translated(r.torso, sg * kShoulderX, kShoulderY), -sg * p.arm[s].root);
    r.foreArm[s] = rotated(translated(r.upperArm[s], 0, kUpperArm), -sg * p.arm[s].bend);
    r.hand[s] = translated(r.foreArm[s], 0, kForeArm);
    point(r.hand[s], 0, 0, r.handX[s], r.handY[s]);
    r.thigh[s] = rotated(translated(r.root, sg * kHipX, kHipJointY - p.lift), -sg * p.leg[s].root);
    // The knee's sign is opposite to the elbow's: a positive bend turns the shin back towards the
    // midline, so its angle from vertical is root - bend. groundLift relies on the same relation.
    r.shin[s] = rotated(translated(r.thigh[s], 0, kThigh), sg * p.leg[s].bend);
    // Feet stay nearly level whatever the leg does.
    r.foot[s] = rotated(translated(r.shin[s], 0, kShin),
                        0.8 * sg * (p.leg[s].root - p.leg[s].bend));
    // The 14 and 8 unit shifts for a full look must equal those in drawEyes, drawFace, drawEyelids
    // and the glasses' placement in draw, or props aligned to these points drift off the eyes.
    point(r.head, sg * kEyeX + p.lookX * 14, kEyeY + p.lookY * 8, r.eyeX[s], r.eyeY[s]);
  }
  r.eyesX = (r.eyeX[0] + r.eyeX[1]) / 2;
  r.eyesY = (r.eyeY[0] + r.eyeY[1]) / 2;
  point(r.head, 0, 0, r.headX, r.headY);
  return r;
}

// Solves the triangle of shoulder, elbow and target by the law of cosines. For the right hand at
// (36, -24), the target is 80 straight below the shoulder, giving a root of about 39 degrees and a
// bend of about -82. Feeding the result to Pose::arm places the hand there.
Limb armTo(int side, double x, double y) {
  const double sg = sideSign(side);
  const double sx = sg * kShoulderX, sy = kShoulderY;
  double dx = x - sx, dy = y - sy;
  double d = std::hypot(dx, dy);
  // The limits are 105.5 and 5 units. Between them a real triangle exists and the acos argument
  // stays below 1; at full stretch, 106, the arm would be exactly straight.
  const double dmax = kUpperArm + kForeArm - 0.5, dmin = std::abs(kUpperArm - kForeArm) + 1;
  // A target out of reach is pulled in along the same direction, so the arm points at it and stops
  // short.
  if (d > dmax) { dx *= dmax / d; dy *= dmax / d; d = dmax; }
  if (d < dmin) { dx *= dmin / d; dy *= dmin / d; d = dmin; }
  // Measured from straight down and positive outward, as Limb::root is; hence x comes first in
  // atan2, with the side's sign.
  const double toTarget = std::atan2(sg * dx, dy);
  const double alpha = std::acos((kUpperArm * kUpperArm + d * d - kForeArm * kForeArm) /
                                 (2 * kUpperArm * d));
  // Adding the shoulder's inner angle puts the elbow on the outer side of the line to the target;
  // subtracting it would give the mirrored solution with the elbow towards the body.
  const double root = toTarget + alpha;
  const double ex = sx + kUpperArm * sg * std::sin(root), ey = sy + kUpperArm * std::cos(root);
  const double fore = std::atan2(sg * (sx + dx - ex), sy + dy - ey);
  // The forearm's direction comes from atan2 within ±180 degrees, but the difference can leave
  // that range: a forearm at 147 and a root of -131 give 278, which the loops bring to -82, the
  // same pose by the short way round.
  double bend = fore - root;
  while (bend > kPi) bend -= 2 * kPi;
  while (bend < -kPi) bend += 2 * kPi;
  return {root / kDeg, bend / kDeg};
}

// Returns zero or a negative number in the sign of Pose::lift. The leg reaching furthest down
// decides: if both have root 60 and bend 60, each reaches 24 + 48 = 72 of the full 96, so the
// result is -24. Only the thigh and shin lengths count, not the foot's own tilt.
double groundLift(const Limb& left, const Limb& right) {
  auto reach = [](const Limb& l) {
    return kThigh * std::cos(l.root * kDeg) + kShin * std::cos((l.root - l.bend) * kDeg);
  };
  return std::max(reach(left), reach(right)) - (kThigh + kShin);
}

void drawHairBack(cairo_t* cr, const Pose& pose) {
  // The bob behind the face, then the two pigtails with their pink bobbles.
  pathEllipse(cr, 0, -6, 114, 108);
  fillOutlined(cr, kHair);
  for (int s = 0; s < 2; ++s) {
    const double sg = sideSign(s);
    cairo_save(cr);
    cairo_translate(cr, sg * 100, -40);
    // At rest each pigtail is turned 28 degrees upwards on its own side. A positive swing reduces
    // that turn and lowers both tips together, since the sign mirrors it.
    cairo_rotate(cr, sg * (-28 + pose.pigtailSwing) * kDeg);
    cairo_scale(cr, 0.88, 0.88);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -20);
    cairo_curve_to(cr, sg * 40, -34, sg * 88, -10, sg * 86, 30);
    cairo_curve_to(cr, sg * 84, 62, sg * 62, 92, sg * 70, 112);
    cairo_curve_to(cr, sg * 40, 100, sg * 18, 60, sg * 8, 22);
    cairo_close_path(cr);
    fillOutlined(cr, kHair);
    cairo_new_path(cr);
    cairo_move_to(cr, sg * 22, -8);
    cairo_curve_to(cr, sg * 52, -12, sg * 70, 10, sg * 66, 40);
    strokeDevice(cr, kHair.lighter(0.35), 4, 0.7);
    pathCircle(cr, sg * 6, -2, 15);
    fillOutlined(cr, pal::kCrosa);
    gloss(cr, sg * 6, -2, 15, 15, 0.6);
    cairo_restore(cr);
  }
}

// The ears come first so that the face covers their inner part and its outline; only the outer
// rims show beside the cheeks.
void drawHead(cairo_t* cr) {
  for (int s = 0; s < 2; ++s) {
    pathCircle(cr, sideSign(s) * 96, 18, 17);
    fillOutlined(cr, kSkin);
  }
  pathEllipse(cr, 0, 0, 100, 95);
  fillOutlined(cr, kSkin);
}

void drawEyes(cairo_t* cr, Eyes eyes, double lookX, double lookY) {
  for (int s = 0; s < 2; ++s) {
    const double sg = sideSign(s);
    const double ex = sg * kEyeX + lookX * 14, ey = kEyeY + lookY * 8;
    // WinkLeft closes just the viewer's left eye; the other one falls through to the open drawing
    // below.
    const bool closed = eyes == Eyes::Closed || (eyes == Eyes::WinkLeft && s == Left);
    if (closed || eyes == Eyes::Happy) {
      cairo_new_path(cr);
      if (eyes == Eyes::Happy) {
        // With y pointing down, the control points above the ends arch this line upwards for a
        // smiling eye. The closed eye below uses the opposite curve and adds a short lash at the
        // outer corner.
        cairo_move_to(cr, ex - 13, ey + 5);
        cairo_curve_to(cr, ex - 8, ey - 11, ex + 8, ey - 11, ex + 13, ey + 5);
      } else {
        cairo_move_to(cr, ex - 14, ey);
        cairo_curve_to(cr, ex - 8, ey + 11, ex + 8, ey + 11, ex + 14, ey);
        cairo_move_to(cr, ex + sg * 12, ey + 2);
        cairo_line_to(cr, ex + sg * 19, ey - 3);
      }
      strokeDevice(cr, kEye, 5.5);
      continue;
    }
    pathEllipse(cr, ex, ey, 13.5, 17.5);
    setColor(cr, kEye);
    cairo_fill(cr);
    // LookUp changes only the position of the large highlight; to move the eye itself the pose has
    // to set lookY.
    const double hy = eyes == Eyes::LookUp ? -9 : -6;
    pathEllipse(cr, ex + 4, ey + hy, 5.5, 6.5);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    pathCircle(cr, ex - 4.5, ey + 7, 2.6);
    setColor(cr, pal::kWhite, 0.9);
    cairo_fill(cr);
    // A lash flick at the outer corner.
    cairo_new_path(cr);
    cairo_move_to(cr, ex + sg * 10, ey - 13);
    cairo_line_to(cr, ex + sg * 18, ey - 19);
    strokeDevice(cr, kEye, 4);
  }
}

void drawFace(cairo_t* cr, const Pose& pose) {
  const double fx = pose.lookX * 14, fy = pose.lookY * 8;
  if (pose.blush)
    for (int s = 0; s < 2; ++s) {
      // The cheeks follow a turn by only 0.8 of the features' shift: at lookX = 1 the eyes move 14
      // units and the cheeks 11.2.
      pathEllipse(cr, sideSign(s) * 60 + fx * 0.8, 40 + fy, 17, 11);
      setColor(cr, pal::kCheek, 0.65);
      cairo_fill(cr);
    }
  drawEyes(cr, pose.eyes, pose.lookX, pose.lookY);
  for (int s = 0; s < 2; ++s) {
    const double sg = sideSign(s);
    cairo_new_path(cr);
    cairo_move_to(cr, sg * 24 + fx, -16 + fy);
    cairo_curve_to(cr, sg * 30 + fx, -23 + fy, sg * 42 + fx, -23 + fy, sg * 48 + fx, -17 + fy);
    strokeDevice(cr, kHairDark, 4.5);
  }
  pathEllipse(cr, fx, 32 + fy, 5, 3.5);
  setColor(cr, pal::kCheek.darker(0.12));
  cairo_fill(cr);
  drawMouth(cr, pose.mouth, fx, 50 + fy);
}

void drawMouth(cairo_t* cr, Mouth mouth, double mx, double my) {
  const Rgb mouthIn{0.75, 0.22, 0.30};
  // The two wide mouths draw the tongue after the outlined opening, so it lies on top of the dark
  // inside.
  switch (mouth) {
    case Mouth::Smile:
      cairo_new_path(cr);
      cairo_move_to(cr, mx - 16, my - 3);
      cairo_curve_to(cr, mx - 8, my + 9, mx + 8, my + 9, mx + 16, my - 3);
      strokeDevice(cr, pal::kInk, 4.5);
      break;
    case Mouth::Grin:
      cairo_new_path(cr);
      cairo_move_to(cr, mx - 20, my - 5);
      cairo_line_to(cr, mx + 20, my - 5);
      cairo_curve_to(cr, mx + 18, my + 20, mx - 18, my + 20, mx - 20, my - 5);
      cairo_close_path(cr);
      fillOutlined(cr, mouthIn, 0.8);
      pathEllipse(cr, mx, my + 9, 9, 5);
      setColor(cr, pal::kCheek);
      cairo_fill(cr);
      break;
    case Mouth::Open:
      pathEllipse(cr, mx, my + 3, 12, 13);
      fillOutlined(cr, mouthIn, 0.8);
      pathEllipse(cr, mx, my + 9, 7, 4);
      setColor(cr, pal::kCheek);
      cairo_fill(cr);
      break;
    case Mouth::Oh:
      pathEllipse(cr, mx, my + 2, 7, 8);
      fillOutlined(cr, mouthIn, 0.8);
      break;
    case Mouth::Blow:
      pathEllipse(cr, mx + 4, my, 6, 5);
      fillOutlined(cr, mouthIn, 0.8);
      break;
  }
}

void drawHairFront(cairo_t* cr) {
  // A soft fringe: the top of the head down to a scalloped edge above the brows.
  cairo_new_path(cr);
  // Traced from the left temple over the crown to the right temple, then back from right to left
  // in scallops. The last point repeats the first, so the outline closes without an extra edge.
  cairo_move_to(cr, -103, 14);
  cairo_curve_to(cr, -112, -70, -60, -112, 0, -112);
  cairo_curve_to(cr, 60, -112, 112, -70, 103, 14);
  cairo_curve_to(cr, 96, -14, 88, -30, 74, -38);
  cairo_curve_to(cr, 66, -28, 52, -28, 42, -36);
  cairo_curve_to(cr, 30, -26, 12, -28, 4, -38);
  cairo_curve_to(cr, -8, -28, -26, -28, -34, -38);
  cairo_curve_to(cr, -46, -28, -62, -28, -70, -40);
  cairo_curve_to(cr, -86, -30, -96, -14, -103, 14);
  cairo_close_path(cr);
  fillOutlined(cr, kHair);
  // The shine of clean hair.
  cairo_new_path(cr);
  // Cairo angles grow clockwise from +x on screen, so 1.5 pi is straight up. This long streak lies
  // on the upper left, and the short one below starts at the top, leaving a gap between them.
  cairo_arc(cr, 0, -8, 88, 1.18 * kPi, 1.42 * kPi);
  strokeDevice(cr, pal::kWhite, 9, 0.3);
  cairo_new_path(cr);
  cairo_arc(cr, 0, -8, 88, 1.5 * kPi, 1.58 * kPi);
  strokeDevice(cr, pal::kWhite, 9, 0.3);
}

void drawBow(cairo_t* cr, int style) {
  const Rgb c = bowColor(style);
  // Painted from back to front: the tails, then the loops, then the knot, which hides the point at
  // (0, 0) where both loops meet.
  for (int s = 0; s < 2; ++s) {
    const double sg = sideSign(s);
    cairo_new_path(cr);
    cairo_move_to(cr, sg * 6, 8);
    cairo_line_to(cr, sg * 18, 34);
    cairo_line_to(cr, sg * 6, 30);
    cairo_close_path(cr);
    fillOutlined(cr, c.darker(0.12), 0.8);
  }
  for (int s = 0; s < 2; ++s) {
    const double sg = sideSign(s);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, sg * 20, -38, sg * 58, -34, sg * 56, 0);
    cairo_curve_to(cr, sg * 58, 34, sg * 20, 38, 0, 0);
    cairo_close_path(cr);
    fillOutlinedV(cr, c.lighter(0.3), c);
    cairo_new_path(cr);
    cairo_move_to(cr, sg * 14, -8);
    cairo_curve_to(cr, sg * 24, -22, sg * 40, -22, sg * 44, -8);
    strokeDevice(cr, pal::kWhite, 4, 0.5);
  }
  pathRoundedRect(cr, -12, -13, 24, 26, 9);
  fillOutlined(cr, c.darker(0.05));
}

void drawDress(cairo_t* cr, int dress, double swing) {
  const Rgb c = dressColor(dress);
  // Only the hem takes the swing; the waist stays at ±30 under the belt. A swing of 1 moves the
  // hem corners from ±84 to -72 and 96.
  const double sw = swing * 12;
  // Skirt: a bell from the waist to a rounded hem.
  cairo_new_path(cr);
  cairo_move_to(cr, -30, -38);
  cairo_line_to(cr, 30, -38);
  cairo_curve_to(cr, 48, -14, 70 + sw, 10, 84 + sw, 30);
  cairo_curve_to(cr, 60 + sw, 44, -60 + sw, 44, -84 + sw, 30);
  cairo_curve_to(cr, -70 + sw, 10, -48, -14, -30, -38);
  cairo_close_path(cr);
  // Clipping consumes the path, but the same outline is needed again for the ink. The copy is in
  // user coordinates, so it must be appended under the same transform, and it has to be freed with
  // cairo_path_destroy.
  cairo_path_t* skirt = cairo_copy_path(cr);
  setColor(cr, c);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // Confines the pattern and the hem band to the skirt, so both may run past its edges. The clip
  // lasts until the cairo_restore after the band.
  cairo_clip(cr);
  // The remainder picks the pattern: 0 for dots, 1 for stripes, anything else plain. Colours
  // repeat every 8 and patterns every 3, so the pairs repeat only after 24 dresses.
  if (dress % 3 == 0) {
    for (int i = 0; i < 14; ++i) {
      // Places centres in rows of five, the middle row shifted by 17. At rest, i = 7 is in row 1,
      // column 2: x = -70 + 70 + 17 = 17 and y = 0. Half of the hem's swing is added, as the cloth
      // moves less higher up.
      const double x = -70 + (i % 5) * 35 + ((i / 5) % 2) * 17 + sw * 0.5;
      const double y = -22 + (i / 5) * 22;
      pathCircle(cr, x, y, 5.5);
    }
    setColor(cr, pal::kWhite, 0.9);
    cairo_fill(cr);
  } else if (dress % 3 == 1) {
    for (int i = -4; i <= 4; ++i) {
      // The stripes fan out with the bell, from 20 units apart at the waist to 26 at the hem, and
      // only their lower ends swing.
      cairo_move_to(cr, i * 20, -40);
      cairo_line_to(cr, i * 26 + sw, 44);
    }
    strokeDevice(cr, pal::kWhite, 6, 0.7);
  }
  // A pale hem band.
  cairo_new_path(cr);
  cairo_move_to(cr, -90 + sw, 24);
  cairo_curve_to(cr, -60 + sw, 38, 60 + sw, 38, 90 + sw, 24);
  strokeDevice(cr, c.lighter(0.55), 10);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, skirt);
  cairo_path_destroy(skirt);
  // The ink is drawn after the clip is lifted; inside it, the outer half of the line would be cut
  // away and the pattern would lie over the rest.
  strokeInk(cr);
  // Bodice with a round collar and a heart.
  pathRoundedRect(cr, -33, -118, 66, 88, 20);
  fillOutlinedV(cr, c.lighter(0.12), c);
  // The belt covers the place where the bodice overlaps the top of the skirt, so it has to follow
  // both.
  pathRoundedRect(cr, -31, -46, 62, 13, 6);
  fillOutlined(cr, c.darker(0.15), 0.7);
  for (int s = 0; s < 2; ++s) {
    const double sg = sideSign(s);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -116);
    cairo_curve_to(cr, sg * 6, -100, sg * 24, -96, sg * 26, -112);
    cairo_close_path(cr);
    fillOutlined(cr, pal::kWhite, 0.8);
  }
  pathHeart(cr, 0, -74, 24);
  fillOutlined(cr, pal::kWhite, 0.6);
}

void drawBody(cairo_t* cr, int dress) {
  // The neck goes first and the bodice overlaps its lower end. draw repeats this same rectangle,
  // so a change to the neck belongs in both places.
  pathRoundedRect(cr, -12, -134, 24, 26, 8);
  fillOutlined(cr, kSkin);
  drawDress(cr, dress, 0);
}

// The angles are plain clockwise turns with no mirroring by side, unlike those in Limb, and `fore`
// is relative to the upper arm. The hand is not included.
void drawArm(cairo_t* cr, int dress, double upper, double fore) {
  cairo_matrix_t id;
  cairo_matrix_init_identity(&id);
  const cairo_matrix_t a = rotated(id, upper);
  const cairo_matrix_t b = rotated(translated(a, 0, kUpperArm), fore);
  limbBand(cr, a, kUpperArm, b, kForeArm, kArmWidth, kSkin, 1);
  cairo_save(cr);
  cairo_rotate(cr, upper * kDeg);
  // The sleeve is drawn over the band in the upper arm's turned frame, so it covers the round end
  // at the shoulder and follows the arm.
  pathEllipse(cr, 0, 12, 18, 16);
  fillOutlined(cr, dressColor(dress));
  cairo_restore(cr);
}

void drawHand(cairo_t* cr, Hand hand, int side) {
  const double sg = sideSign(side);
  if (hand == Hand::Wave) {
    // Fingers spread: a mitten with a thumb pointing away from the body.
    pathEllipse(cr, 0, 2, 16, 19);
    fillOutlined(cr, pal::kSkin);
    pathEllipse(cr, sg * 15, -2, 7, 9);
    fillOutlined(cr, pal::kSkin);
    return;
  }
  // The side affects only the thumb, in the hand's own frame, which turns with the forearm. An
  // open hand has it towards the body, the opposite of a wave, and a fist has none.
  pathCircle(cr, 0, 0, hand == Hand::Fist ? 15 : 16.5);
  fillOutlined(cr, pal::kSkin);
  if (hand == Hand::Open) {
    pathEllipse(cr, -sg * 12, -4, 6, 8);
    fillOutlined(cr, pal::kSkin);
  }
}

// Takes plain clockwise turns as drawArm does. The shin's turn is added to the thigh's here, so a
// mirrored pair needs angles of opposite sign.
void drawLeg(cairo_t* cr, double thigh, double shin) {
  cairo_matrix_t id, a, b;
  cairo_matrix_init_identity(&id);
  a = rotated(id, thigh);
  b = rotated(translated(a, 0, kThigh), shin);
  limbBand(cr, a, kThigh, b, kShin, kLegWidth, kSkin, 1);
}

void drawShoe(cairo_t* cr, int style, int side) {
  const double sg = sideSign(side);
  const Rgb c = shoeColor(style);
  // The sock, then a rounded Mary Jane pointing a little outward.
  pathRoundedRect(cr, -13, -26, 26, 28, 9);
  fillOutlined(cr, pal::kWhite);
  cairo_save(cr);
  cairo_translate(cr, sg * 7, 8);
  pathEllipse(cr, 0, 0, 23, 13);
  fillOutlinedV(cr, c.lighter(0.2), c);
  pathEllipse(cr, sg * 7, -4, 7, 3);
  setColor(cr, pal::kWhite, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -11, -4);
  cairo_line_to(cr, 11, -4);
  strokeDevice(cr, c.darker(0.2), 5);
}

void drawBag(cairo_t* cr, int style) {
  if (style <= 0) return;
  const Rgb c = rainbow(style + 2);
  // Odd styles are heart bags and even ones flap bags, both with the clasp in the same yellow. The
  // colour argument, style + 2, is also what draw uses for the strap.
  if (style % 2 == 1) {
    pathHeart(cr, 0, 0, 44);
    fillOutlinedV(cr, c.lighter(0.25), c);
    pathCircle(cr, 0, -8, 4);
    fillOutlined(cr, pal::kSun, 0.6);
    return;
  }
  pathRoundedRect(cr, -22, -16, 44, 34, 12);
  fillOutlinedV(cr, c.lighter(0.25), c);
  cairo_new_path(cr);
  cairo_move_to(cr, -22, -4);
  cairo_curve_to(cr, -10, 6, 10, 6, 22, -4);
  strokeInk(cr, 0.8);
  pathCircle(cr, 0, 3, 4);
  fillOutlined(cr, pal::kSun, 0.6);
}

void drawHat(cairo_t* cr, int style) {
  if (style <= 0) return;
  const Rgb c = rainbow(style);
  // The shapes repeat every three styles while the colour follows the full number: 1 and 4 are
  // both sun hats, but their ribbons ask rainbow for different entries. Style 3 is the first
  // crown.
  switch (style % 3) {
    case 1:  // a straw sun hat with a ribbon
      pathEllipse(cr, 0, -78, 150, 34);
      fillOutlined(cr, pal::kYellow);
      cairo_new_path(cr);
      cairo_move_to(cr, -72, -80);
      cairo_curve_to(cr, -70, -150, 70, -150, 72, -80);
      cairo_close_path(cr);
      fillOutlined(cr, pal::kYellow);
      pathRoundedRect(cr, -72, -100, 144, 20, 8);
      fillOutlined(cr, c, 0.8);
      break;
    case 2:  // a party cone
      cairo_new_path(cr);
      cairo_move_to(cr, -46, -82);
      cairo_line_to(cr, 0, -196);
      cairo_line_to(cr, 46, -82);
      cairo_close_path(cr);
      fillOutlinedV(cr, c.lighter(0.3), c);
      pathCircle(cr, 0, -198, 14);
      fillOutlined(cr, pal::kWhite);
      break;
    default: {  // a little crown
      cairo_new_path(cr);
      cairo_move_to(cr, -54, -80);
      cairo_line_to(cr, -60, -140);
      cairo_line_to(cr, -28, -112);
      cairo_line_to(cr, 0, -150);
      cairo_line_to(cr, 28, -112);
      cairo_line_to(cr, 60, -140);
      cairo_line_to(cr, 54, -80);
      cairo_close_path(cr);
      fillOutlinedV(cr, pal::kYellow, pal::kSun);
      pathCircle(cr, 0, -98, 9);
      fillOutlined(cr, c, 0.7);
      break;
    }
  }
}

void drawGlasses(cairo_t* cr, int style) {
  if (style <= 0) return;
  const Rgb c = rainbow(style + 5);
  for (int s = 0; s < 2; ++s) {
    const double x = sideSign(s) * kEyeX;
    if (style % 2 == 1)
      pathCircle(cr, x, 0, 25);
    else
      pathHeart(cr, x, 2, 56);
    // One path serves the faint lens, the ink and the coloured rim, hence the preserving calls.
    // The 4 wide colour over the 7 wide ink leaves 1.5 of ink on either side.
    setColor(cr, pal::kWhite, 0.25);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, devicePx(cr, 7));
    setColor(cr, pal::kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, devicePx(cr, 4));
    setColor(cr, c);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -12, -4);
  cairo_curve_to(cr, -5, -10, 5, -10, 12, -4);
  strokeDevice(cr, c, 5);
}

// Paints from back to front, so the order of the blocks decides what covers what. Everything runs
// between one save and restore, which gives the caller's transform and drawing state back
// unchanged.
void draw(cairo_t* cr, const Pose& pose, const Outfit& outfit, const PropFn& beforeHands) {
  const Rig r = solve(pose);
  cairo_save(cr);
  cairo_matrix_t base;
  cairo_get_matrix(cr, &base);
  // Starts again from the caller's transform each time, because the solved frames are already
  // complete; applying one on top of another would count the position and scale twice.
  auto frame = [&](const cairo_matrix_t& m) {
    cairo_set_matrix(cr, &base);
    applyFrame(cr, m);
  };

  frame(r.head);
  drawHairBack(cr, pose);

  // Legs under the skirt, then the feet.
  for (int s = 0; s < 2; ++s) {
    cairo_set_matrix(cr, &base);
    // The limb is drawn in picture space with the scale passed in, so both bones form a single
    // line; no one frame could hold the two.
    limbBand(cr, r.thigh[s], kThigh, r.shin[s], kShin, kLegWidth, kSkin, pose.scale);
    frame(r.foot[s]);
    drawShoe(cr, outfit.shoes, s);
  }

  frame(r.torso);
  pathRoundedRect(cr, -12, -134, 24, 26, 8);
  fillOutlined(cr, kSkin);
  drawDress(cr, outfit.dress, pose.skirtSwing);
  if (outfit.bag > 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, -28, -110);
    cairo_line_to(cr, 40, -24);
    strokeBand(cr, 6, rainbow(outfit.bag + 2).darker(0.2));
    cairo_save(cr);
    // The same place as kBagX and kBagY in the header, as the bow below repeats kBowX, kBowY and
    // kBowTurn. Change both together to keep the room's skeleton in step with this drawing.
    cairo_translate(cr, 46, -14);
    drawBag(cr, outfit.bag);
    cairo_restore(cr);
  }

  auto arm = [&](int s) {
    cairo_set_matrix(cr, &base);
    limbBand(cr, r.upperArm[s], kUpperArm, r.foreArm[s], kForeArm, kArmWidth, kSkin, pose.scale);
    frame(r.upperArm[s]);
    pathEllipse(cr, 0, 12, 18, 16);
    fillOutlined(cr, dressColor(outfit.dress));
  };
  // Arms not marked as in front go over the dress but under the head. The others wait until the
  // face, hat and glasses are done.
  for (int s = 0; s < 2; ++s)
    if (!pose.armInFront[s]) arm(s);

  frame(r.head);
  drawHead(cr);
  drawFace(cr, pose);
  drawHairFront(cr);
  if (outfit.hat > 0) drawHat(cr, outfit.hat);
  cairo_save(cr);
  cairo_translate(cr, -64, -86);
  cairo_rotate(cr, -22 * kDeg);
  drawBow(cr, outfit.bow);
  cairo_restore(cr);
  if (outfit.glasses > 0) {
    cairo_save(cr);
    cairo_translate(cr, pose.lookX * 14, kEyeY + pose.lookY * 8);
    drawGlasses(cr, outfit.glasses);
    cairo_restore(cr);
  }

  for (int s = 0; s < 2; ++s)
    if (pose.armInFront[s]) arm(s);
  cairo_set_matrix(cr, &base);
  // An empty function is skipped. The callback may leave another matrix behind, since the hands
  // reset it, but it must balance its own saves and restores or the final restore here takes the
  // wrong state.
  if (beforeHands) beforeHands(cr, r);
  for (int s = 0; s < 2; ++s) {
    frame(r.hand[s]);
    drawHand(cr, pose.hand[s], s);
  }
  cairo_restore(cr);
}

void drawLimbSegment(cairo_t* cr, double length, double width) {
  cairo_matrix_t a;
  cairo_matrix_init_identity(&a);
  const cairo_matrix_t b = translated(a, 0, length);
  // The second segment has length 0 and starts where the first ends, so limbBand draws one
  // straight band. Its round caps reach half of `width` beyond each end, which lets neighbouring
  // segments overlap at a joint.
  limbBand(cr, a, length, b, 0, width, kSkin, 1);
}

void drawArmAt(cairo_t* cr, int side, const Limb& limb, Rgb sleeve, Hand hand) {
  const double sg = sideSign(side);
  cairo_matrix_t base;
  cairo_get_matrix(cr, &base);
  cairo_matrix_t id;
  cairo_matrix_init_identity(&id);
  // Repeats the arm chain of solve with the torso as the starting frame, so the signs must stay
  // the same as there for one Limb to give the same arm in both.
  const cairo_matrix_t up = rotated(translated(id, sg * kShoulderX, kShoulderY), -sg * limb.root);
  const cairo_matrix_t fore = rotated(translated(up, 0, kUpperArm), -sg * limb.bend);
  const cairo_matrix_t hd = translated(fore, 0, kForeArm);
  limbBand(cr, up, kUpperArm, fore, kForeArm, kArmWidth, kSkin, 1);
  cairo_save(cr);
  cairo_transform(cr, &up);
  pathEllipse(cr, 0, 12, 18, 16);
  fillOutlined(cr, sleeve);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_transform(cr, &hd);
  drawHand(cr, hand, side);
  cairo_restore(cr);
  cairo_set_matrix(cr, &base);
}

void drawEyelids(cairo_t* cr, const Pose& pose) {
  const Rig r = solve(pose);
  cairo_save(cr);
  applyFrame(cr, r.head);
  for (int s = 0; s < 2; ++s) {
    const double ex = sideSign(s) * kEyeX + pose.lookX * 14, ey = kEyeY + pose.lookY * 8;
    // Larger than the open eye's 13.5 by 17.5, so the dark oval and its highlights vanish under
    // the skin. The overlay fits only if the pose and the transform are those of the picture
    // beneath.
    pathEllipse(cr, ex, ey, 19, 23);
    setColor(cr, kSkin);
    cairo_fill(cr);
  }
  // The lash line is drawn closed whatever pose.eyes says, after both skin patches so that neither
  // can cover it.
  drawEyes(cr, Eyes::Closed, pose.lookX, pose.lookY);
  cairo_restore(cr);
}

}  // namespace assetgen::art::pimka
