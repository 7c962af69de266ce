// The fairground of the title splash and its loose pieces. Positions quoted in comments are
// the splash's own (scene group x = picture column); the picture leaves room for each piece.
#include "art/splash_scenery.hpp"

#include "art/kit.hpp"
#include "art/party_objects.hpp"
#include "art/ui_parts.hpp"

#include <cmath>

namespace assetgen::art {
namespace {

// Paints the splash's fairground and its loose pieces with cairo calls, at fixed coordinates in
// pixels with y growing downwards. The static helpers (hills, bunting, tents, bushes, tree) paint
// straight onto the canvas that fairground() owns, while the loose pieces are drawn in callbacks
// handed to drawWithShadow, which gives back a picture of the stated size. Depth comes only from
// paint order, so moving a call changes what covers what. The path helpers add to the current path
// and a fill or stroke then uses it up, so shapes gathered before one fill are painted as one.
constexpr double kPi = 3.14159265358979323846;
constexpr int kW = 1280, kH = 720;

// Fills from a wavy skyline down to the bottom edge, so a later hill covers the lower part of an
// earlier one. The second sine has 0.4 of the amplitude, which keeps the skyline within 1.4 * amp
// of y0: y0 300 with amp 22 stays between 269.2 and 330.8.
void hill(cairo_t* cr, double y0, double amp, double period, double phase, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, kH);
  // The step must divide kW. With 1280 and 10 the last sample falls exactly on the right edge;
  // otherwise the line to the bottom corner would slant and leave a sliver unpainted.
  for (int x = 0; x <= kW; x += 10)
    cairo_line_to(cr, x, y0 + amp * std::sin(x / period + phase) +
                             amp * 0.4 * std::sin(x / (period * 0.43) + phase * 2));
  cairo_line_to(cr, kW, kH);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
}

// Hangs a string as one cubic curve whose control points sit at a third and two thirds of the way,
// lowered by sag. The middle drops by three quarters of sag: from y 250 to 210 with sag 40 it
// passes y 260.
void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int flags) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1);
  strokeDevice(cr, pal::kInk, 3);
  // Starting at 1 keeps pennants off both ends, so flags = 14 draws 13 of them. With flags at 1 or
  // 0 the loop does not run, so nothing is divided by zero.
  for (int i = 1; i < flags; ++i) {
    const double t = static_cast<double>(i) / flags, u = 1 - t;
    // This is the same cubic as the string's, written out at t. Its control points must be kept
    // equal to those given to cairo_curve_to above, or the pennants leave the string.
    const double x = u * u * u * x0 + 3 * u * u * t * (x0 + (x1 - x0) / 3) +
                     3 * u * t * t * (x0 + 2 * (x1 - x0) / 3) + t * t * t * x1;
    const double y = u * u * u * y0 + 3 * u * u * t * (y0 + sag) + 3 * u * t * t * (y1 + sag) +
                     t * t * t * y1;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 12, y);
    cairo_line_to(cr, x + 12, y);
    cairo_line_to(cr, x, y + 26);
    cairo_close_path(cr);
    fillOutlined(cr, rainbow(i), 0.6);
  }
}

