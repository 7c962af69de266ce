// The celebration's party things. Variants are parameters of one drawing each (colour,
// topping, petal count, kind of sea animal), never copies.
#include "art/party_objects.hpp"

#include "art/ui_parts.hpp"

#include <cmath>

namespace assetgen::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The callers' colour numbers start at 1, so this table's order is part of the picture names'
// meaning: moving an entry recolours the confetti that uses its number.
constexpr Rgb kConfettiColors[5] = {pal::kCrosa, pal::kSun, pal::kBlue, pal::kGrass, pal::kLilac};

// A picture holding a thing about `size` across, with room round it for the ink and the
// shadow so nothing is cut at the edge.
Surface round(int size, const std::function<void(cairo_t*, double, double)>& draw,
              Shadow sh = Shadow{3, 4, 4, 0.25}) {
  // The padding goes on both sides, so a size of 72 gives a 96 by 96 picture. The centre handed to
  // the callback is then (46, 45), not (48, 48): the small shift up and left leaves more room at
  // the right and bottom, where the shadow falls.
  const int pad = 12, full = size + 2 * pad;
  return drawWithShadow(full, full, [&](cairo_t* cr) { draw(cr, full / 2.0 - 2, full / 2.0 - 3); }, sh);
}

}  // namespace

// Shape 4 goes through round() and comes out larger and with a shadow; the other shapes share a
// plain 44 by 44 canvas without one. There the switch only builds a path, and the painting after
// it is common to all of them. Any shape other than 1, 2 or 4 becomes the star.
Surface confetti(int shape, int color) {
  // Colour 1 takes entry 0, 5 takes entry 4, and 6 wraps round to entry 0. The number must be at
  // least 1, since 0 would give index -1.
  const Rgb c = kConfettiColors[(color - 1) % 5];
  if (shape == 4)
    return round(72, [&](cairo_t* cr, double x, double y) { candyHeart(cr, x, y, 58, c, 0.8); },
                 Shadow{2, 3, 3, 0.2});
  Canvas cv(44, 44);
  cairo_t* cr = cv.cr();
  switch (shape) {
    case 1:
      cairo_save(cr);
      cairo_translate(cr, 22, 22);
      cairo_rotate(cr, 0.5);
      pathRoundedRect(cr, -7, -17, 14, 34, 4);
      // In cairo a restore brings back the old transform but keeps the path already built, so the
      // tilted strip survives while its fill and stroke run in untilted coordinates.
      cairo_restore(cr);
      break;
    case 2:
      pathCircle(cr, 22, 22, 12);
      break;
    default:
      pathStar(cr, 22, 22, 19, 9, 5, 0, 0.35);
      break;
  }
  // The path is needed twice, for the fill and for the edge, so it is copied before the first use.
  // The fill gets 0 for its outline because the edge is stroked afterwards in a darker tone of the
  // piece's own colour. The copy belongs to this function and has to be destroyed.
  cairo_path_t* p = cairo_copy_path(cr);
  fillOutlinedV(cr, c.lighter(0.3), c, 0);
  cairo_append_path(cr, p);
  strokeDevice(cr, c.darker(0.25), 2.5);
  cairo_path_destroy(p);
  return std::move(cv.surface);
}

// Paints from back to front: string, body, knot, highlight. The string starts at by + 6, inside
// the knot's span of by - 2 to by + 9, so its upper end stays hidden.
void drawBalloon(cairo_t* cr, double cx, double cy, double r, Rgb c, double sx, double sy) {
  // The lowest point of the body, a little below a true circle. With the values from balloon(), cy
  // = 62 and r = 50, it is 119.5, and the string then runs from 125.5 down to 204.
  const double by = cy + r * 1.15;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, by + 6);
  cairo_curve_to(cr, cx + r * 0.3, by + (sy - by) * 0.3, cx - r * 0.3, by + (sy - by) * 0.6, sx, sy);
  strokeDevice(cr, pal::kInk, 2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - r * 1.1);
  // The second curve mirrors the first about cx. Its control points reach 1.35 r sideways, but a
  // Bezier curve stays inside them, so the body is really about 0.92 r wide on each side.
  cairo_curve_to(cr, cx + r * 1.35, cy - r * 1.1, cx + r * 1.1, cy + r * 0.9, cx, by);
  cairo_curve_to(cr, cx - r * 1.1, cy + r * 0.9, cx - r * 1.35, cy - r * 1.1, cx, cy - r * 1.1);
  cairo_close_path(cr);
  fillOutlinedV(cr, c.lighter(0.3), c.darker(0.05));
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 8, by + 9);
  cairo_line_to(cr, cx, by - 2);
  cairo_line_to(cr, cx + 8, by + 9);
  cairo_close_path(cr);
  fillOutlined(cr, c.darker(0.1), 0.7);
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.42, cy - r * 0.45);
  cairo_rotate(cr, -0.5);
  pathEllipse(cr, 0, 0, r * 0.18, r * 0.32);
  cairo_restore(cr);
  setColor(cr, pal::kWhite, 0.6);
  cairo_fill(cr);
}

