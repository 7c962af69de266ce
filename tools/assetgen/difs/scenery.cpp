// The scenery kit of the spot-the-differences pictures. Everything is drawn flat with the art
// kit's ink line; decorations stay small and simple so the twenty objects stand out on them.
#include "difs/scenery.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen::difs {

using namespace art;

namespace {
// Cairo measures angles in radians, and with y growing downwards they turn clockwise on the
// picture. So an arc from kPi to 2 * kPi is the upper half of a circle and one from 0 to kPi the
// lower half.
constexpr double kPi = 3.14159265358979323846;
}

void gradientRect(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  // Both ends have x = 0, so the colour changes with y alone. The ends sit on the rectangle's own
  // top and bottom, so it shows the full range from `top` to `bottom`.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the pattern once it is the source, so this only gives
  // up the one taken at creation. Without it each call would leak a pattern.
  cairo_pattern_destroy(g);
}

// `band` must be above zero, or the loop would never reach the bottom edge.
void stripes(cairo_t* cr, double x, double y, double w, double h, double band, Rgb a, Rgb b) {
  for (int i = 0; y + i * band < y + h; ++i) {
    // The last stripe is cut to what is left of the height: h = 20 with band = 8 gives stripes of
    // 8, 8 and 4.
    cairo_rectangle(cr, x, y + i * band, w, std::min(band, y + h - (y + i * band)));
    setColor(cr, i % 2 ? b : a);
    cairo_fill(cr);
  }
}

void chequer(cairo_t* cr, double x, double y, double w, double h, double cell, Rgb a, Rgb b) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // Cells are drawn whole, so the last row and column may stick out. With h = 160 and cell = 48
  // the fourth row covers 144 to 192 and the clip cuts it at 160. A clip can only shrink, so the
  // save and restore around it are needed to give later drawing the full picture back.
  cairo_clip(cr);
  for (int j = 0; j * cell < h; ++j)
    for (int i = 0; i * cell < w; ++i) {
      cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
      setColor(cr, (i + j) % 2 ? b : a);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

void dots(cairo_t* cr, Dice& dice, double x, double y, double w, double h, double cell,
          double radius, Rgb c, double alpha) {
  for (double gy = y; gy < y + h; gy += cell)
    for (double gx = x; gx < x + w; gx += cell) {
      // Each grid cell gets one dot at a random place inside it, which keeps the spread even
      // without visible rows. The shift can be nearly a whole cell, so dots from the last row or
      // column may land past the rectangle's edge.
      pathCircle(cr, gx + dice.uniform(0, cell), gy + dice.uniform(0, cell),
                 radius * dice.uniform(0.7, 1.2));
    }
  // All the dots are filled as one path, so where two overlap the see-through colour is laid down
  // once and does not darken.
  setColor(cr, c, alpha);
  cairo_fill(cr);
}

void sun(cairo_t* cr, double cx, double cy, double r, bool face) {
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * kPi * i / 12;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    // One ray, built along the positive x axis and turned into place by the rotation, 30 degrees
    // per step. It runs from 1.15 r to 1.57 r, so r = 30 gives rays from 34.5 to 47.1 and a small
    // gap around the disc. Path points are fixed when they are added, so restoring the matrix does
    // not move them.
    pathRoundedRect(cr, r * 1.15, -r * 0.12, r * 0.42, r * 0.24, r * 0.12);
    cairo_restore(cr);
  }
  fillOutlined(cr, pal::kOrange.lighter(0.25), 0.6);
  pathCircle(cr, cx, cy, r);
  // The inner circle is shifted up and to the left of the centre, which puts the pale highlight
  // there instead of in the middle.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.96, 0.6);
  cairo_pattern_add_color_stop_rgb(g, 1, pal::kSun.r, pal::kSun.g, pal::kSun.b);
  cairo_set_source(cr, g);
  // The path is kept because the ink outline below strokes the same circle.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokeInk(cr);
  if (!face) return;
  pathCircle(cr, cx - r * 0.32, cy - r * 0.12, r * 0.09);
  pathCircle(cr, cx + r * 0.32, cy - r * 0.12, r * 0.09);
  setColor(cr, pal::kInk);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The arc passes through 0.5 * kPi, the lowest point of its circle, so the mouth curves up at
  // both ends.
  cairo_arc(cr, cx, cy + r * 0.05, r * 0.38, 0.2 * kPi, 0.8 * kPi);
  strokeDevice(cr, pal::kInk, 4);
  pathCircle(cr, cx - r * 0.55, cy + r * 0.2, r * 0.14);
  pathCircle(cr, cx + r * 0.55, cy + r * 0.2, r * 0.14);
  setColor(cr, pal::kCheek, 0.8);
  cairo_fill(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double h, double alpha) {
  pathCloud(cr, cx, cy, w, h);
  setColor(cr, pal::kWhite, alpha);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, devicePx(cr, kOutline * 0.6));
  // The outline takes a darker sky blue instead of ink, and the same alpha as the fill, so a faint
  // cloud fades as a whole.
  setColor(cr, pal::kSkyLight.darker(0.25), alpha);
  cairo_stroke(cr);
}