// Walls take the lower 0.45 of h and the roof the rest, with eaves 0.1 * w beyond the walls on
// both sides. For cx 420, base 420, w 190, h 200 the walls span x 325 to 515 from y 330 down, and
// the roof spans x 306 to 534 with its peak at y 220.
void tent(cairo_t* cr, double cx, double base, double w, double h) {
  // Striped walls, a scalloped pink roof and a flag.
  cairo_rectangle(cr, cx - w / 2, base - h * 0.45, w, h * 0.45);
  // Filling and clipping both use up the current path, so the wall outline is kept as a copy for
  // the clip and the final ink line. The copy belongs to this function and has to be destroyed
  // after its last use.
  cairo_path_t* walls = cairo_copy_path(cr);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_append_path(cr, walls);
  cairo_clip(cr);
  // Columns 0, 2, 4 and 6 of eight are painted, each w / 8 wide. They are h tall, higher than the
  // walls, and rely on the clip to trim them.
  for (int i = 0; i < 8; i += 2)
    cairo_rectangle(cr, cx - w / 2 + i * w / 8, base - h, w / 8, h);
  setColor(cr, pal::kCrosa);
  cairo_fill(cr);
  // Dropping the clip here matters: the roof and flag lie outside the walls and would otherwise be
  // cut away. The ink line follows the stripes so that they cannot paint over its inner half.
  cairo_restore(cr);
  cairo_append_path(cr, walls);
  strokeInk(cr);
  cairo_path_destroy(walls);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.2, base);
  // The doorway's control points are 0.3 * h up, but a cubic reaches only three quarters of that,
  // so a 200 high tent gets an opening 45 high.
  cairo_curve_to(cr, cx - w * 0.2, base - h * 0.3, cx + w * 0.2, base - h * 0.3, cx + w * 0.2, base);
  cairo_close_path(cr);
  fillOutlined(cr, pal::kInk.lighter(0.3));
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.6, base - h * 0.45);
  cairo_line_to(cr, cx, base - h);
  cairo_line_to(cr, cx + w * 0.6, base - h * 0.45);
  // Runs from the right eave back to the left one in six scallops of 0.2 * w, which add up to the
  // roof's full 1.2 * w. At i = 6, x is the right eave; at i = 1 the curve ends on the left eave,
  // where the path began. The scallops hang 0.09 * h below the eaves, 18 for h = 200.
  for (int i = 6; i > 0; --i) {
    const double x = cx - w * 0.6 + i * w * 0.2;
    cairo_curve_to(cr, x - w * 0.02, base - h * 0.33, x - w * 0.18, base - h * 0.33, x - w * 0.2,
                   base - h * 0.45);
  }
  cairo_close_path(cr);
  fillOutlinedV(cr, pal::kCrosa.lighter(0.2), pal::kCrosa.darker(0.05));
  cairo_new_path(cr);
  cairo_move_to(cr, cx, base - h);
  cairo_line_to(cr, cx, base - h - 40);
  strokeDevice(cr, pal::kInk, 4);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, base - h - 40);
  cairo_line_to(cr, cx + 34, base - h - 30);
  cairo_line_to(cr, cx, base - h - 20);
  cairo_close_path(cr);
  fillOutlined(cr, pal::kSun, 0.7);
}

// The height is fixed at 0.6 of the width, so w alone sets the size: 250 wide gives 150 high.
void bush(cairo_t* cr, double cx, double cy, double w, Rgb c) {
  pathCloud(cr, cx, cy, w, w * 0.6);
  fillOutlined(cr, c, 0.8);
}

void tree(cairo_t* cr) {
  // Tibo's tree at the left: a trunk and a branch at y 385 reaching from x 120 to 270.
  cairo_new_path(cr);
  cairo_move_to(cr, 70, 560);
  cairo_curve_to(cr, 90, 470, 84, 380, 96, 250);
  cairo_line_to(cr, 130, 250);
  cairo_curve_to(cr, 126, 380, 134, 470, 150, 560);
  cairo_close_path(cr);
  fillOutlinedV(cr, pal::kBrown.lighter(0.15), pal::kBrown);
  // The branch covers x 110 to 280 and y 378 to 396. Tibo is placed on it by the splash, so moving
  // it here alone would leave him in the air.
  pathRoundedRect(cr, 110, 378, 170, 18, 9);
  fillOutlined(cr, pal::kBrown);
  // The crowns come after the trunk so that they hide its flat top at y 250. The lowest is centred
  // at y 260 and 108 high, which ends near y 314 and leaves the branch in view.
  bush(cr, 110, 210, 250, pal::kGrassDark);
  bush(cr, 60, 260, 180, pal::kGrass);
  bush(cr, 170, 250, 200, pal::kGrass.lighter(0.1));
  pathEllipse(cr, 282, 392, 18, 10);
  fillOutlined(cr, pal::kGrass, 0.7);
}

}  // namespace