Surface balloon(int k) {
  const Rgb c = rainbow(k - 1);
  // The string ends at y = 204, just inside the 210 high picture; a longer string needs a taller
  // picture.
  return drawWithShadow(132, 210, [&](cairo_t* cr) { drawBalloon(cr, 64, 62, 50, c, 60, 204); },
                        Shadow{3, 5, 5, 0.2});
}

void drawBubble(cairo_t* cr, double cx, double cy, double r) {
  // The gradient's inner circle sits up and to the left of the centre, which makes the ball look
  // lit from there. Opacity climbs from 0.05 inside to 0.8 at the rim, so whatever lies behind the
  // bubble shows through its middle.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.05);
  cairo_pattern_add_color_stop_rgba(g, 0.75, 0.85, 0.95, 1, 0.15);
  cairo_pattern_add_color_stop_rgba(g, 0.92, 0.95, 0.75, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.7, 0.9, 1, 0.8);
  pathCircle(cr, cx, cy, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  pathCircle(cr, cx, cy, r);
  strokeDevice(cr, {0.55, 0.75, 0.95}, 2.5, 0.8);
  // Without a fresh path cairo_arc would first draw a line from the current point, if one were
  // left. With y pointing down, angles 3.6 to 4.4 lie at the upper left, and the small dot that
  // follows sits opposite, at the lower right.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.72, 3.6, 4.4);
  strokeDevice(cr, pal::kWhite, r * 0.12, 0.85);
  pathCircle(cr, cx + r * 0.45, cy + r * 0.42, r * 0.07);
  setColor(cr, pal::kWhite, 0.8);
  cairo_fill(cr);
}

Surface soapBubble() {
  Canvas c(128, 128);
  // Radius 60 in a 128 wide canvas leaves 4 units on each side for the rim stroke, which straddles
  // the circle.
  drawBubble(c.cr(), 64, 64, 60);
  return std::move(c.surface);
}

// Works in local units with the origin in the middle of the wrapper's top edge: the wrapper
// reaches down to 42 and a cherry up to -59. The outer save and restore keep the shift and scale
// from leaking to the caller.
void drawCupcake(cairo_t* cr, double cx, double cy, double s, int k) {
  const Rgb wrap = rainbow(k + 3), cream = rainbow(k * 5 + 1).lighter(0.45);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  cairo_new_path(cr);
  cairo_move_to(cr, -36, 0);
  cairo_line_to(cr, 36, 0);
  cairo_line_to(cr, 26, 42);
  cairo_line_to(cr, -26, 42);
  cairo_close_path(cr);
  cairo_path_t* w = cairo_copy_path(cr);
  fillOutlinedV(cr, wrap.lighter(0.2), wrap);
  // The wrapper's own shape is the clip for its pleats. They stand 11 apart at the top and 8 at
  // the bottom, following the taper. The inner restore must come before the cream, or the cream
  // would be cut off at the wrapper.
  cairo_save(cr);
  cairo_append_path(cr, w);
  cairo_clip(cr);
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(cr, i * 11, 0);
    cairo_line_to(cr, i * 8, 42);
  }
  strokeDevice(cr, wrap.darker(0.2), 3);
  cairo_restore(cr);
  cairo_path_destroy(w);
  // Three tiers of cream.
  pathEllipse(cr, 0, -6, 42, 16);
  fillOutlined(cr, cream);
  pathEllipse(cr, 0, -20, 32, 14);
  fillOutlined(cr, cream.lighter(0.1));
  cairo_new_path(cr);
  cairo_move_to(cr, -20, -28);
  cairo_curve_to(cr, -16, -52, 16, -52, 20, -28);
  cairo_close_path(cr);
  fillOutlined(cr, cream.lighter(0.2));
  // The topping repeats every four numbers: 4 has a cherry, 1 a star, 2 a heart and 3 sprinkles.
  switch (k % 4) {
    case 0:
      pathCircle(cr, 4, -50, 9);
      fillOutlined(cr, pal::kRed, 0.7);
      gloss(cr, 4, -50, 9, 9, 0.6);
      break;
    case 1:
      pathStar(cr, 0, -50, 12, 5, 5);
      fillOutlined(cr, pal::kSun, 0.7);
      break;
    case 2:
      candyHeart(cr, 0, -48, 22, pal::kCrosa, 0.7);
      break;
    default: {
      // Seeding with k gives each sprinkled cupcake its own scatter. Every pass draws x, y, angle
      // and colour in that order, so an extra draw in between would change all the sprinkles after
      // it.
      Dice d(static_cast<std::uint64_t>(k));
      for (int i = 0; i < 9; ++i) {
        const double x = d.uniform(-30, 30), y = d.uniform(-38, -6);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, d.uniform(0, kPi));
        pathRoundedRect(cr, -4, -1.5, 8, 3, 1.5);
        cairo_restore(cr);
        setColor(cr, rainbow(d.range(0, 9)));
        cairo_fill(cr);
      }
      break;
    }
  }
  cairo_restore(cr);
}