void rainbowArc(cairo_t* cr, double cx, double cy, double r, double band) {
  static constexpr Rgb kBands[] = {pal::kRed,   pal::kOrange, pal::kYellow,
                                   pal::kGrass, pal::kBlue,   pal::kPurple};
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    // r is the outer edge of the whole rainbow, and each stroke runs along the middle of its band.
    // With r = 42 and band = 7 the radii are 38.5, 31.5 and so on down to 3.5, so r should be at
    // least six bands.
    cairo_arc(cr, cx, cy, r - band * i - band / 2, kPi, 2 * kPi);
    cairo_set_line_width(cr, band);
    setColor(cr, kBands[i].lighter(0.35), 0.85);
    cairo_stroke(cr);
  }
}

void twinkles(cairo_t* cr, Dice& dice, double x, double y, double w, double h, int n, Rgb c,
              double alpha) {
  for (int i = 0; i < n; ++i) {
    const double px = x + dice.uniform(0, w), py = y + dice.uniform(0, h);
    // Roughly a third of the n marks become stars and the rest dots. They share one colour and one
    // fill after the loop.
    if (dice.uniform(0, 1) < 0.35) {
      pathStar(cr, px, py, dice.uniform(5, 9), 2.2, 4, 0, 0.3);
    } else {
      pathCircle(cr, px, py, dice.uniform(1.2, 2.6));
    }
  }
  setColor(cr, c, alpha);
  cairo_fill(cr);
}

void hill(cairo_t* cr, double y0, double amp, double period, double phase, Rgb c, bool outline) {
  cairo_new_path(cr);
  // The shape starts and ends 10 pixels outside the picture, so the outline down its sides and
  // along its bottom is not seen.
  cairo_move_to(cr, -10, kPictureH + 10);
  for (int x = -10; x <= kPictureW + 10; x += 6)
    cairo_line_to(cr, x,
                  y0 + amp * std::sin(x / period + phase) +
                      amp * 0.35 * std::sin(x / (period * 0.47) + phase * 1.7));
  cairo_line_to(cr, kPictureW + 10, kPictureH + 10);
  cairo_close_path(cr);
  if (outline) {
    fillOutlined(cr, c, 0.8);
  } else {
    setColor(cr, c);
    cairo_fill(cr);
  }
}

// Each tuft is three blades rising from (px, py), which is its foot. The tallest is 18 * s, so a
// tuft may reach about 22 pixels above the rectangle.
void grassTufts(cairo_t* cr, Dice& dice, double x, double y, double w, double h, int n, Rgb c) {
  for (int i = 0; i < n; ++i) {
    const double px = x + dice.uniform(0, w), py = y + dice.uniform(0, h);
    const double s = dice.uniform(0.7, 1.2);
    cairo_move_to(cr, px - 7 * s, py);
    cairo_curve_to(cr, px - 6 * s, py - 6 * s, px - 8 * s, py - 10 * s, px - 10 * s, py - 14 * s);
    cairo_move_to(cr, px, py);
    cairo_curve_to(cr, px, py - 8 * s, px + 1 * s, py - 12 * s, px + 2 * s, py - 18 * s);
    cairo_move_to(cr, px + 7 * s, py);
    cairo_curve_to(cr, px + 6 * s, py - 6 * s, px + 8 * s, py - 9 * s, px + 11 * s, py - 12 * s);
  }
  // All blades are stroked together here. The round cap and the width stay set on the context
  // after the call.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3);
  setColor(cr, c);
  cairo_stroke(cr);
}