Surface fairground() {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  // Below y 460 the gradient keeps its last colour, since cairo pads gradients by default.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 460);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.50, 0.80, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.95, 1.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so this releases only the one made here.
  cairo_pattern_destroy(g);
  // Hills: the far row with a knoll under the Ferris wheel (x 860), then the meadow.
  hill(cr, 300, 22, 120, 0.4, {0.72, 0.90, 0.62});
  pathEllipse(cr, 860, 262, 150, 46);
  setColor(cr, {0.72, 0.90, 0.62});
  cairo_fill(cr);
  hill(cr, 380, 18, 150, 2.0, {0.62, 0.86, 0.50});
  // Drawn before the tents so that the right tent's flagpole, y 200 to 240 at x 1180, passes in
  // front of the string, which hangs near y 226 there.
  bunting(cr, 560, 250, 1280, 210, 40, 14);
  // The tents stand on the hill just painted, whose skyline is near y 356 at x 420 and y 370 at x
  // 1180. The meadow painted next stays below y 433, so it does not cut into their bases at 420
  // and 400.
  tent(cr, 420, 420, 190, 200);
  tent(cr, 1180, 400, 150, 160);
  hill(cr, 450, 12, 200, 1.2, pal::kGrass.lighter(0.12));
  // A sandy path winding down to the bottom.
  cairo_new_path(cr);
  // The two sides are 70 apart at the top, close to the left tent's door, and 240 apart at the
  // bottom edge, which makes the path seem to come nearer.
  cairo_move_to(cr, 380, 452);
  cairo_curve_to(cr, 520, 520, 300, 600, 520, 720);
  cairo_line_to(cr, 760, 720);
  cairo_curve_to(cr, 520, 600, 720, 520, 450, 448);
  cairo_close_path(cr);
  setColor(cr, {1.0, 0.90, 0.70});
  cairo_fill(cr);
  tree(cr);
  Dice d(99);
  for (int i = 0; i < 40; ++i) {
    // Two separate declarators fix the order of the draws, x before y; as arguments of one call
    // their order would be unspecified. The meadow's skyline is at most y 466.8, so flowers from y
    // 480 down, with petals reaching 9 further up, stay on the grass.
    const double x = d.uniform(0, kW), y = d.uniform(480, kH - 10);
    // Petal centres are under 6 apart with a radius of 4, so the petals overlap. They are gathered
    // in one path and filled once, because at 0.9 opacity separate fills would show darker patches
    // where they cross.
    for (int p = 0; p < 5; ++p) {
      const double a = 2 * kPi * p / 5;
      pathCircle(cr, x + std::cos(a) * 5, y + std::sin(a) * 5, 4);
    }
    setColor(cr, rainbow(d.range(0, 6)).lighter(0.3), 0.9);
    cairo_fill(cr);
    pathCircle(cr, x, y, 3);
    setColor(cr, pal::kYellow);
    cairo_fill(cr);
  }
  // Both bushes run past the picture's sides, for instance 30 - 70 = -40 on the left, so the edge
  // of the picture cuts them.
  bush(cr, 30, 470, 140, pal::kGrassDark);
  bush(cr, 1240, 470, 160, pal::kGrassDark);
  // A member of a local object is not moved implicitly on return, so the std::move is what avoids
  // a copy.
  return std::move(c.surface);
}