Surface cupcake(int k) {
  // Moving the origin down by 6 roughly centres the cake: with a cherry it spans -59 to 42 around
  // its origin, which becomes -53 to 48 around the picture's middle.
  return round(112, [&](cairo_t* cr, double x, double y) { drawCupcake(cr, x, y + 6, 1.0, k); });
}

Surface ribbonBow(int k) {
  const Rgb c = rainbow(k - 1);
  return round(132, [&](cairo_t* cr, double cx, double cy) {
    // In both loops s is -1 for the left side and 1 for the right, so one set of offsets draws a
    // mirrored pair. The tails come first and the knot last, so that the loops cover the tails'
    // tops and the knot hides where everything meets.
    for (int s = -1; s <= 1; s += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx + s * 6, cy + 4);
      cairo_line_to(cr, cx + s * 28, cy + 50);
      cairo_line_to(cr, cx + s * 14, cy + 44);
      cairo_line_to(cr, cx + s * 8, cy + 54);
      cairo_close_path(cr);
      fillOutlined(cr, c.darker(0.12), 0.8);
    }
    for (int s = -1; s <= 1; s += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx, cy);
      cairo_curve_to(cr, cx + s * 22, cy - 50, cx + s * 66, cy - 42, cx + s * 60, cy);
      cairo_curve_to(cr, cx + s * 66, cy + 40, cx + s * 22, cy + 44, cx, cy);
      cairo_close_path(cr);
      // The copy serves as the clip for the pattern and again for the final ink line.
      cairo_path_t* loop = cairo_copy_path(cr);
      fillOutlinedV(cr, c.lighter(0.3), c);
      cairo_save(cr);
      cairo_append_path(cr, loop);
      cairo_clip(cr);
      // Remainder 1 gives dots, 2 slanted stripes and 0 a plain bow. The dots form two rows of
      // three: i / 3 is an integer division that picks the row, i % 3 picks the column, and odd
      // dots sit 6 lower.
      if (k % 3 == 1)
        for (int i = 0; i < 6; ++i)
          pathCircle(cr, cx + s * (16 + (i % 3) * 16), cy - 16 + (i / 3) * 28 + (i % 2) * 6, 4.5);
      else if (k % 3 == 2)
        for (int i = 0; i < 5; ++i) {
          cairo_move_to(cr, cx + s * (10 + i * 12), cy - 40);
          cairo_line_to(cr, cx + s * (i * 12), cy + 40);
        }
      // Stripes are open lines and have to be stroked, while dots are closed shapes and are
      // filled. On a plain bow the path is empty here, so the fill paints nothing.
      if (k % 3 == 2)
        strokeDevice(cr, pal::kWhite, 4, 0.6);
      else {
        setColor(cr, pal::kWhite, 0.8);
        cairo_fill(cr);
      }
      // The clip has to go before the outline is drawn again, as it would cut away the outer half
      // of the line. The line is repeated because the pattern may have painted over its inner
      // half.
      cairo_restore(cr);
      cairo_new_path(cr);
      cairo_append_path(cr, loop);
      strokeInk(cr);
      cairo_path_destroy(loop);
    }
    pathRoundedRect(cr, cx - 14, cy - 15, 28, 30, 10);
    fillOutlined(cr, c.darker(0.05));
    gloss(cr, cx, cy, 14, 15, 0.5);
  });
}