void meadowSpecks(cairo_t* cr, Dice& dice, double x, double y, double w, double h, int n) {
  for (int i = 0; i < n; ++i) {
    const double px = x + dice.uniform(0, w), py = y + dice.uniform(0, h);
    // The petal colour follows the index and uses no dice, so the three colours come in equal
    // shares, give or take one flower.
    const Rgb petal = i % 3 == 0 ? pal::kWhite : (i % 3 == 1 ? pal::kPinkLight : pal::kYellow);
    for (int p = 0; p < 4; ++p) {
      const double a = kPi / 2 * p;
      // Four petals sit a quarter turn apart. Neighbouring centres are about 4.5 apart and the
      // circles 5.2 across, so they touch and the orange middle covers the join.
      pathCircle(cr, px + 3.2 * std::cos(a), py + 3.2 * std::sin(a), 2.6);
    }
    setColor(cr, petal, 0.9);
    cairo_fill(cr);
    pathCircle(cr, px, py, 1.6);
    setColor(cr, pal::kOrange);
    cairo_fill(cr);
  }
}

void path(cairo_t* cr, double topX, double topY, double topW, double bottomX, double bottomW,
          Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, topX - topW / 2, topY);
  // The control points lie outside the straight line between the ends, so the path spreads as it
  // comes nearer. The right edge below mirrors this one in reverse order, as it is drawn from the
  // bottom up; change both together.
  cairo_curve_to(cr, topX - topW, topY + 120, bottomX - bottomW / 2 - 40, kPictureH - 120,
                 bottomX - bottomW / 2, kPictureH + 10);
  cairo_line_to(cr, bottomX + bottomW / 2, kPictureH + 10);
  cairo_curve_to(cr, bottomX + bottomW / 2 + 40, kPictureH - 120, topX + topW, topY + 120,
                 topX + topW / 2, topY);
  cairo_close_path(cr);
  fillOutlined(cr, c, 0.7);
}

void rock(cairo_t* cr, double cx, double cy, double w, double h, Rgb c) {
  // Six x, y pairs going round from the bottom left. The count passed below is of points, not
  // numbers, so it must change with the array. The first and last share one height, which gives
  // the rock its base.
  const double xy[] = {cx - w / 2,    cy + h / 2,    cx - w * 0.42, cy - h * 0.1,
                       cx - w * 0.15, cy - h / 2,    cx + w * 0.25, cy - h * 0.42,
                       cx + w / 2,    cy + h * 0.05, cx + w * 0.45, cy + h / 2};
  pathSmoothClosed(cr, xy, 6);
  fillOutlinedV(cr, c.lighter(0.15), c.darker(0.1), 0.7);
  gloss(cr, cx - w * 0.12, cy - h * 0.2, w * 0.2, h * 0.16, 0.35);
}

void bush(cairo_t* cr, double cx, double cy, double w, Rgb c) {
  pathCloud(cr, cx, cy, w, w * 0.62);
  fillOutlinedV(cr, c.lighter(0.12), c.darker(0.08), 0.8);
}

void tree(cairo_t* cr, double cx, double base, double crownY, double crownW, double crownH,
          Rgb crown) {
  // The trunk is 0.16 of the crown's width but at least 22, so the minimum holds for crowns
  // narrower than 137.5.
  const double tw = std::max(22.0, crownW * 0.16);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - tw * 0.8, base);
  // The trunk runs up to the crown's centre and is drawn first, so the crown hides its flat top.
  cairo_curve_to(cr, cx - tw * 0.45, base - 40, cx - tw * 0.5, crownY + 30, cx - tw * 0.45, crownY);
  cairo_line_to(cr, cx + tw * 0.45, crownY);
  cairo_curve_to(cr, cx + tw * 0.5, crownY + 30, cx + tw * 0.45, base - 40, cx + tw * 0.8, base);
  cairo_close_path(cr);
  fillOutlinedV(cr, pal::kBrown.lighter(0.2), pal::kBrown, 0.8);
  pathCloud(cr, cx, crownY, crownW, crownH * 1.25);
  fillOutlinedV(cr, crown.lighter(0.15), crown.darker(0.1), 0.9);
  pathEllipse(cr, cx - crownW * 0.18, crownY - crownH * 0.18, crownW * 0.16, crownH * 0.1);
  setColor(cr, pal::kWhite, 0.22);
  cairo_fill(cr);
}