// The hub is at the picture's centre, 105 of 210, so the wheel can turn about that point without
// wobbling. The rim radius of 85 is also where the gondolas hang, so it cannot change here alone.
Surface ferrisWheel() {
  return drawWithShadow(210, 210, [](cairo_t* cr) {
    const double c = 105;
    for (int i = 0; i < 14; ++i) {
      const double a = 2 * kPi * i / 14;
      cairo_move_to(cr, c, c);
      cairo_line_to(cr, c + 85 * std::cos(a), c + 85 * std::sin(a));
    }
    // The 14 spokes are stroked as one path: strokeBand lays the ink for the whole path and then
    // the white. Stroked singly, each spoke's ink would cross the white of its neighbours near the
    // hub.
    strokeBand(cr, 5, pal::kWhite);
    pathCircle(cr, c, c, 85);
    strokeBand(cr, 9, pal::kCrosa);
    pathCircle(cr, c, c, 62);
    strokeBand(cr, 5, pal::kSky);
    for (int i = 0; i < 14; ++i) {
      // The half step sets the lamps midway between spokes. An even count lets the two colours
      // alternate all the way round without equal neighbours.
      const double a = 2 * kPi * (i + 0.5) / 14;
      pathCircle(cr, c + 85 * std::cos(a), c + 85 * std::sin(a), 5);
      fillOutlined(cr, i % 2 ? pal::kSun : pal::kWhite, 0.6);
    }
    pathCircle(cr, c, c, 16);
    fillOutlined(cr, pal::kSun);
  }, Shadow{2, 3, 4, 0.2});
}

Surface ferrisPost() {
  // The game puts the post's centre 50 below the hub: the legs start at the hub, 50 above
  // the picture's centre, and stand on the knoll 98 below it.
  const int w = 140, h = 130;
  // With h = 130 the hub lies at 65 - 50 = 15 and the feet at 113, which leaves 17 below them for
  // the round caps and their ink.
  const double hubY = h / 2.0 - 50;
  return drawWithShadow(w, h, [&](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2.0, hubY);
    cairo_line_to(cr, w / 2.0 - 48, hubY + 98);
    cairo_move_to(cr, w / 2.0, hubY);
    cairo_line_to(cr, w / 2.0 + 48, hubY + 98);
    strokeBand(cr, 10, pal::kBlue);
    cairo_new_path(cr);
    // At 64 of the 98 down, a leg is 48 * 64 / 98, about 31, from the middle, so the bar's ends
    // meet the legs' centre lines. Changing the spread or the height of the legs means working
    // this out again.
    cairo_move_to(cr, w / 2.0 - 31, hubY + 64);
    cairo_line_to(cr, w / 2.0 + 31, hubY + 64);
    strokeBand(cr, 6, pal::kBlue);
  }, Shadow{2, 3, 3, 0.2});
}