// Petal count, shape, layers and heart colour follow different remainders of k, so neighbouring
// numbers differ in several ways. For k = 3 there are 8 pointed petals in two layers round an
// orange heart; for k = 4 there are 5 round ones in a single layer round a yellow heart.
void drawFlower(cairo_t* cr, double cx, double cy, double r, int k) {
  const Rgb petal = rainbow(k * 5 + 2);
  const int n = 5 + k % 4;
  const bool pointed = k % 3 == 0;
  for (int layer = 0; layer < (k % 2 ? 2 : 1); ++layer) {
    const double rr = r * (layer == 0 ? 1.0 : 0.68);
    const Rgb pc = layer == 0 ? petal : petal.lighter(0.35);
    for (int i = 0; i < n; ++i) {
      // The inner layer is turned by half a petal step so that its petals show between the outer
      // ones: with 5 petals the step is 72 degrees and the turn 36.
      const double a = 2 * kPi * i / n + layer * kPi / n;
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, a);
      if (pointed) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -rr * 0.15);
        cairo_curve_to(cr, rr * 0.35, -rr * 0.4, rr * 0.2, -rr * 0.9, 0, -rr);
        cairo_curve_to(cr, -rr * 0.2, -rr * 0.9, -rr * 0.35, -rr * 0.4, 0, -rr * 0.15);
        cairo_close_path(cr);
      } else {
        // The ellipse runs from 0.12 to exactly 1.0 of the layer's radius, so round and pointed
        // petals reach equally far. The heart, drawn later with radius 0.3 r, covers their inner
        // ends.
        pathEllipse(cr, 0, -rr * 0.56, rr * 0.3, rr * 0.44);
      }
      // The turn is undone before painting, so the light-to-dark fill runs the same way on every
      // petal instead of turning with it.
      cairo_restore(cr);
      fillOutlinedV(cr, pc.lighter(0.3), pc, 0.8);
    }
  }
  pathCircle(cr, cx, cy, r * 0.3);
  fillOutlined(cr, k % 4 == 3 ? pal::kOrange : pal::kSun);
  for (int i = 0; i < 6; ++i) {
    const double a = 2 * kPi * i / 6;
    pathCircle(cr, cx + std::cos(a) * r * 0.15, cy + std::sin(a) * r * 0.15, r * 0.035);
  }
  setColor(cr, pal::kBrown, 0.6);
  cairo_fill(cr);
}

Surface flowerHead(int k) {
  return round(152, [&](cairo_t* cr, double x, double y) { drawFlower(cr, x, y, 66, k); });
}