void pine(cairo_t* cr, double cx, double base, double h, Rgb c, bool snow) {
  pathRoundedRect(cr, cx - 7, base - h * 0.18, 14, h * 0.18, 4);
  fillOutlined(cr, pal::kBrown, 0.6);
  for (int tier = 0; tier < 3; ++tier) {
    // Measured up from the base for h = 100, the three tiers run from 100 to 42, 76 to 28 and 52
    // to 14, each wider than the last. Later tiers are painted over the hem of the one above, and
    // the lowest hides the top of the trunk, which is 18 high.
    const double top = base - h + tier * h * 0.24, bottom = base - h * 0.42 + tier * h * 0.14;
    const double half = h * (0.2 + 0.09 * tier);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + half * 0.4, top + (bottom - top) * 0.5, cx + half * 0.8, bottom - 8,
                   cx + half, bottom);
    cairo_curve_to(cr, cx + half * 0.3, bottom + 8, cx - half * 0.3, bottom + 8, cx - half, bottom);
    cairo_curve_to(cr, cx - half * 0.8, bottom - 8, cx - half * 0.4, top + (bottom - top) * 0.5, cx,
                   top);
    cairo_close_path(cr);
    fillOutlinedV(cr, c.lighter(0.12), c.darker(0.1), 0.7);
    if (snow) {
      // The snow ends just above the next tier's tip, so that tier does not cover it: for h = 100
      // the first patch stops about 76.2 above the base and the next tip is at 76.
      pathEllipse(cr, cx, top + (bottom - top) * 0.25, half * 0.28, (bottom - top) * 0.16);
      setColor(cr, pal::kWhite, 0.95);
      cairo_fill(cr);
    }
  }
}

void palm(cairo_t* cr, double baseX, double base, double topX, double topY) {
  cairo_new_path(cr);
  cairo_move_to(cr, baseX - 12, base);
  cairo_curve_to(cr, baseX - 8, base - 120, topX - 16, topY + 100, topX - 6, topY);
  cairo_line_to(cr, topX + 6, topY);
  cairo_curve_to(cr, topX - 2, topY + 100, baseX + 10, base - 120, baseX + 12, base);
  cairo_close_path(cr);
  fillOutlinedV(cr, pal::kWood, pal::kBrown, 0.7);
  for (int i = 0; i < 6; ++i) {
    // The six angles run from -0.95 to 0.95 of kPi in even steps, so the fronds are symmetric left
    // and right. The added 30 in ey pulls every tip down, which makes them droop.
    const double a = kPi * (-0.95 + 0.38 * i);
    const double ex = topX + 95 * std::cos(a), ey = topY + 60 * std::sin(a) + 30;
    cairo_new_path(cr);
    cairo_move_to(cr, topX, topY);
    cairo_curve_to(cr, topX + 40 * std::cos(a), topY - 30 + 20 * std::sin(a), ex - 10 * std::cos(a),
                   ey - 30, ex, ey);
    cairo_curve_to(cr, ex - 30 * std::cos(a), ey - 12, topX + 30 * std::cos(a), topY + 6, topX,
                   topY + 8);
    cairo_close_path(cr);
    fillOutlinedV(cr, pal::kGrass.lighter(0.1), pal::kGrassDark, 0.6);
  }
}

void reeds(cairo_t* cr, double x, double base, double h, int n) {
  for (int i = 0; i < n; ++i) {
    // The heights vary by a fixed pattern, without dice: the first five reeds get 0.75, 0.875, 1,
    // 0.8125 and 0.9375 of h, and then it repeats.
    const double px = x + i * 12, hh = h * (0.75 + 0.25 * ((i * 37) % 5) / 4.0);
    cairo_new_path(cr);
    cairo_move_to(cr, px, base);
    cairo_curve_to(cr, px + 2, base - hh * 0.5, px + 5, base - hh * 0.8, px + 8, base - hh);
    strokeDevice(cr, pal::kGrassDark, 4);
    // Every second reed, starting with the first, carries a brown head centred close to the stem's
    // tip.
    if (i % 2 == 0) {
      pathRoundedRect(cr, px + 3, base - hh - 4, 9, 26, 4.5);
      fillOutlined(cr, pal::kBrown, 0.5);
    }
  }
}