// Counts from 1, as the picture names do, while the colour index starts at 0.
Surface gondola(int i) {
  const Rgb c = rainbow(i - 1);
  return drawWithShadow(56, 60, [&](cairo_t* cr) {
    cairo_translate(cr, 4, 4);
    pathRoundedRect(cr, 7, 14, 32, 28, 9);
    fillOutlinedV(cr, c.lighter(0.25), c);
    cairo_new_path(cr);
    // Cairo's angles grow towards positive y, so pi to 2 pi is the upper half. The radius of 16 is
    // half the cabin's width of 32 and the centre is shared, which makes the roof flush with the
    // sides.
    cairo_arc(cr, 23, 18, 16, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillOutlined(cr, c.darker(0.1), 0.7);
    pathRoundedRect(cr, 13, 22, 20, 9, 3);
    setColor(cr, pal::kSkyLight);
    cairo_fill(cr);
  }, Shadow{1, 2, 2, 0.2});
}

Surface sunFace() {
  return drawWithShadow(180, 180, [](cairo_t* cr) {
    const double c = 88;
    for (int i = 0; i < 12; ++i) {
      cairo_save(cr);
      cairo_translate(cr, c, c);
      cairo_rotate(cr, 2 * kPi * i / 12);
      cairo_new_path(cr);
      cairo_move_to(cr, -10, -56);
      cairo_line_to(cr, 0, -84);
      cairo_line_to(cr, 10, -56);
      cairo_close_path(cr);
      // Points are transformed as they join the path, so the ray stays turned after the restore,
      // and the fill runs in the upright frame. Ray bases at 56 lie inside the disc of radius 58
      // painted later, which hides them.
      cairo_restore(cr);
      fillOutlined(cr, pal::kOrange, 0.8);
    }
    pathCircle(cr, c, c, 58);
    fillOutlinedV(cr, pal::kYellow, pal::kSun);
    for (int s = -1; s <= 1; s += 2) {
      cairo_new_path(cr);
      // An upper arc makes a closed, smiling eye; the mouth below uses the lower arc, from 0.3 to
      // pi - 0.3.
      cairo_arc(cr, c + s * 20, c - 6, 8, kPi + 0.3, 2 * kPi - 0.3);
      strokeDevice(cr, pal::kInk, 4.5);
      pathEllipse(cr, c + s * 34, c + 14, 10, 6);
      setColor(cr, pal::kCheek, 0.8);
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, c, c + 10, 16, 0.3, kPi - 0.3);
    strokeDevice(cr, pal::kInk, 4.5);
  });
}

Surface butterfly() {
  return drawWithShadow(96, 80, [](cairo_t* cr) {
    for (int s = -1; s <= 1; s += 2) {
      pathEllipse(cr, 48 + s * 22, 28, 22, 20);
      fillOutlinedV(cr, pal::kLilac.lighter(0.3), pal::kPurple);
      pathEllipse(cr, 48 + s * 18, 54, 15, 14);
      fillOutlinedV(cr, pal::kCrosa.lighter(0.3), pal::kCrosa);
      pathCircle(cr, 48 + s * 22, 28, 7);
      setColor(cr, pal::kWhite, 0.7);
      cairo_fill(cr);
    }
    // The body comes after the wings to cover the middle: the upper wings meet at x 48 and the
    // lower ones stop 3 short of it, both within the body's half width of 6.
    pathEllipse(cr, 48, 42, 6, 24);
    fillOutlined(cr, pal::kInk.lighter(0.2), 0.7);
    for (int s = -1; s <= 1; s += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, 48, 20);
      cairo_curve_to(cr, 48 + s * 4, 10, 48 + s * 10, 6, 48 + s * 14, 6);
      strokeDevice(cr, pal::kInk, 3);
    }
  }, Shadow{2, 4, 3, 0.2});
}

// Only 1 selects the large cloud; other values give the small one.
Surface cloudPiece(int i) {
  const int w = i == 1 ? 230 : 190, h = i == 1 ? 130 : 110;
  return drawWithShadow(w, h, [&](cairo_t* cr) {
    pathCloud(cr, w / 2.0, h / 2.0 + 6, w * 0.95, h * 0.95);
    fillOutlined(cr, pal::kWhite, 0.7);
  }, Shadow{2, 5, 6, 0.15});
}

Surface meadowFlower() {
  return drawWithShadow(100, 112, [](cairo_t* cr) {
    cairo_translate(cr, 15, 8);
    cairo_new_path(cr);
    cairo_move_to(cr, 35, 92);
    cairo_curve_to(cr, 30, 70, 40, 56, 35, 36);
    strokeBand(cr, 5, pal::kGrassDark);
    pathEllipse(cr, 46, 70, 11, 6);
    fillOutlined(cr, pal::kGrass, 0.7);
    // The blossom is centred 4 above the stem's end and painted last, so it covers the stem's tip.
    drawFlower(cr, 35, 32, 24, 4);
  }, Shadow{2, 3, 3, 0.2});
}