Surface seaFigure(int k) {
  return round(140, [&](cairo_t* cr, double cx, double cy) {
    // Pupil and glint are placed and sized as fractions of r, so the eyes keep one look from the
    // turtle's radius of 5 to the fish's 10.
    auto eye = [&](double x, double y, double r) {
      pathCircle(cr, x, y, r);
      fillOutlined(cr, pal::kWhite, 0.6);
      pathCircle(cr, x + r * 0.2, y + r * 0.1, r * 0.55);
      setColor(cr, pal::kInk);
      cairo_fill(cr);
      pathCircle(cr, x + r * 0.35, y - r * 0.15, r * 0.2);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
    };
    // The point given is the centre of the circle, not the mouth itself: the lowest point of the
    // smile lies w below y.
    auto smile = [&](double x, double y, double w) {
      cairo_new_path(cr);
      cairo_arc(cr, x, y, w, 0.3, kPi - 0.3);
      strokeDevice(cr, pal::kInk, 3.5);
    };
    // Numbers 1 to 14 become kinds 0 to 13, and 15 starts again with the first fish. Parts that
    // lie behind, such as tails, legs and spikes, are drawn before the body in each branch.
    const int kind = (k - 1) % 14;
    if (kind < 4) {  // fish in four colours
      const Rgb c = rainbow(kind * 2 + 1);
      cairo_new_path(cr);
      cairo_move_to(cr, cx + 30, cy);
      cairo_line_to(cr, cx + 62, cy - 26);
      cairo_curve_to(cr, cx + 54, cy, cx + 54, cy, cx + 62, cy + 26);
      cairo_close_path(cr);
      fillOutlined(cr, c.darker(0.1));
      pathEllipse(cr, cx - 8, cy, 46, 36);
      fillOutlinedV(cr, c.lighter(0.3), c);
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 4, cy - 34);
      cairo_curve_to(cr, cx + 6, cy - 56, cx + 26, cy - 46, cx + 24, cy - 26);
      fillOutlined(cr, c.darker(0.1), 0.8);
      eye(cx - 28, cy - 8, 10);
      smile(cx - 34, cy + 8, 9);
      for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        // Scale marks: two short arcs bulging towards the tail, 14 apart.
        cairo_arc(cr, cx + 4 + i * 14, cy, 16, -0.9, 0.9);
        strokeDevice(cr, pal::kWhite, 3.5, 0.6);
      }
    } else if (kind < 6) {  // starfish
      const Rgb c = kind == 4 ? pal::kOrange : pal::kCrosa;
      pathStar(cr, cx, cy + 4, 62, 28, 5, 8, 0.55);
      fillOutlinedV(cr, c.lighter(0.3), c);
      for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + 2 * kPi * i / 5 + 0.14;
        pathCircle(cr, cx + std::cos(a) * 36, cy + 4 + std::sin(a) * 36, 3.5);
      }
      setColor(cr, pal::kWhite, 0.8);
      cairo_fill(cr);
      eye(cx - 10, cy, 7);
      eye(cx + 10, cy, 7);
      smile(cx, cy + 10, 6);
    } else if (kind < 8) {  // shells
      const Rgb c = kind == 6 ? pal::kPinkLight : pal::kYellow;
      cairo_new_path(cr);
      cairo_move_to(cr, cx, cy + 50);
      cairo_curve_to(cr, cx - 90, cy + 10, cx - 40, cy - 62, cx, cy - 56);
      cairo_curve_to(cr, cx + 40, cy - 62, cx + 90, cy + 10, cx, cy + 50);
      cairo_close_path(cr);
      fillOutlinedV(cr, c.lighter(0.3), c.darker(0.05));
      for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx, cy + 48);
        // The ribs fan out from one point at the hinge. The outer ones end up to 16 lower than the
        // middle one, following the rounded top, and the hinge plate drawn next hides the point
        // where they meet.
        cairo_line_to(cr, cx + i * 20, cy - 48 + std::abs(i) * 8);
      }
      strokeDevice(cr, c.darker(0.25), 3.5);
      pathRoundedRect(cr, cx - 16, cy + 40, 32, 16, 6);
      fillOutlined(cr, c.darker(0.1), 0.8);
    } else if (kind == 8) {  // crab
      const Rgb c = pal::kRed;
      for (int s = -1; s <= 1; s += 2) {
        pathCircle(cr, cx + s * 48, cy - 22, 16);
        fillOutlined(cr, c);
        for (int l = 0; l < 3; ++l) {
          cairo_new_path(cr);
          cairo_move_to(cr, cx + s * 26, cy + 10 + l * 10);
          cairo_line_to(cr, cx + s * 52, cy + 22 + l * 12);
          strokeBand(cr, 6, c);
        }
      }
      pathEllipse(cr, cx, cy + 8, 44, 32);
      fillOutlinedV(cr, c.lighter(0.25), c);
      eye(cx - 14, cy - 26, 9);
      eye(cx + 14, cy - 26, 9);
      smile(cx, cy + 10, 10);
    } else if (kind == 9) {  // octopus
      const Rgb c = pal::kPurple;
      for (int i = 0; i < 6; ++i) {
        const double x = cx - 40 + i * 16;
        cairo_new_path(cr);
        cairo_move_to(cr, x, cy + 4);
        // The left three arms bend 10 outwards to the left and the right three to the right.
        cairo_curve_to(cr, x - 8, cy + 30, x + 12, cy + 40, x + (i < 3 ? -10 : 10), cy + 56);
        strokeBand(cr, 11, c.lighter(0.15));
      }
      pathEllipse(cr, cx, cy - 14, 42, 40);
      fillOutlinedV(cr, c.lighter(0.3), c);
      eye(cx - 15, cy - 12, 9);
      eye(cx + 15, cy - 12, 9);
      smile(cx, cy + 2, 8);
    } else if (kind == 10) {  // turtle
      for (int i = 0; i < 4; ++i) {
        // Bit by bit: odd i is the right side, and i below 2 the upper pair.
        pathEllipse(cr, cx + (i % 2 ? 36 : -36), cy + (i < 2 ? -24 : 28), 14, 11);
        fillOutlined(cr, pal::kGrass.lighter(0.2));
      }
      pathCircle(cr, cx + 54, cy, 16);
      fillOutlined(cr, pal::kGrass.lighter(0.2));
      pathEllipse(cr, cx - 4, cy, 46, 40);
      fillOutlinedV(cr, pal::kGrass, pal::kGrassDark);
      pathStar(cr, cx - 4, cy, 20, 14, 6, 0, 0.5);
      fillOutlined(cr, pal::kGrassDark.darker(0.1), 0.6);
      eye(cx + 58, cy - 4, 5);
    } else if (kind == 11) {  // whale
      const Rgb c = pal::kBlue;
      cairo_new_path(cr);
      cairo_move_to(cr, cx + 34, cy + 4);
      cairo_curve_to(cr, cx + 50, cy - 6, cx + 58, cy - 30, cx + 64, cy - 40);
      cairo_curve_to(cr, cx + 60, cy - 20, cx + 66, cy - 2, cx + 50, cy + 20);
      cairo_close_path(cr);
      fillOutlined(cr, c);
      pathEllipse(cr, cx - 6, cy + 6, 50, 38);
      fillOutlinedV(cr, c.lighter(0.3), c);
      pathEllipse(cr, cx - 10, cy + 22, 36, 14);
      setColor(cr, pal::kSkyLight);
      cairo_fill(cr);
      eye(cx - 26, cy - 4, 8);
      smile(cx - 32, cy + 14, 8);
      for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 6, cy - 32);
        cairo_curve_to(cr, cx - 6, cy - 48, cx - 6 + s * 14, cy - 54, cx - 6 + s * 20, cy - 48);
        strokeDevice(cr, pal::kSky, 5);
      }
    } else if (kind == 12) {  // jellyfish
      const Rgb c = pal::kLilac;
      for (int i = 0; i < 5; ++i) {
        const double x = cx - 28 + i * 14;
        cairo_new_path(cr);
        cairo_move_to(cr, x, cy);
        cairo_curve_to(cr, x + 10, cy + 20, x - 10, cy + 36, x + 4, cy + 56);
        strokeBand(cr, 6, c.lighter(0.3));
      }
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 48, cy + 6);
      cairo_curve_to(cr, cx - 50, cy - 64, cx + 50, cy - 64, cx + 48, cy + 6);
      cairo_curve_to(cr, cx + 24, cy - 2, cx - 24, cy - 2, cx - 48, cy + 6);
      cairo_close_path(cr);
      fillOutlinedV(cr, c.lighter(0.35), c);
      eye(cx - 14, cy - 20, 8);
      eye(cx + 14, cy - 20, 8);
      smile(cx, cy - 10, 6);
    } else {  // a round puffer fish
      const Rgb c = pal::kSun;
      for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        cairo_new_path(cr);
        // Each spike starts at radius 40, inside the body of radius 44 drawn over it, and ends at
        // 58, so about 14 of it shows with no gap at the base.
        cairo_move_to(cr, cx + std::cos(a - 0.15) * 40, cy + std::sin(a - 0.15) * 40);
        cairo_line_to(cr, cx + std::cos(a) * 58, cy + std::sin(a) * 58);
        cairo_line_to(cr, cx + std::cos(a + 0.15) * 40, cy + std::sin(a + 0.15) * 40);
        cairo_close_path(cr);
        fillOutlined(cr, c.darker(0.1), 0.7);
      }
      pathCircle(cr, cx, cy, 44);
      fillOutlinedV(cr, c.lighter(0.3), c);
      eye(cx - 16, cy - 10, 10);
      eye(cx + 16, cy - 10, 10);
      pathCircle(cr, cx, cy + 16, 6);
      fillOutlined(cr, pal::kCrosa, 0.7);
    }
  });
}