void seaweed(cairo_t* cr, double x, double base, double h, Rgb c, double sway) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - 9, base);
  // The lower control points move by +sway and the upper ones by -sway, which bends the blade into
  // an S. The other edge uses the same shifts, so the blade keeps its thickness. A negative sway
  // mirrors it.
  cairo_curve_to(cr, x - 9 + sway, base - h * 0.35, x - 4 - sway, base - h * 0.7, x + sway * 0.5,
                 base - h);
  cairo_curve_to(cr, x + 4 - sway, base - h * 0.7, x + 9 + sway, base - h * 0.35, x + 9, base);
  cairo_close_path(cr);
  fillOutlinedV(cr, c.lighter(0.15), c.darker(0.1), 0.6);
}

void fence(cairo_t* cr, double x0, double x1, double y0, double y1, Rgb c) {
  const double h = y1 - y0;
  // The rails come first so that the pickets cover them, and they run 10 past each end.
  pathRoundedRect(cr, x0 - 10, y0 + h * 0.25, x1 - x0 + 20, 12, 5);
  fillOutlined(cr, c.darker(0.06), 0.6);
  pathRoundedRect(cr, x0 - 10, y0 + h * 0.68, x1 - x0 + 20, 12, 5);
  fillOutlined(cr, c.darker(0.06), 0.6);
  // Pickets are 22 wide with gaps of 12. The last one only has to start before x1, so it may reach
  // up to 22 beyond it.
  for (double x = x0; x < x1; x += 34) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y1);
    cairo_line_to(cr, x, y0 + 10);
    cairo_line_to(cr, x + 11, y0);
    cairo_line_to(cr, x + 22, y0 + 10);
    cairo_line_to(cr, x + 22, y1);
    cairo_close_path(cr);
    fillOutlined(cr, c, 0.6);
  }
}

void window(cairo_t* cr, double x, double y, double w, double h, Rgb frame, Rgb viewTop,
            Rgb viewBottom) {
  pathRoundedRect(cr, x, y, w, h, 10);
  fillOutlined(cr, frame, 0.8);
  // The frame is 10 wide at any size, so w and h must be over 20 to leave any glass.
  const double m = 10;
  pathRoundedRect(cr, x + m, y + m, w - 2 * m, h - 2 * m, 6);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, viewTop.r, viewTop.g, viewTop.b);
  cairo_pattern_add_color_stop_rgb(g, 1, viewBottom.r, viewBottom.g, viewBottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokeInk(cr, 0.5);
  pathRoundedRect(cr, x + w / 2 - 4, y + m, 8, h - 2 * m, 3);
  pathRoundedRect(cr, x + m, y + h / 2 - 4, w - 2 * m, 8, 3);
  fillOutlined(cr, frame, 0.4);
  cairo_new_path(cr);
  cairo_move_to(cr, x + m + 8, y + h * 0.4);
  cairo_line_to(cr, x + m + w * 0.18, y + m + 6);
  strokeDevice(cr, pal::kWhite, 5, 0.6);
}

void curtains(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  for (int side = 0; side < 2; ++side) {
    // ox is the outer edge and dir points inwards, so one set of offsets draws both curtains as
    // mirror images.
    const double ox = side == 0 ? x : x + w, dir = side == 0 ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, ox - dir * 6, y);
    cairo_line_to(cr, ox + dir * w * 0.26, y);
    cairo_curve_to(cr, ox + dir * w * 0.2, y + h * 0.4, ox + dir * w * 0.08, y + h * 0.55,
                   ox + dir * w * 0.14, y + h);
    cairo_line_to(cr, ox - dir * 6, y + h);
    cairo_close_path(cr);
    fillOutlinedV(cr, c.lighter(0.15), c, 0.7);
  }
  // The rod is drawn last and reaches from y - 10 to y + 4, which covers the curtains' top edges.
  pathRoundedRect(cr, x - 14, y - 10, w + 28, 14, 7);
  fillOutlined(cr, pal::kWood, 0.6);
}