Surface chick(int i) {
  const int s = i == 1 ? 76 : 64;
  return drawWithShadow(s, s, [&](cairo_t* cr) {
    // The parts are placed in multiples of r, so both sizes share one drawing, though the line
    // widths stay fixed. For s = 76, r is 25.84 and the feet end near y 72; for s = 64 they end
    // near y 61.
    const double r = s * 0.34, cx = s / 2.0, cy = s / 2.0 + 2;
    for (int k = -1; k <= 1; k += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx + k * r * 0.3, cy + r * 0.8);
      cairo_line_to(cr, cx + k * r * 0.35, cy + r * 1.25);
      strokeDevice(cr, pal::kOrange, 4);
    }
    pathCircle(cr, cx, cy, r);
    fillOutlinedV(cr, pal::kYellow, pal::kSun);
    pathEllipse(cr, cx - r * 0.55, cy + r * 0.1, r * 0.35, r * 0.25);
    fillOutlined(cr, pal::kSun.darker(0.05), 0.7);
    pathCircle(cr, cx + r * 0.25, cy - r * 0.25, r * 0.13);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.55, cy - r * 0.1);
    cairo_line_to(cr, cx + r * 0.95, cy);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 0.12);
    cairo_close_path(cr);
    fillOutlined(cr, pal::kOrange, 0.6);
    pathEllipse(cr, cx + r * 0.45, cy + r * 0.25, r * 0.14, r * 0.09);
    setColor(cr, pal::kCheek, 0.8);
    cairo_fill(cr);
  }, Shadow{2, 3, 3, 0.2});
}

Surface molehill() {
  return drawWithShadow(220, 140, [](cairo_t* cr) {
    // The mole peeking out of his hill, waving.
    cairo_new_path(cr);
    cairo_move_to(cr, 84, 100);
    cairo_curve_to(cr, 80, 30, 140, 30, 136, 100);
    cairo_close_path(cr);
    fillOutlinedV(cr, pal::kBrown.lighter(0.1), pal::kBrown);
    pathEllipse(cr, 110, 76, 16, 12);
    setColor(cr, pal::kWood.lighter(0.4));
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
      pathCircle(cr, 110 + s * 10, 58, 4.5);
      setColor(cr, pal::kInk);
      cairo_fill(cr);
    }
    pathEllipse(cr, 110, 68, 7, 5);
    fillOutlined(cr, pal::kCrosa, 0.6);
    pathEllipse(cr, 146, 64, 10, 12);
    fillOutlined(cr, pal::kCrosa.lighter(0.4), 0.7);
    cairo_new_path(cr);
    // The mound is painted after the mole to bury his flat lower edge at y 100. Its top is at y 96
    // in the middle and about y 93 by his sides.
    cairo_move_to(cr, 12, 128);
    cairo_curve_to(cr, 30, 80, 70, 92, 110, 96);
    cairo_curve_to(cr, 150, 92, 190, 80, 208, 128);
    cairo_close_path(cr);
    fillOutlinedV(cr, pal::kWood, pal::kBrown.lighter(0.2));
    for (int i = 0; i < 6; ++i) {
      pathCircle(cr, 40 + i * 28, 116 - (i % 2) * 6, 4);
      setColor(cr, pal::kBrown.darker(0.1), 0.6);
      cairo_fill(cr);
    }
  });
}

Surface ponyBody() {
  // Centred on the pony's body; its neck comes from the head picture above and to the right.
  return drawWithShadow(200, 140, [](cairo_t* cr) {
    const Rgb coat = pal::kCream, mane = pal::kLilac;
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 48);
    cairo_curve_to(cr, 0, 56, 4, 100, 20, 112);
    cairo_curve_to(cr, 24, 90, 30, 80, 36, 70);
    cairo_close_path(cr);
    fillOutlined(cr, mane);
    // Tail and legs precede the body, whose ellipse hides their upper ends. Odd legs are slightly
    // darker, which sets them apart from the even ones.
    for (int i = 0; i < 4; ++i) {
      const double x = 52 + i * 34;
      pathRoundedRect(cr, x - 9, 80, 18, 50, 8);
      fillOutlined(cr, coat.darker(i % 2 ? 0.08 : 0.0));
      pathRoundedRect(cr, x - 10, 118, 20, 14, 5);
      fillOutlined(cr, pal::kBrown, 0.7);
    }
    pathEllipse(cr, 100, 70, 74, 40);
    fillOutlinedV(cr, coat, coat.darker(0.06));
    pathRoundedRect(cr, 74, 34, 52, 34, 12);
    fillOutlined(cr, pal::kCrosa, 0.8);
    candyHeart(cr, 100, 52, 22, pal::kWhite, 0.6);
  });
}