// A white disc is laid down first and the pattern is painted inside a clip of the same circle, so
// patterns may overshoot the edge freely. The ink line and the gloss follow once the clip is gone,
// which keeps the line at its full width.
void drawBall(cairo_t* cr, double cx, double cy, double r, int k) {
  pathCircle(cr, cx, cy, r);
  cairo_path_t* disc = cairo_copy_path(cr);
  const Rgb a = rainbow(k - 1), b = rainbow(k + 4);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_append_path(cr, disc);
  cairo_clip(cr);
  switch (k % 4) {
    case 1:  // beach ball: coloured segments from the top
      // Only i = 0, 2 and 4 are painted, and the white disc shows between them as the other
      // segments. They run on to 1.2 r below the centre, where the clip trims them to the ball.
      for (int i = 0; i < 6; i += 2) {
        cairo_move_to(cr, cx, cy - r);
        cairo_curve_to(cr, cx + (i - 3) * r * 0.5, cy - r * 0.2, cx + (i - 3) * r * 0.5,
                       cy + r * 0.4, cx + (i - 2.5) * r * 0.4, cy + r * 1.2);
        cairo_line_to(cr, cx + (i - 1.5) * r * 0.4, cy + r * 1.2);
        cairo_curve_to(cr, cx + (i - 2) * r * 0.5, cy + r * 0.4, cx + (i - 2) * r * 0.5,
                       cy - r * 0.2, cx, cy - r);
        setColor(cr, rainbow(k + i));
        cairo_fill(cr);
      }
      break;
    case 2:  // stripes
      for (int i = -3; i <= 3; i += 2) {
        // Each band is r / 3.5 high and the centres are twice that apart, so coloured and white
        // bands are equally wide. The outer two end exactly at the top and bottom of the ball.
        cairo_rectangle(cr, cx - r, cy + i * r / 3.5 - r / 7, 2 * r, r / 3.5);
      }
      setColor(cr, a);
      cairo_fill(cr);
      break;
    case 3:  // spots
      setColor(cr, a);
      cairo_paint(cr);
      for (int i = 0; i < 7; ++i) {
        // Spot 0 sits in the centre; spots 1 to 6 stand 60 degrees apart on a ring at 0.62 r.
        const double ang = i * 2 * kPi / 6;
        pathCircle(cr, cx + (i ? std::cos(ang) * r * 0.62 : 0), cy + (i ? std::sin(ang) * r * 0.62 : 0),
                   r * 0.17);
      }
      setColor(cr, b.lighter(0.3));
      cairo_fill(cr);
      break;
    default:  // a star ball
      setColor(cr, a);
      cairo_paint(cr);
      pathStar(cr, cx, cy, r * 0.6, r * 0.28, 5, 0, 0.4);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      break;
  }
  cairo_restore(cr);
  cairo_append_path(cr, disc);
  strokeInk(cr);
  cairo_path_destroy(disc);
  gloss(cr, cx, cy, r, r, 0.55);
}