void shelf(cairo_t* cr, double x0, double x1, double y, Rgb c) {
  pathRoundedRect(cr, x0, y, x1 - x0, 14, 4);
  fillOutlinedV(cr, c.lighter(0.1), c.darker(0.08), 0.7);
  // Both brackets end up 18 in from the ends, since the right one starts at x1 - 30 and is 12
  // wide. They hang to y + 34, so leave that much room under a shelf.
  for (double bx : {x0 + 18, x1 - 30}) {
    cairo_new_path(cr);
    cairo_move_to(cr, bx, y + 14);
    cairo_line_to(cr, bx + 12, y + 14);
    cairo_line_to(cr, bx + 12, y + 34);
    cairo_close_path(cr);
    fillOutlined(cr, c.darker(0.1), 0.5);
  }
}

void table(cairo_t* cr, double x0, double x1, double y, double floor, Rgb c) {
  for (double lx : {x0 + 16, x1 - 34}) {
    // The legs start 10 below the top's upper edge and are drawn first, so the 20 thick top hides
    // where they join. `floor` must be more than y + 10.
    pathRoundedRect(cr, lx, y + 10, 18, floor - y - 10, 5);
    fillOutlinedV(cr, c, c.darker(0.15), 0.7);
  }
  pathRoundedRect(cr, x0, y, x1 - x0, 20, 8);
  fillOutlinedV(cr, c.lighter(0.12), c.darker(0.05), 0.8);
}

void floorBoards(cairo_t* cr, double y0, Rgb c) {
  gradientRect(cr, 0, y0, kPictureW, kPictureH - y0, c.lighter(0.08), c.darker(0.06));
  cairo_new_path(cr);
  for (double y = y0 + 34; y < kPictureH; y += 38) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kPictureW, y);
  }
  int row = 0;
  for (double y = y0; y < kPictureH; y += 38, ++row) {
    // Joints are 140 apart and odd rows shift by half of that: 40, 180, 320 and 460, then 110, 250
    // and 390. The row step of 38 must match the loop above, or the joints would cross the long
    // lines.
    for (double x = (row % 2) * 70 + 40; x < kPictureW; x += 140) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + 34);
    }
  }
  strokeDevice(cr, c.darker(0.25), 2.5, 0.6);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, y0);
  cairo_line_to(cr, kPictureW, y0);
  strokeInk(cr, 0.7);
}

void rug(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, Rgb rim) {
  pathEllipse(cr, cx, cy, rx, ry);
  fillOutlined(cr, rim, 0.7);
  pathEllipse(cr, cx, cy, rx - 14, ry - 9);
  setColor(cr, c);
  cairo_fill(cr);
  pathEllipse(cr, cx, cy, rx - 30, ry - 19);
  cairo_set_line_width(cr, 4);
  const double dash[] = {10, 8};
  cairo_set_dash(cr, dash, 2, 0);
  setColor(cr, pal::kWhite, 0.7);
  cairo_stroke(cr);
  // The dash pattern belongs to the context, so it is cleared here; otherwise later outlines would
  // come out dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int flags) {
  // Gives the point at t on the same cubic curve that is drawn as the string below. The control
  // points are written out in both places and must stay equal, or the flags would leave the
  // string.
  auto at = [&](double t, double& x, double& y) {
    const double u = 1 - t;
    const double cx0 = x0 + (x1 - x0) / 3, cx1 = x0 + 2 * (x1 - x0) / 3;
    x = u * u * u * x0 + 3 * u * u * t * cx0 + 3 * u * t * t * cx1 + t * t * t * x1;
    y = u * u * u * y0 + 3 * u * u * t * (y0 + sag) + 3 * u * t * t * (y1 + sag) + t * t * t * y1;
  };
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1);
  strokeDevice(cr, pal::kInk, 3);
  // The ends stay bare, so there are flags - 1 of them: 7 gives six. The control points sit at
  // thirds of the width, so even steps in t are even steps in x. The string's middle hangs 0.75 *
  // sag below the average of its ends.
  for (int i = 1; i < flags; ++i) {
    double x, y;
    at(static_cast<double>(i) / flags, x, y);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 13, y);
    cairo_line_to(cr, x + 13, y);
    cairo_line_to(cr, x, y + 28);
    cairo_close_path(cr);
    fillOutlined(cr, rainbow(i), 0.5);
  }
}

