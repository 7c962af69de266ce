// The thirteen game icons of the menu tiles, in tile order: each a small picture a child can
// read without words (a magnifier over hills, two pictures, a star and its hole, ...).
#include "art/menu_icons.hpp"

#include "art/kit.hpp"
#include "art/letters.hpp"
#include "art/ui_parts.hpp"

#include <cmath>

namespace assetgen::art {
namespace {

// Each icon is painted with cairo paths in back-to-front order, so a later shape covers an earlier
// one. gameIcon hands a drawing context to draw, whose switch picks the picture by game number and
// calls the small helpers for parts that recur or need turning. All of them share that one
// context, where the clip, rotation, fill rule and dash pattern stay in force until changed, so a
// step that alters one of these puts it back before the next shape.
constexpr double kPi = 3.14159265358979323846;
// Used for both width and height. The coordinates in draw are written out for this size, so
// changing the number alone would not rescale the art.
constexpr int kSize = 176;

// The angle is in radians and turns the handle about the lens centre; at 0 it points right, and
// positive values swing it downwards. The handle runs from 0.9r to 1.9r, so its inner end starts
// under the rim, which is drawn afterwards and hides the joint.
void magnifierGlass(cairo_t* cr, double cx, double cy, double r, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  pathRoundedRect(cr, r * 0.9, -r * 0.2, r * 1.0, r * 0.4, r * 0.2);
  fillOutlined(cr, pal::kCrosa);
  cairo_restore(cr);
  pathCircle(cr, cx, cy, r);
  pathCircle(cr, cx, cy, r * 0.78);
  // With the even-odd rule the area inside both circles counts as outside, leaving a ring from
  // 0.78r to r. The normal winding rule would fill the whole disc, so it is set back before the
  // glass is filled.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillOutlined(cr, pal::kSun);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The glass is only 35% white, so what the caller drew earlier shows through. Anything meant to
  // look sharp in the lens has to be drawn after this call.
  pathCircle(cr, cx, cy, r * 0.78);
  setColor(cr, pal::kWhite, 0.35);
  cairo_fill(cr);
  gloss(cr, cx, cy, r * 0.75, r * 0.75, 0.6);
}

// The point (x, y) is near the bottom of the crown, not the foot of the trunk: the trunk reaches y
// + 24s and the crown spans y - 36s to y + 4s. With y = 96 and s = 0.9 the foot is at 117.6.
void tree(cairo_t* cr, double x, double y, double s) {
  pathRoundedRect(cr, x - 5 * s, y - 6 * s, 10 * s, 30 * s, 4 * s);
  fillOutlined(cr, pal::kBrown, 0.7);
  pathCircle(cr, x, y - 16 * s, 20 * s);
  fillOutlined(cr, pal::kGrassDark, 0.7);
}

// Petal centres lie on a circle of radius r, the first straight up because of the quarter turn
// taken off. Petals reach 1.75r from the middle, so r = 11 needs about 19 units each way. The
// centre disc comes last to cover their inner ends.
void flower(cairo_t* cr, double x, double y, double r, Rgb petal) {
  for (int i = 0; i < 5; ++i) {
    const double a = 2 * kPi * i / 5 - kPi / 2;
    pathCircle(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75);
    fillOutlined(cr, petal, 0.6);
  }
  pathCircle(cr, x, y, r * 0.6);
  fillOutlined(cr, pal::kSun, 0.6);
}

// Turns the card about its own centre, in radians; the save and restore keep that rotation away
// from the shapes that follow.
void card(cairo_t* cr, double cx, double cy, double w, double h, double angle, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  pathRoundedRect(cr, -w / 2, -h / 2, w, h, 12);
  fillOutlined(cr, c);
  cairo_restore(cr);
}

void draw(cairo_t* cr, int game) {
  switch (game) {
    case 1: {  // hidden objects in a landscape: hills, a tree and the magnifier
      pathRoundedRect(cr, 14, 28, 148, 112, 22);
      // The frame serves as fill, clip and final outline, but cairo_clip clears the current path
      // and cairo_save does not keep it. This copy lasts until it is destroyed below.
      cairo_path_t* frame = cairo_copy_path(cr);
      fillOutlined(cr, pal::kSkyLight);
      cairo_save(cr);
      cairo_append_path(cr, frame);
      cairo_clip(cr);
      // Both hills are centred below the frame's bottom edge at 140, so the clip leaves only their
      // upper parts.
      pathEllipse(cr, 50, 150, 90, 50);
      setColor(cr, pal::kGrass);
      cairo_fill(cr);
      pathEllipse(cr, 150, 156, 80, 50);
      setColor(cr, pal::kGrassDark);
      cairo_fill(cr);
      tree(cr, 44, 96, 0.9);
      pathCircle(cr, 140, 50, 13);
      setColor(cr, pal::kSun);
      cairo_fill(cr);
      cairo_restore(cr);
      // The outline is drawn again once the clip is gone: the hills have painted over its inner
      // half, and the clip would have cut off its outer half.
      cairo_append_path(cr, frame);
      strokeInk(cr);
      cairo_path_destroy(frame);
      magnifierGlass(cr, 104, 90, 34, 0.8);
      pathStar(cr, 104, 90, 15, 7, 5);
      fillOutlined(cr, pal::kCrosa, 0.6);
      break;
    }
    case 2: {  // two pictures, one flower different, ringed
      for (int k = 0; k < 2; ++k) {
        const double x = 16 + k * 76;
        pathRoundedRect(cr, x, 38, 68, 96, 14);
        fillOutlined(cr, pal::kCream);
        flower(cr, x + 34, 72, 11, k == 0 ? pal::kCrosa : pal::kBlue);
        pathCircle(cr, x + 34, 114, 9);
        fillOutlined(cr, pal::kSun, 0.6);
      }
      // Centred on the second flower, at 92 + 34 = 126; the radius of 27 clears the petals, which
      // reach about 19.
      pathCircle(cr, 126, 72, 27);
      strokeDevice(cr, pal::kRed, 6);
      break;
    }
    case 3: {  // a star dropping into its star-shaped hole in a board
      pathRoundedRect(cr, 14, 92, 148, 72, 22);
      fillOutlinedV(cr, pal::kMint.lighter(0.3), pal::kMint);
      // The hole, the way the game's holes look: a light rim round a deep floor whose
      // upper-left wall is in shadow, so it reads as a dent and not as a second star.
      const double hx = 88, hy = 130;
      pathStar(cr, hx, hy, 31, 14, 5, 0, 0.3);
      cairo_path_t* hole = cairo_copy_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      // The stroke straddles the star's edge. The floor painted next covers the inner half, so
      // only the outer half stays as the light rim.
      strokeDevice(cr, pal::kWhite, 8, 0.9);
      cairo_save(cr);
      cairo_append_path(cr, hole);
      cairo_clip(cr);
      setColor(cr, pal::kInk);
      cairo_paint(cr);
      // The same star moved 5 right and 6 down, still clipped to the hole. The strip it leaves
      // uncovered along the upper left keeps the dark ink and becomes the shaded wall.
      pathStar(cr, hx + 5, hy + 6, 31, 14, 5, 0, 0.3);
      setColor(cr, pal::kInk.mix(pal::kPurple, 0.45));
      cairo_fill(cr);
      cairo_restore(cr);
      cairo_append_path(cr, hole);
      strokeInk(cr, 0.6);
      cairo_path_destroy(hole);
      // The star above it, its own size, a little turned on its way down.
      pathStar(cr, 92, 50, 31, 14, 5, 14, 0.3);
      fillOutlinedV(cr, pal::kYellow, pal::kSun);
      gloss(cr, 92, 50, 24, 24, 0.5);
      break;
    }
    case 4: {  // a sticker picture: the sticker's place marked, the sticker on its way to it
      pathRoundedRect(cr, 14, 34, 132, 118, 18);
      cairo_path_t* frame = cairo_copy_path(cr);
      setColor(cr, pal::kSkyLight);
      cairo_fill(cr);
      cairo_save(cr);
      cairo_append_path(cr, frame);
      cairo_clip(cr);
      pathEllipse(cr, 80, 170, 110, 52);
      setColor(cr, pal::kGrass);
      cairo_fill(cr);
      pathCircle(cr, 42, 64, 15);
      setColor(cr, pal::kSun);
      cairo_fill(cr);
      cairo_restore(cr);
      cairo_append_path(cr, frame);
      strokeInk(cr);
      cairo_path_destroy(frame);
      // Where the sticker goes: its shape as a dashed line on the picture.
      pathHeart(cr, 82, 100, 50);
      const double dash[] = {6, 6};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      strokeDevice(cr, pal::kInk, 3.5, 0.7);
      // A count of zero brings back solid lines; otherwise the sticker's outlines would be dashed
      // too.
      cairo_set_dash(cr, nullptr, 0, 0);
      // The sticker: a white-edged heart held up off the page, with its shadow under it.
      cairo_save(cr);
      cairo_translate(cr, 126, 62);
      cairo_rotate(cr, 0.3);
      pathHeart(cr, 5, 7, 60);
      setColor(cr, pal::kInk, 0.2);
      cairo_fill(cr);
      pathHeart(cr, 0, 0, 60);
      fillOutlined(cr, pal::kWhite);
      // A 46 heart on the 60 one leaves the white edge showing all round.
      pathHeart(cr, 0, 1, 46);
      fillOutlinedV(cr, pal::kCrosa.lighter(0.2), pal::kCrosa, 0.6);
      gloss(cr, -6, -4, 14, 12, 0.5);
      cairo_restore(cr);
      break;
    }
    case 5: {  // a heap of toys and the magnifier showing which one
      pathCircle(cr, 50, 122, 24);
      fillOutlined(cr, pal::kRed);
      pathRoundedRect(cr, 82, 104, 44, 40, 8);
      fillOutlined(cr, pal::kBlue);
      pathStar(cr, 138, 124, 24, 11, 5);
      fillOutlined(cr, pal::kSun);
      pathHeart(cr, 96, 146, 36);
      fillOutlined(cr, pal::kCrosa);
      magnifierGlass(cr, 70, 62, 36, 0.7);
      // Repeats the colour and five points of the star in the heap at two thirds of its size,
      // which links the lens to that toy.
      pathStar(cr, 70, 62, 16, 7, 5);
      fillOutlined(cr, pal::kSun, 0.6);
      break;
    }
    case 6: {  // a maze with a ball and a flag
      pathRoundedRect(cr, 18, 18, 140, 140, 20);
      fillOutlined(cr, pal::kMint);
      cairo_new_path(cr);
      cairo_move_to(cr, 40, 40);
      cairo_line_to(cr, 40, 136);
      cairo_line_to(cr, 136, 136);
      cairo_move_to(cr, 72, 40);
      cairo_line_to(cr, 136, 40);
      cairo_line_to(cr, 136, 104);
      cairo_move_to(cr, 72, 72);
      cairo_line_to(cr, 72, 104);
      cairo_line_to(cr, 104, 104);
      cairo_move_to(cr, 104, 72);
      // A line just 0.1 long makes a lone post instead of a wall; its body comes from the line
      // caps, not from its length.
      cairo_line_to(cr, 104, 72.1);
      strokeBand(cr, 12, pal::kTeal);
      pathCircle(cr, 56, 56, 12);
      fillOutlined(cr, pal::kCrosa, 0.8);
      gloss(cr, 56, 56, 12, 12, 0.7);
      cairo_new_path(cr);
      cairo_move_to(cr, 120, 122);
      cairo_line_to(cr, 120, 86);
      strokeDevice(cr, pal::kInk, 5);
      cairo_new_path(cr);
      cairo_move_to(cr, 120, 86);
      cairo_line_to(cr, 146, 94);
      cairo_line_to(cr, 120, 104);
      cairo_close_path(cr);
      fillOutlined(cr, pal::kRed, 0.7);
      break;
    }
    case 7: {  // a mole popping out of its hole
      pathEllipse(cr, 88, 138, 66, 20);
      fillOutlined(cr, pal::kBrown.darker(0.3));
      cairo_new_path(cr);
      cairo_move_to(cr, 44, 138);
      // The curve does not reach its control points at y = 40: its top is at (138 + 3 * 40 + 3 *
      // 40 + 138) / 8 = 64.5, which leaves room for the eyes at 80.
      cairo_curve_to(cr, 44, 40, 132, 40, 132, 138);
      cairo_close_path(cr);
      fillOutlined(cr, pal::kBrown.lighter(0.15));
      pathEllipse(cr, 88, 110, 26, 20);
      setColor(cr, pal::kWood.lighter(0.4));
      cairo_fill(cr);
      for (int s = -1; s <= 1; s += 2) {
        pathCircle(cr, 88 + s * 16, 80, 6);
        setColor(cr, pal::kInk);
        cairo_fill(cr);
        // The eyes mirror about x = 88, but both highlights shift right by 2, so the light seems
        // to come from one side.
        pathCircle(cr, 88 + s * 16 + 2, 78, 2);
        setColor(cr, pal::kWhite);
        cairo_fill(cr);
      }
      pathEllipse(cr, 88, 98, 9, 7);
      fillOutlined(cr, pal::kCrosa, 0.6);
      // The grass goes on last to cover the flat base of the body, so the mole seems to rise from
      // the ground.
      pathEllipse(cr, 88, 148, 70, 12);
      fillOutlined(cr, pal::kGrass, 0.8);
      break;
    }
    case 8: {  // three cards, the new one sparkling
      card(cr, 46, 96, 56, 80, -0.25, pal::kBlue);
      card(cr, 130, 96, 56, 80, 0.25, pal::kGrass);
      card(cr, 88, 86, 60, 86, 0, pal::kCream);
      pathStar(cr, 88, 86, 22, 10, 5);
      fillOutlined(cr, pal::kSun, 0.7);
      pathStar(cr, 124, 40, 12, 4, 4, 0, 0.5);
      pathStar(cr, 56, 146, 9, 3, 4, 0, 0.5);
      setColor(cr, pal::kSun);
      cairo_fill(cr);
      break;
    }
    case 9: {  // a round critter racing the clock
      pathCircle(cr, 120, 62, 34);
      fillOutlined(cr, pal::kWhite);
      pathCircle(cr, 120, 62, 26);
      strokeDevice(cr, pal::kBlue, 4);
      cairo_new_path(cr);
      cairo_move_to(cr, 120, 62);
      cairo_line_to(cr, 120, 44);
      cairo_move_to(cr, 120, 62);
      cairo_line_to(cr, 134, 70);
      strokeDevice(cr, pal::kInk, 5);
      pathRoundedRect(cr, 112, 20, 16, 10, 3);
      fillOutlined(cr, pal::kRed, 0.7);
      pathCircle(cr, 66, 116, 40);
      fillOutlinedV(cr, pal::kLilac.lighter(0.2), pal::kPurple);
      for (int s = -1; s <= 1; s += 2) {
        pathCircle(cr, 66 + s * 14, 106, 9);
        fillOutlined(cr, pal::kWhite, 0.6);
        // Both pupils shift to the right, towards the clock.
        pathCircle(cr, 66 + s * 14 + 2, 107, 4);
        setColor(cr, pal::kInk);
        cairo_fill(cr);
      }
      cairo_new_path(cr);
      // Angles grow clockwise on screen, so this sweep is the lower part of the circle, a smile.
      // The new path before it stops cairo from joining the arc to an earlier point.
      cairo_arc(cr, 66, 124, 12, 0.2, kPi - 0.2);
      strokeDevice(cr, pal::kInk, 4);
      break;
    }
    case 10: {  // a grid of letters with a found word ringed
      pathRoundedRect(cr, 16, 16, 144, 144, 20);
      fillOutlined(cr, pal::kWhite);
      pathRoundedRect(cr, 26, 64, 124, 44, 22);
      setColor(cr, pal::kSun, 0.7);
      cairo_fill(cr);
      LetterStyle st;
      st.cap = 26;
      st.weight = 0.32;
      const char* rows[] = {"ZOE", "SUN", "PIM"};
      const Rgb cols[] = {pal::kBlue, pal::kCrosa, pal::kGrass};
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
          // The middle row is one colour so that it reads as the found word. Elsewhere the sum
          // picks blue: the O of the first row (0 + 1) and the M of the last (2 + 2 = 4, remainder
          // 1).
          st.fill = r == 1 ? cols[1] : cols[(r + k) % 3 == 1 ? 0 : 2];
          const char ch = rows[r][k];
          const double lw = wordWidth(std::string_view(&rows[r][k], 1), st);
          // Centres each letter's ink on columns 46, 88 and 130. wordWidth counts the ink on both
          // sides, while drawLetter wants the centre-line box, so the bleed is added back after
          // taking off half the width.
          drawLetter(cr, ch, 46 + k * 42 - lw / 2 + letterBleed(st), 30 + r * 44, st);
        }
      break;
    }
    case 11: {  // dots round a star, joined in one stroke up to the pencil
      double px[10], py[10];
      for (int i = 0; i < 10; ++i) {
        // Points step by 36 degrees from the top, alternating outer radius 58 and inner radius 26,
        // which gives a five-pointed star.
        const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 26 : 58;
        px[i] = 84 + r * std::cos(a);
        py[i] = 96 + r * std::sin(a);
      }
      cairo_new_path(cr);
      cairo_move_to(cr, px[0], py[0]);
      // Index 7 is the last dot joined; the dot colours below and the pencil's position use the
      // same 7, so the three must change together. Dots 8 and 9 stay white and unconnected.
      for (int i = 1; i <= 7; ++i) cairo_line_to(cr, px[i], py[i]);
      strokeDevice(cr, pal::kCrosa, 7);
      for (int i = 0; i < 10; ++i) {
        pathCircle(cr, px[i], py[i], 8);
        fillOutlined(cr, i <= 7 ? pal::kSun : pal::kWhite, 0.7);
      }
      // The pencil, its tip on the last dot joined.
      cairo_save(cr);
      cairo_translate(cr, px[7], py[7]);
      // In this frame the tip is at the origin and the body runs along positive x. Turning by -2.4
      // radians sends the body up and to the left of dot 7, which is near (59, 104).
      cairo_rotate(cr, -2.4);
      pathRoundedRect(cr, 12, -8, 40, 16, 5);
      fillOutlined(cr, pal::kOrange);
      cairo_new_path(cr);
      cairo_move_to(cr, 12, -8);
      cairo_line_to(cr, -2, 0);
      cairo_line_to(cr, 12, 8);
      cairo_close_path(cr);
      fillOutlined(cr, pal::kWood.lighter(0.3), 0.8);
      cairo_restore(cr);
      break;
    }
    case 12: {  // bright blocks fitted together
      const double u = 36;
      // x and y are grid columns and rows counted from the top left, not pixels.
      struct B { int x, y; Rgb c; };
      const B blocks[] = {{0, 2, pal::kRed},   {1, 2, pal::kRed},   {2, 2, pal::kBlue},
                          {3, 2, pal::kBlue},  {0, 1, pal::kRed},   {3, 1, pal::kBlue},
                          {1, 1, pal::kSun},   {2, 1, pal::kSun},   {2, 0, pal::kSun},
                          {1, 0, pal::kGrass}, {0, 0, pal::kGrass}};
      for (const B& b : blocks) {
        // Cells are 36 apart but drawn 34 wide, leaving a gap of 2. Four columns and three rows
        // span 16 to 158 across and 34 to 140 down, with the top right cell left empty.
        pathRoundedRect(cr, 16 + b.x * u, 34 + b.y * u, u - 2, u - 2, 8);
        fillOutlinedV(cr, b.c.lighter(0.25), b.c, 0.8);
      }
      break;
    }
    // Takes game 13 and also any number without a case of its own, so a wrong number still gives a
    // picture.
    default: {  // a field with a carrot path to the basket
      pathRoundedRect(cr, 16, 40, 144, 110, 20);
      fillOutlined(cr, pal::kWood);
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
          const double x = 44 + k * 44, y = 66 + r * 32;
          cairo_new_path(cr);
          cairo_move_to(cr, x - 8, y - 8);
          cairo_line_to(cr, x + 8, y - 8);
          cairo_line_to(cr, x, y + 14);
          cairo_close_path(cr);
          fillOutlined(cr, pal::kOrange, 0.6);
          cairo_new_path(cr);
          cairo_move_to(cr, x, y - 8);
          cairo_line_to(cr, x - 5, y - 18);
          cairo_move_to(cr, x, y - 8);
          cairo_line_to(cr, x + 5, y - 18);
          strokeDevice(cr, pal::kGrassDark, 4);
        }
      cairo_new_path(cr);
      // Runs right, down, left, down and right through all three rows, 4 below each row's y, so
      // one unbroken line crosses every carrot.
      cairo_move_to(cr, 44, 70);
      cairo_line_to(cr, 132, 70);
      cairo_line_to(cr, 132, 102);
      cairo_line_to(cr, 44, 102);
      cairo_line_to(cr, 44, 134);
      cairo_line_to(cr, 132, 134);
      strokeDevice(cr, pal::kWhite, 5, 0.8);
      break;
    }
  }
}

}  // namespace

// The shadow is made from the finished drawing as a whole, so the cases in draw need none for the
// icon itself; the one under the sticker in game 4 is part of its picture.
Surface gameIcon(int game) {
  return drawWithShadow(kSize, kSize, [&](cairo_t* cr) { draw(cr, game); },
                        Shadow{3, 4, 4, 0.25});
}

}  // namespace assetgen::art