Surface ball(int k) {
  return round(108, [&](cairo_t* cr, double x, double y) { drawBall(cr, x, y, 48, k); });
}

void drawIceCream(cairo_t* cr, double cx, double cy, double s, int k) {
  static constexpr Rgb kFlavours[] = {{1.0, 0.75, 0.85}, {0.62, 0.42, 0.28}, {1.0, 0.97, 0.88},
                                      {0.70, 0.92, 0.70}, {1.0, 0.85, 0.45}, {0.80, 0.70, 1.0},
                                      {0.65, 0.85, 1.0}};
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  const int kind = (k - 1) % 4;  // cone, double cone, cup, lolly
  // The offsets 0, 3 and 5 differ modulo 7, so the three flavours of one ice are never the same
  // entry: k = 1 takes entries 0, 3 and 5.
  const Rgb f1 = kFlavours[(k - 1) % 7], f2 = kFlavours[(k + 2) % 7], f3 = kFlavours[(k + 4) % 7];
  if (kind == 3) {
    pathRoundedRect(cr, -7, 20, 14, 46, 6);
    fillOutlined(cr, pal::kWood);
    pathRoundedRect(cr, -30, -58, 60, 86, 28);
    fillOutlinedV(cr, f1.lighter(0.2), f1.darker(0.05));
    cairo_new_path(cr);
    cairo_move_to(cr, -30, -10);
    cairo_curve_to(cr, -10, 0, 10, -20, 30, -10);
    cairo_line_to(cr, 30, -58);
    cairo_line_to(cr, -30, -58);
    cairo_close_path(cr);
    setColor(cr, f2, 0.9);
    cairo_fill(cr);
    pathRoundedRect(cr, -30, -58, 60, 86, 28);
    strokeInk(cr);
    gloss(cr, 0, -20, 30, 40, 0.5);
    // The lolly leaves early, without a topping, so it must undo the save from the start of the
    // function itself.
    cairo_restore(cr);
    return;
  }
  if (kind == 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, -40, 6);
    cairo_line_to(cr, 40, 6);
    cairo_line_to(cr, 30, 56);
    cairo_line_to(cr, -30, 56);
    cairo_close_path(cr);
    fillOutlinedV(cr, rainbow(k).lighter(0.2), rainbow(k));
    pathCircle(cr, -14, -6, 26);
    fillOutlined(cr, f1);
    pathCircle(cr, 16, -10, 26);
    fillOutlined(cr, f2);
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, -30, 0);
    cairo_line_to(cr, 30, 0);
    cairo_line_to(cr, 0, 66);
    cairo_close_path(cr);
    cairo_path_t* cone = cairo_copy_path(cr);
    fillOutlinedV(cr, pal::kWood.lighter(0.3), pal::kWood);
    cairo_save(cr);
    cairo_append_path(cr, cone);
    cairo_clip(cr);
    // Two sets of slanted lines cross to make the waffle pattern. They reach past the cone's sides
    // and rely on the clip to be cut to the triangle.
    for (int i = -3; i <= 3; ++i) {
      cairo_move_to(cr, i * 14 - 20, 0);
      cairo_line_to(cr, i * 14 + 20, 66);
      cairo_move_to(cr, i * 14 + 20, 0);
      cairo_line_to(cr, i * 14 - 20, 66);
    }
    strokeDevice(cr, pal::kWood.darker(0.2), 2.5);
    cairo_restore(cr);
    cairo_path_destroy(cone);
    pathCircle(cr, 0, -14, 29);
    fillOutlined(cr, f1);
    if (kind == 1) {
      pathCircle(cr, 2, -50, 25);
      fillOutlined(cr, f2);
    }
  }
  // The top of the highest scoop, give or take one unit: -50 - 25 for the double cone, -10 - 26
  // for the cup and -14 - 29 for the single cone. Changing a scoop's centre or radius means
  // changing this too, or the topping floats or sinks.
  const double topY = kind == 1 ? -74 : (kind == 2 ? -36 : -42);
  // Toppings repeat every 3 numbers and kinds every 4, so a pairing returns only after 12: k = 13
  // has the form and topping of k = 1, but other flavours.
  if (k % 3 == 0) {
    pathCircle(cr, 4, topY, 8);
    fillOutlined(cr, pal::kRed, 0.7);
  } else if (k % 3 == 1) {
    Dice d(static_cast<std::uint64_t>(k) * 7);
    for (int i = 0; i < 7; ++i) {
      cairo_save(cr);
      cairo_translate(cr, d.uniform(-18, 18), topY + 16 + d.uniform(-10, 8));
      cairo_rotate(cr, d.uniform(0, kPi));
      pathRoundedRect(cr, -4, -1.5, 8, 3, 1.5);
      cairo_restore(cr);
      setColor(cr, rainbow(d.range(0, 9)));
      cairo_fill(cr);
    }
  } else {
    pathStar(cr, 0, topY, 10, 5, 5);
    fillOutlined(cr, f3.darker(0.2), 0.7);
  }
  cairo_restore(cr);
}