void awning(cairo_t* cr, double x0, double x1, double y, double h, Rgb a, Rgb b) {
  // Strips are as near to 40 wide as a whole number allows: a width of 237 gives 6 strips of 39.5.
  // At least two are drawn, so both colours show.
  const int n = std::max(2, static_cast<int>(std::round((x1 - x0) / 40)));
  const double sw = (x1 - x0) / n;
  for (int i = 0; i < n; ++i) {
    const double sx = x0 + i * sw;
    cairo_new_path(cr);
    cairo_move_to(cr, sx, y);
    cairo_line_to(cr, sx + sw, y);
    cairo_line_to(cr, sx + sw, y + h);
    // The arc goes from the strip's right edge through its lowest point to the left edge. The
    // scallop therefore hangs half a strip's width below y + h.
    cairo_arc(cr, sx + sw / 2, y + h, sw / 2, 0, kPi);
    cairo_close_path(cr);
    fillOutlined(cr, i % 2 ? b : a, 0.6);
  }
}

void waveLine(cairo_t* cr, double x0, double x1, double y, double amp, double period, Rgb c,
              double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y);
  for (double x = x0; x <= x1; x += 4)
    cairo_line_to(cr, x, y + amp * std::sin(x / period * 2 * kPi));
  strokeDevice(cr, c, width);
}

void water(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, int waveRows) {
  gradientRect(cr, 0, y0, kPictureW, y1 - y0, top, bottom);
  for (int i = 0; i < waveRows; ++i) {
    // Spaces the rows evenly with room at both edges: three rows over a height of 340 fall at 60,
    // 160 and 260 below y0. Odd rows are shifted sideways so that the waves do not stack up.
    const double y = y0 + (y1 - y0) * (i + 0.6) / (waveRows + 0.4);
    const double off = (i % 2) * 60;
    for (double x = 20 + off; x < kPictureW; x += 130)
      waveLine(cr, x, x + 50, y, 4, 25, pal::kWhite, 3.5);
  }
}

void bubbles(cairo_t* cr, Dice& dice, double x, double y, double w, double h, int n) {
  for (int i = 0; i < n; ++i) {
    const double px = x + dice.uniform(0, w), py = y + dice.uniform(0, h), r = dice.uniform(3, 9);
    pathCircle(cr, px, py, r);
    cairo_set_line_width(cr, 2.2);
    setColor(cr, pal::kWhite, 0.75);
    cairo_stroke(cr);
    // A small glint up and to the left of the centre. It scales with r, so it stays inside the rim
    // of every bubble.
    pathCircle(cr, px - r * 0.35, py - r * 0.35, r * 0.25);
    setColor(cr, pal::kWhite, 0.8);
    cairo_fill(cr);
  }
}

// The roof rises 0.42 * w above the walls, so the whole house is h + 0.42 * w tall. Its lower edge
// overlaps the wall by 6, which hides the wall's rounded top corners.
void house(cairo_t* cr, double x, double base, double w, double h, Rgb wall, Rgb roof) {
  pathRoundedRect(cr, x, base - h, w, h, 6);
  fillOutlinedV(cr, wall.lighter(0.1), wall.darker(0.05), 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 14, base - h + 6);
  cairo_line_to(cr, x + w / 2, base - h - w * 0.42);
  cairo_line_to(cr, x + w + 14, base - h + 6);
  cairo_close_path(cr);
  fillOutlinedV(cr, roof.lighter(0.1), roof.darker(0.08), 0.8);
  const double dw = w * 0.24, dh = h * 0.45;
  pathRoundedRect(cr, x + w / 2 - dw / 2, base - dh, dw, dh, dw * 0.45);
  fillOutlined(cr, pal::kWood.darker(0.1), 0.6);
  pathCircle(cr, x + w / 2 + dw * 0.25, base - dh * 0.45, 2.5);
  setColor(cr, pal::kInk);
  cairo_fill(cr);
  // Across the width the windows take 0.08 to 0.28 and 0.72 to 0.92, clear of the door at 0.38 to
  // 0.62. As window() uses a fixed frame, w must be over 100 for any glass: a house 150 wide gets
  // windows of 30 with 10 of glass.
  const double ww = w * 0.2;
  window(cr, x + w * 0.08, base - h * 0.8, ww, ww, pal::kWhite, pal::kSkyLight, pal::kSky);
  window(cr, x + w * 0.92 - ww, base - h * 0.8, ww, ww, pal::kWhite, pal::kSkyLight, pal::kSky);
}

}  // namespace assetgen::difs