Surface ponyHead() {
  return drawWithShadow(120, 140, [](cairo_t* cr) {
    const Rgb coat = pal::kCream, mane = pal::kLilac;
    // The neck runs down-left to meet the body.
    cairo_new_path(cr);
    // With this picture's centre 61 right and 50 up of the body's, a point here lands at (x + 101,
    // y - 50) in the body picture. The neck's foot falls at x 131 to 165, y 78, inside the body's
    // ellipse, so the joint does not show a gap.
    cairo_move_to(cr, 30, 128);
    cairo_line_to(cr, 40, 60);
    cairo_line_to(cr, 74, 64);
    cairo_line_to(cr, 64, 128);
    cairo_close_path(cr);
    fillOutlined(cr, coat);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 30);
    cairo_curve_to(cr, 18, 50, 20, 96, 30, 120);
    cairo_curve_to(cr, 40, 96, 40, 70, 52, 52);
    cairo_close_path(cr);
    fillOutlined(cr, mane);
    pathEllipse(cr, 70, 52, 36, 30);
    fillOutlined(cr, coat);
    pathEllipse(cr, 92, 64, 22, 17);
    fillOutlined(cr, pal::kPinkLight, 0.8);
    pathCircle(cr, 96, 62, 3);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 26);
    cairo_line_to(cr, 56, 6);
    cairo_line_to(cr, 66, 24);
    cairo_close_path(cr);
    fillOutlined(cr, coat, 0.8);
    pathCircle(cr, 70, 44, 6);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
    pathCircle(cr, 72, 42, 2);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The forelock goes on last to cover the base of the ear.
    cairo_move_to(cr, 44, 22);
    cairo_curve_to(cr, 60, 10, 80, 16, 84, 26);
    cairo_curve_to(cr, 70, 22, 56, 24, 48, 34);
    cairo_close_path(cr);
    fillOutlined(cr, mane, 0.8);
  });
}

Surface lambBody() {
  return drawWithShadow(160, 110, [](cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
      pathRoundedRect(cr, 30 + i * 28, 60, 14, 40, 6);
      fillOutlined(cr, pal::kInk.lighter(0.35));
    }
    pathCloud(cr, 80, 50, 150, 100);
    fillOutlined(cr, pal::kWhite);
    // The tail is on the right because the head picture sits to the left of the body's centre.
    pathCircle(cr, 138, 46, 10);
    fillOutlined(cr, pal::kWhite, 0.8);
  });
}

Surface lambHead() {
  return drawWithShadow(104, 100, [](cairo_t* cr) {
    cairo_translate(cr, 8, 2);
    pathEllipse(cr, 42, 56, 24, 30);
    fillOutlined(cr, pal::kInk.lighter(0.45));
    for (int s = -1; s <= 1; s += 2) {
      pathEllipse(cr, 42 + s * 28, 46, 13, 7);
      fillOutlined(cr, pal::kInk.lighter(0.45), 0.8);
    }
    // The wool follows the face and ears so that it lies over the forehead.
    pathCloud(cr, 44, 28, 64, 40);
    fillOutlined(cr, pal::kWhite, 0.8);
    for (int s = -1; s <= 1; s += 2) {
      pathCircle(cr, 42 + s * 9, 56, 5);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      pathCircle(cr, 42 + s * 9, 57, 2.6);
      setColor(cr, pal::kInk);
      cairo_fill(cr);
    }
    pathEllipse(cr, 42, 74, 7, 4);
    setColor(cr, pal::kCheek);
    cairo_fill(cr);
  });
}