Surface iceCream(int k) {
  return round(152, [&](cairo_t* cr, double x, double y) {
    // This must stay the same formula as in drawIceCream. A double cone is the tallest, up to -82
    // with its cherry and down to 66, so it is shrunk to 0.9 and moved down by 10, giving about
    // -64 to 69; the others move up by 6.
    const int kind = (k - 1) % 4;
    drawIceCream(cr, x, y + (kind == 1 ? 10 : -6), kind == 1 ? 0.9 : 1.0, k);
  });
}

Surface propeller() {
  return drawWithShadow(48, 180, [](cairo_t* cr) {
    // The blades lie 42 above and below (24, 90), the exact middle of the picture, so it can turn
    // about its centre without wobbling. The hub comes last and covers the gap between the blade
    // ends at 88 and 92.
    pathEllipse(cr, 24, 48, 14, 40);
    fillOutlinedV(cr, pal::kWood.lighter(0.3), pal::kWood);
    pathEllipse(cr, 24, 132, 14, 40);
    fillOutlinedV(cr, pal::kWood, pal::kWood.darker(0.1));
    pathCircle(cr, 24, 90, 13);
    fillOutlined(cr, pal::kRed);
  }, Shadow{2, 3, 3, 0.2});
}

}  // namespace assetgen::art