Surface bearOnCloud() {
  // Centred on the bear; his paws are separate pictures 62 units either side, 13 lower.
  return drawWithShadow(190, 210, [](cairo_t* cr) {
    const Rgb fur = pal::kWood;
    const double cx = 95, cy = 105;
    pathEllipse(cr, cx, cy + 10, 44, 40);
    fillOutlinedV(cr, fur, fur.darker(0.08));
    pathEllipse(cr, cx, cy + 18, 26, 24);
    setColor(cr, fur.lighter(0.4));
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
      pathCircle(cr, cx + s * 36, cy - 74, 16);
      fillOutlined(cr, fur);
      pathCircle(cr, cx + s * 36, cy - 74, 8);
      setColor(cr, pal::kPinkLight);
      cairo_fill(cr);
    }
    // The ears are centred about 47 from the head's centre, just outside its radius of 44, so
    // painting the head after them tucks their inner parts behind it.
    pathCircle(cr, cx, cy - 44, 44);
    fillOutlinedV(cr, fur.lighter(0.1), fur);
    pathEllipse(cr, cx, cy - 30, 18, 13);
    setColor(cr, fur.lighter(0.45));
    cairo_fill(cr);
    pathEllipse(cr, cx, cy - 36, 7, 5);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
      pathCircle(cr, cx + s * 16, cy - 52, 5);
      setColor(cr, pal::kInk);
      cairo_fill(cr);
      pathEllipse(cr, cx + s * 28, cy - 34, 8, 5);
      setColor(cr, pal::kCheek, 0.8);
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 28, 8, 0.4, kPi - 0.4);
    strokeDevice(cr, pal::kInk, 3.5);
    // The cloud is painted last, over the lower body, so that the bear sits in it and needs no
    // legs.
    pathCloud(cr, cx, cy + 62, 186, 96);
    fillOutlined(cr, pal::kWhite);
  });
}

Surface bearPaw(int side) {
  const double s = side == 0 ? -1 : 1;
  return drawWithShadow(76, 104, [&](cairo_t* cr) {
    cairo_translate(cr, 3, 4);
    // An arm raised from the bear's shoulder (towards the picture's inner bottom corner).
    cairo_new_path(cr);
    // The sign s mirrors the arm: for side 0 it leans from x 53 at the shoulder to 33 at the hand,
    // otherwise from 17 to 37. Given the paw pictures' offsets, the shoulder ends 44 to the side
    // of the bear's centre and 43 below it.
    cairo_move_to(cr, 35 - s * 18, 78);
    cairo_line_to(cr, 35 + s * 2, 30);
    strokeBand(cr, 22, pal::kWood);
    pathCircle(cr, 35 + s * 2, 26, 17);
    fillOutlined(cr, pal::kWood);
    pathEllipse(cr, 35 + s * 2, 29, 8, 7);
    setColor(cr, pal::kPinkLight);
    cairo_fill(cr);
  }, Shadow{2, 3, 3, 0.2});
}

Surface licensorMark() {
  return drawWithShadow(180, 76, [](cairo_t* cr) {
    pathRoundedRect(cr, 8, 8, 160, 56, 28);
    fillOutlinedV(cr, pal::kLilac.lighter(0.25), pal::kPurple);
    pathCircle(cr, 50, 36, 16);
    fillOutlinedV(cr, pal::kSun, pal::kOrange, 0.7);
    cairo_save(cr);
    cairo_translate(cr, 50, 36);
    cairo_rotate(cr, -0.35);
    // The ring is tilted about 20 degrees, right end up, while its path is built; the stroke
    // follows the restore so the pen is not affected by the tilt.
    pathEllipse(cr, 0, 0, 30, 9);
    cairo_restore(cr);
    strokeDevice(cr, pal::kWhite, 4);
    for (int i = 0; i < 3; ++i) {
      pathStar(cr, 96 + i * 24, 36, 9, 4, 5, 0, 0.4);
      setColor(cr, pal::kWhite, 0.9);
      cairo_fill(cr);
    }
  }, Shadow{2, 3, 3, 0.25});
}

}  // namespace assetgen::art
