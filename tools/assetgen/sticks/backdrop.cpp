// The backdrop painter: sky or wall, ground or floor, then the props in the order the place's
// description lists them, each spread across the width with its seeded dice. Props stay flat
// and calm (the art kit's palette and ink line) so the stickers and hidden details stand out.
#include "sticks/backdrop.hpp"

#include <algorithm>
#include <cmath>

#include "difs/scenery.hpp"

namespace assetgen::sticks {

using namespace art;
namespace sc = assetgen::difs;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A wavy band from its top line y0 down to `bottom`, across the whole width.
void band(cairo_t* cr, double width, double y0, double bottom, double amp, double period,
          double phase, Rgb c, bool outline = true) {
  // The outline starts and ends 10 px outside the canvas, so its upright sides are not seen. The
  // last wave point lies beyond width + 4, which keeps the closing edge out of the picture too.
  cairo_new_path(cr);
  cairo_move_to(cr, -10, bottom);
  // `period` is a divisor, not a wavelength: 70 gives a main wave of about 440 px. The second,
  // shorter sine breaks the regularity. Together they stay within 1.35 * amp of y0, so amp 8 moves
  // the line by at most 10.8 px.
  for (double x = -10; x <= width + 10; x += 6)
    cairo_line_to(cr, x,
                  y0 + amp * std::sin(x / period + phase) +
                      amp * 0.35 * std::sin(x / (period * 0.47) + phase * 1.7));
  cairo_line_to(cr, width + 10, bottom);
  cairo_close_path(cr);
  if (outline) {
    fillOutlined(cr, c, 0.7);
  } else {
    setColor(cr, c);
    cairo_fill(cr);
  }
}

// Peaks stand 150 to 230 px apart but are 220 to 340 px wide, so they mostly overlap, each painted
// over the one to its left. All throws come from the caller's dice, so one more or one fewer here
// shifts every prop painted afterwards.
void mountains(cairo_t* cr, Dice& d, double w, double hz, Rgb c, bool snow) {
  for (double x = -60; x < w + 60; x += d.uniform(150, 230)) {
    const double h = d.uniform(140, 230), half = d.uniform(110, 170);
    cairo_new_path(cr);
    cairo_move_to(cr, x - half, hz + 4);
    cairo_line_to(cr, x, hz - h);
    cairo_line_to(cr, x + half, hz + 4);
    cairo_close_path(cr);
    fillOutlined(cr, c.mix(pal::kLilac, d.uniform(0, 0.3)), 0.6);
    if (!snow) continue;
    cairo_new_path(cr);
    // At 0.72 of the height a triangle is 0.28 of its base wide, so the cap's outer corners sit on
    // the slopes. With h 200 and half 140 they lie 39 px either side of the peak and 144 px up;
    // the two inner points, 156 and 140 px up, make the ragged lower edge.
    cairo_move_to(cr, x - half * 0.28, hz - h * 0.72);
    cairo_line_to(cr, x, hz - h);
    cairo_line_to(cr, x + half * 0.28, hz - h * 0.72);
    cairo_line_to(cr, x + half * 0.1, hz - h * 0.78);
    cairo_line_to(cr, x - half * 0.08, hz - h * 0.7);
    cairo_close_path(cr);
    fillOutlined(cr, pal::kWhite, 0.4);
  }
}

void volcano(cairo_t* cr, double cx, double hz) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 190, hz + 4);
  cairo_line_to(cr, cx - 45, hz - 210);
  cairo_line_to(cr, cx + 45, hz - 210);
  cairo_line_to(cr, cx + 190, hz + 4);
  cairo_close_path(cr);
  fillOutlinedV(cr, Rgb{0.62, 0.45, 0.40}, Rgb{0.45, 0.32, 0.30}, 0.6);
  // Four puffs climb from just above the crater to the right, growing as they go: the first at (cx
  // - 30, hz - 240) with size 60, the last at (cx + 36, hz - 324) with size 90.
  for (int i = 0; i < 4; ++i)
    sc::cloud(cr, cx - 30 + i * 22, hz - 240 - i * 28, 60 + i * 10, 34, 0.8);
}

void boards(cairo_t* cr, double w, double h, double y0, Rgb c) {
  sc::gradientRect(cr, 0, y0, w, h - y0, c.lighter(0.08), c.darker(0.08));
  // Seams lie at y0 + 30, y0 + 66 and so on. The joints below use the same step of 36 but start at
  // y0, so each 30 px joint ends on the seam under it; change both loops together.
  for (double y = y0 + 30; y < h; y += 36) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
    strokeDevice(cr, c.darker(0.22), 2);
  }
  int row = 0;
  // Odd rows shift their joints by 80, half the spacing of 160: even rows have them at 50, 210,
  // 370, odd rows at 130, 290, 450. The last row is cut at the canvas bottom.
  for (double y = y0; y < h; y += 36, ++row)
    for (double x = (row % 2) * 80 + 50; x < w; x += 160) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, std::min(h, y + 30));
      strokeDevice(cr, c.darker(0.22), 2);
    }
}

// The smallest step equals the greatest width passed on, 130, so neighbours can touch but do not
// cover each other.
void houses(cairo_t* cr, Dice& d, double w, double hz) {
  for (double x = 10; x < w - 60; x += d.uniform(130, 190)) {
    const double hw = d.uniform(90, 130), hh = d.uniform(80, 120);
    sc::house(cr, x, hz + 6, hw, hh, rainbow(d.range(0, 7)).lighter(0.55),
              rainbow(d.range(0, 7)).darker(0.05));
  }
}

// Unlike the houses, towers may overlap: a width of up to 100 against a step from 70 lets one
// cover up to 30 px of its left neighbour. The first starts off the canvas so the skyline has no
// gap at the edge.
void towers(cairo_t* cr, Dice& d, double w, double hz) {
  for (double x = -20; x < w; x += d.uniform(70, 120)) {
    const double tw = d.uniform(60, 100), th = d.uniform(150, 290);
    const Rgb c = rainbow(d.range(0, 7)).lighter(0.5).mix(pal::kGrey, 0.35);
    pathRoundedRect(cr, x, hz - th, tw, th + 8, 6);
    fillOutlined(cr, c, 0.6);
    // The limits leave at least 6 px of wall right of the last window and 8 px above the horizon.
    // A tower 60 wide gets two columns, one 100 wide gets four.
    for (double wy = hz - th + 16; wy < hz - 24; wy += 30)
      for (double wx = x + 10; wx < x + tw - 18; wx += 22) {
        pathRoundedRect(cr, wx, wy, 12, 16, 3);
        // One throw per window lights about three in ten. The number of throws thus depends on the
        // tower's size, and changing the window grid moves all later towers and props.
        setColor(cr, d.uniform(0, 1) < 0.3 ? pal::kYellow : pal::kSkyLight, 0.95);
        cairo_fill(cr);
      }
  }
}

// Stone slabs in courses: each course a little taller than the one behind it, its joints
// half a slab from the next course's, each slab's shade a little its own (its own dice, so the
// props keep their places), and a kerb of light stone along the horizon.
void paving(cairo_t* cr, double w, double h, double hz, Rgb c, std::uint64_t seed) {
  Dice d(seed ^ 0x5A5A5A5AULL);
  // This darker ground is what shows as the joints: each slab below is inset by 2 px on every
  // side, leaving 4 px between neighbours.
  sc::gradientRect(cr, 0, hz, w, h - hz, c.darker(0.25), c.darker(0.3));
  double y = hz + 12, rowH = 22;
  // y must advance before rowH grows, so that a course begins where the last one ended. Heights
  // run 22, 25.1, 28.6 and so on, and slab widths follow at 2.3 times that: 50.6, 57.7, 65.8.
  for (int row = 0; y < h; ++row, y += rowH, rowH *= 1.14) {
    const double slab = rowH * 2.3;
    // Odd courses start half a slab left of the canvas, which staggers the joints without leaving
    // a bare strip at the edge.
    for (double x = -(row % 2) * slab * 0.5; x < w; x += slab) {
      pathRoundedRect(cr, x + 2, y + 2, slab - 4, rowH - 4, std::min(6.0, rowH * 0.25));
      const double shade = d.uniform(-0.06, 0.08);
      // The throw is signed, while each colour call is given a positive amount, hence the flipped
      // sign on the darker side.
      setColor(cr, shade >= 0 ? c.lighter(shade) : c.darker(-shade));
      cairo_fill(cr);
      // A soft light edge along the top of each slab.
      cairo_new_path(cr);
      cairo_move_to(cr, x + 6, y + 3.5);
      cairo_line_to(cr, x + slab - 6, y + 3.5);
      strokeDevice(cr, c.lighter(0.3), 1.5);
    }
  }
  // The kerb spans hz - 2 to hz + 14, exactly where the first course's slabs begin (hz + 12 plus
  // their 2 px inset). Its rounded ends fall outside the canvas.
  pathRoundedRect(cr, -10, hz - 2, w + 20, 16, 4);
  fillOutlinedV(cr, c.lighter(0.35), c.lighter(0.1), 0.6);
}

// Boards come every 130 px from y = 120, so a horizon of 140 or less gets none. The uprights are
// drawn afterwards and pass in front of them.
void shelves(cairo_t* cr, double w, double hz, Rgb c) {
  for (double y = 120; y < hz - 20; y += 130) sc::shelf(cr, 16, w - 16, y, c);
  for (double x = 16; x < w - 10; x += 320) {
    pathRoundedRect(cr, x, 60, 14, hz - 60, 4);
    fillOutlined(cr, c.darker(0.12), 0.5);
  }
}

void windows(cairo_t* cr, Dice& d, double w, double hz, bool night) {
  for (double x = 60; x < w - 120; x += d.uniform(260, 360)) {
    // Windows hang 260 px above the horizon, but not higher than 40 px from the top: horizon 400
    // gives 140, while anything below 300 is held at 40.
    const double ww = 120, wh = 150, wy = std::max(40.0, hz - 260);
    sc::window(cr, x, wy, ww, wh, pal::kWhite, night ? Rgb{0.15, 0.2, 0.45} : pal::kSky,
               night ? Rgb{0.3, 0.3, 0.6} : pal::kSkyLight);
    sc::curtains(cr, x - 14, wy - 10, ww + 28, wh + 20, rainbow(d.range(0, 7)).lighter(0.3));
  }
}

void stalls(cairo_t* cr, Dice& d, double w, double hz) {
  for (double x = 20; x < w - 150; x += d.uniform(230, 300)) {
    const double sw = d.uniform(170, 210);
    // Painted from back to front: the rear wall, the awning over its top edge, then the counter
    // across its foot.
    pathRoundedRect(cr, x + 8, hz - 130, sw - 16, 140, 6);
    fillOutlined(cr, pal::kWood.lighter(0.2), 0.6);
    const Rgb a = rainbow(d.range(0, 7)), b = pal::kWhite;
    sc::awning(cr, x, x + sw, hz - 170, 46, a, b);
    sc::table(cr, x + 4, x + sw - 4, hz - 20, hz + 30, pal::kWood);
  }
}

void rails(cairo_t* cr, double w, double y) {
  // Sleepers go first so that the rails cross over them. They reach from y - 6 to y + 28 and stick
  // out beyond both rails, which lie at y and y + 20.
  for (double x = 0; x < w; x += 34) {
    pathRoundedRect(cr, x, y - 6, 20, 34, 3);
    setColor(cr, pal::kBrown.lighter(0.2));
    cairo_fill(cr);
  }
  for (double dy : {0.0, 20.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y + dy);
    cairo_line_to(cr, w, y + dy);
    strokeDevice(cr, pal::kGrey.darker(0.3), 5);
  }
}

// `hz` here is the line the caller chooses, not necessarily the backdrop's horizon; hull bottoms
// end up 20 to 50 px below it.
void ships(cairo_t* cr, Dice& d, double w, double hz) {
  for (double x = 100; x < w - 150; x += d.uniform(380, 520)) {
    const double y = hz + d.uniform(10, 40), sw = d.uniform(150, 200);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - 30);
    cairo_line_to(cr, x + sw, y - 30);
    cairo_line_to(cr, x + sw - 30, y + 10);
    cairo_line_to(cr, x + 30, y + 10);
    cairo_close_path(cr);
    fillOutlined(cr, pal::kBrown, 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, x + sw / 2, y - 30);
    cairo_line_to(cr, x + sw / 2, y - 170);
    strokeDevice(cr, pal::kInk, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, x + sw / 2 + 4, y - 165);
    // Both control points lie 70 px right of the mast, but the curve itself bulges only to about
    // 53 px.
    cairo_curve_to(cr, x + sw / 2 + 70, y - 130, x + sw / 2 + 70, y - 80, x + sw / 2 + 4, y - 42);
    cairo_close_path(cr);
    fillOutlined(cr, pal::kCream, 0.5);
  }
}

void tents(cairo_t* cr, Dice& d, double w, double hz) {
  for (double x = 40; x < w - 120; x += d.uniform(260, 340)) {
    const double tw = d.uniform(150, 190), th = d.uniform(110, 140);
    const Rgb a = rainbow(d.range(0, 7));
    // Six wedges fan out from the peak, the coloured one first, and have no outline of their own.
    // The whole triangle is inked once afterwards, so no ink runs between the stripes and no fill
    // covers the line.
    for (int i = 0; i < 6; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, x + tw / 2, hz - th);
      cairo_line_to(cr, x + i * tw / 6, hz + 6);
      cairo_line_to(cr, x + (i + 1) * tw / 6, hz + 6);
      cairo_close_path(cr);
      setColor(cr, i % 2 ? pal::kWhite : a);
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x + tw / 2, hz - th);
    cairo_line_to(cr, x, hz + 6);
    cairo_line_to(cr, x + tw, hz + 6);
    cairo_close_path(cr);
    strokeInk(cr, 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, x + tw / 2, hz - th);
    cairo_line_to(cr, x + tw / 2, hz - th - 26);
    strokeDevice(cr, pal::kInk, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, x + tw / 2, hz - th - 26);
    cairo_line_to(cr, x + tw / 2 + 20, hz - th - 19);
    cairo_line_to(cr, x + tw / 2, hz - th - 12);
    cairo_close_path(cr);
    fillOutlined(cr, pal::kCrosa, 0.4);
  }
}

void lamps(cairo_t* cr, Dice& d, double w, double hz) {
  for (double x = 80; x < w; x += d.uniform(220, 300)) {
    pathRoundedRect(cr, x - 4, hz - 170, 8, 176, 3);
    fillOutlined(cr, pal::kInk.lighter(0.35), 0.4);
    // The globe spans hz - 190 to hz - 162 and is drawn after the post to cover its top end.
    pathCircle(cr, x, hz - 176, 14);
    fillOutlined(cr, pal::kYellow, 0.5);
  }
}

void pennants(cairo_t* cr, Dice& d, double w, double y) {
  // Only the left end of each 300 px span is thrown, one throw per span; the right end stays at y.
  // The last span may run past the canvas.
  for (double x = 0; x < w; x += 300) sc::bunting(cr, x, y + d.uniform(-6, 6), x + 300, y, 40, 9);
}

void ice(cairo_t* cr, Dice& d, double w, double hz) {
  for (double x = 20; x < w - 80; x += d.uniform(150, 230)) {
    const double y = hz + d.uniform(40, 140), fw = d.uniform(90, 140);
    pathRoundedRect(cr, x, y, fw, 26, 10);
    fillOutlined(cr, Rgb{0.92, 0.97, 1.0}, 0.5);
  }
}

void picture(cairo_t* cr, Dice& d, double w, double hz) {
  for (double x = 200; x < w - 100; x += d.uniform(340, 460)) {
    const double y = std::max(30.0, hz - 300);
    pathRoundedRect(cr, x, y, 90, 70, 6);
    fillOutlined(cr, pal::kWood, 0.6);
    sc::gradientRect(cr, x + 10, y + 10, 70, 50, pal::kSky, pal::kGrass.lighter(0.3));
  }
}

void crates(cairo_t* cr, Dice& d, double w, double hz) {
  for (double x = 30; x < w - 80; x += d.uniform(240, 340)) {
    for (int k = 0; k < 2; ++k) {
      // Two crates of 54 px at a pitch of 58 leave a 4 px gap. The brace keeps 6 px from the edges
      // at both of its ends.
      pathRoundedRect(cr, x + k * 58, hz - 50, 54, 54, 5);
      fillOutlined(cr, pal::kWood, 0.5);
      cairo_new_path(cr);
      cairo_move_to(cr, x + k * 58 + 6, hz - 44);
      cairo_line_to(cr, x + k * 58 + 48, hz - 2);
      strokeDevice(cr, pal::kWood.darker(0.25), 3);
    }
  }
}

// Flower boxes standing about a floor or a pavement, so a tiled ground is not bare.
void planters(cairo_t* cr, Dice& d, double w, double h, double hz) {
  for (double x = 40; x < w - 60; x += d.uniform(170, 260)) {
    // The range assumes more than 110 px between the horizon and the bottom of the canvas. Bush
    // and flowers are painted before the box, which then hides their lower parts.
    const double y = d.uniform(hz + 70, h - 40), pw = d.uniform(60, 90);
    sc::bush(cr, x + pw / 2, y - 8, pw * 0.9, pal::kGrassDark.mix(pal::kGrass, d.uniform(0, 1)));
    for (int k = 0; k < 3; ++k) {
      pathCircle(cr, x + pw * (0.25 + 0.25 * k), y - 18 - d.uniform(0, 8), 5);
      fillOutlined(cr, rainbow(d.range(0, 7)).lighter(0.2), 0.3);
    }
    pathRoundedRect(cr, x, y - 6, pw, 26, 5);
    fillOutlined(cr, pal::kWood.darker(0.05), 0.5);
  }
}

// Round rugs lying on a floor.
void rugs(cairo_t* cr, Dice& d, double w, double h, double hz) {
  for (double x = 120; x < w - 80; x += d.uniform(300, 420)) {
    const Rgb c = rainbow(d.range(0, 7)).lighter(0.45);
    sc::rug(cr, x, d.uniform(hz + 90, h - 60), d.uniform(80, 120), d.uniform(24, 34), c,
            c.darker(0.2));
  }
}

}  // namespace

// Paints in layers, each over the last: sky, ground, then props. A single dice seeded from the
// description serves all props, so inserting one that throws moves those after it, while fixed
// ones such as the volcano, rails or fence leave them in place.
void paintBackdrop(cairo_t* cr, int width, int height, const Backdrop& b) {
  const double w = width, h = height, hz = b.horizon;
  Dice d(b.seed);

  // Sky or wall.
  switch (b.sky) {
    case Sky::Day:
    case Sky::Sunset:
    case Sky::Night:
    case Sky::Deep:
      // The sky runs 40 px past the horizon because the wavy ground dips below it, by up to 19 px
      // for the seabed; without the overlap bare canvas would show in the troughs.
      sc::gradientRect(cr, 0, 0, w, hz + 40, b.top, b.bottom);
      break;
    case Sky::Wall:
      sc::gradientRect(cr, 0, 0, w, hz + 40, b.top, b.bottom);
      // The dots share the props' dice, so switching a place to or from a wall can move its props.
      sc::dots(cr, d, 0, 0, w, hz, 44, 3, b.top.darker(0.12), 0.5);
      break;
    case Sky::Tent:
      for (double x = 0; x < w; x += 60) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 60, 0);
        cairo_line_to(cr, x + 60, hz + 40);
        cairo_line_to(cr, x, hz + 40);
        cairo_close_path(cr);
        // Stripes are 60 px wide and alternate by index: 0 to 60 takes b.bottom, 60 to 120 takes
        // b.top.
        setColor(cr, static_cast<int>(x / 60) % 2 ? b.top : b.bottom);
        cairo_fill(cr);
      }
      break;
  }

  // Ground or floor.
  switch (b.ground) {
    case Ground::Grass:
    case Ground::Sand:
    case Ground::Snow:
    case Ground::Earth:
      // The band ends 10 px below the canvas so that its bottom outline is cut off.
      band(cr, w, hz, h + 10, 8, 70, 0.7, b.land);
      break;
    case Ground::Boards:
    case Ground::Deck:
      boards(cr, w, h, hz, b.land);
      break;
    case Ground::Tiles:
      sc::chequer(cr, 0, hz, w, h - hz, 48, b.land, b.land.lighter(0.35));
      break;
    case Ground::Paving:
      paving(cr, w, h, hz, b.land, b.seed);
      break;
    case Ground::Water:
      sc::gradientRect(cr, 0, hz, w, h - hz, b.land, b.land.darker(0.18));
      for (double y = hz + 24; y < h; y += 46) sc::waveLine(cr, 0, w, y, 5, 40, pal::kWhite, 3);
      break;
    case Ground::Seabed:
      band(cr, w, hz, h + 10, 14, 90, 1.1, b.land);
      break;
  }

  // List order is painting order: a later prop covers an earlier one, and a prop listed twice is
  // painted twice, with fresh throws if it uses the dice.
  for (Prop p : b.props) {
    switch (p) {
      case Prop::Sun: {
        // The dice is thrown even where the place is given, so the props after keep theirs.
        const double x = w - 90 - d.uniform(0, w * 0.2);
        // A negative skyLightX means no place is given and the thrown one is used: for a width of
        // 800, somewhere from 550 to 710.
        sc::sun(cr, b.skyLightX >= 0 ? b.skyLightX : x, 80, 40);
        break;
      }
      case Prop::Moon: {
        // Thrown even when unused, for the same reason as the sun's; here the range is at the
        // left, 90 to 250 for a width of 800.
        const double x = 90 + d.uniform(0, w * 0.2);
        pathCircle(cr, b.skyLightX >= 0 ? b.skyLightX : x, 80, 34);
        fillOutlined(cr, pal::kYellow.lighter(0.4), 0.6);
        break;
      }
      case Prop::Stars:
        sc::twinkles(cr, d, 0, 0, w, hz - 40, static_cast<int>(w / 8), pal::kYellow, 0.9);
        break;
      case Prop::Clouds:
        // The inner maximum keeps the height range in order under a low horizon: at 100, 0.45 of
        // it would be 45, less than the lower limit of 50.
        for (double x = 60; x < w; x += d.uniform(180, 280))
          sc::cloud(cr, x, d.uniform(50, std::max(60.0, hz * 0.45)), d.uniform(90, 130), 44, 0.95);
        break;
      case Prop::Rainbow:
        sc::rainbowArc(cr, w * 0.5, hz + 20, 200, 14);
        break;
      case Prop::Mountains:
        mountains(cr, d, w, hz, Rgb{0.62, 0.66, 0.85}, true);
        break;
      case Prop::Hills:
        // The hills reach 30 px below the horizon, over ground already painted, so no gap opens
        // behind its wavy edge. The phase is thrown to vary the outline from seed to seed.
        band(cr, w, hz - 50, hz + 30, 22, 110, d.uniform(0, 6), b.land.mix(pal::kMint, 0.4), true);
        break;
      case Prop::Volcano:
        volcano(cr, w * 0.5, hz);
        break;
      case Prop::Trees:
        for (double x = 50; x < w; x += d.uniform(150, 240))
          sc::tree(cr, x, hz + 20, hz - 90, 110, 100,
                   pal::kGrassDark.mix(pal::kGrass, d.uniform(0, 1)));
        break;
      case Prop::Pines:
        for (double x = 30; x < w; x += d.uniform(90, 150))
          sc::pine(cr, x, hz + 10, d.uniform(120, 170), pal::kGrassDark.darker(0.1),
                   b.ground == Ground::Snow);
        break;
      case Prop::Palms:
        for (double x = 60; x < w; x += d.uniform(260, 360))
          sc::palm(cr, x, hz + 40, x + 30, hz - 150);
        break;
      case Prop::Houses:
        houses(cr, d, w, hz);
        break;
      case Prop::Towers:
        towers(cr, d, w, hz);
        break;
      case Prop::Fence:
        sc::fence(cr, 0, w, hz - 50, hz + 10, pal::kWhite);
        break;
      case Prop::Shelves:
        shelves(cr, w, hz, pal::kWood);
        break;
      case Prop::Windows:
        windows(cr, d, w, hz, b.sky == Sky::Night);
        break;
      case Prop::Bunting:
        pennants(cr, d, w, 40);
        break;
      case Prop::Stalls:
        stalls(cr, d, w, hz);
        break;
      case Prop::Rails:
        rails(cr, w, hz + 70);
        break;
      case Prop::Waves:
        // This strip of sea covers the 70 px above the horizon, hiding whatever earlier props
        // painted there; ships must be listed after it.
        sc::gradientRect(cr, 0, hz - 70, w, 70, Rgb{0.35, 0.72, 0.92}, Rgb{0.45, 0.82, 0.92});
        sc::waveLine(cr, 0, w, hz - 50, 5, 50, pal::kWhite, 3);
        sc::waveLine(cr, 0, w, hz - 20, 5, 60, pal::kWhite, 3);
        break;
      case Prop::Ships:
        // Raising the line by 60 puts hull bottoms 10 to 40 px above the horizon, inside the strip
        // that Waves paints.
        ships(cr, d, w, hz - 60);
        break;
      case Prop::Tents:
        tents(cr, d, w, hz);
        break;
      case Prop::Flowers:
        // Counts scale with the width, 133 specks and 88 tufts at 800, to keep the density even.
        // Both areas stop 10 px above the canvas bottom.
        sc::meadowSpecks(cr, d, 0, hz + 30, w, h - hz - 40, static_cast<int>(w / 6));
        sc::grassTufts(cr, d, 0, hz + 20, w, h - hz - 30, static_cast<int>(w / 9),
                       b.land.darker(0.2));
        break;
      case Prop::Rocks:
        for (double x = 40; x < w; x += d.uniform(160, 260))
          sc::rock(cr, x, d.uniform(hz + 60, h - 40), d.uniform(50, 80), d.uniform(30, 45),
                   pal::kGrey);
        break;
      case Prop::Seaweed:
        for (double x = 20; x < w; x += d.uniform(70, 130))
          sc::seaweed(cr, x, h + 5, d.uniform(120, 240), pal::kGrassDark.mix(pal::kTeal, 0.5),
                      d.uniform(-1, 1));
        break;
      case Prop::Bubbles:
        sc::bubbles(cr, d, 0, 0, w, h, static_cast<int>(w / 10));
        break;
      case Prop::Lamps:
        lamps(cr, d, w, hz);
        break;
      case Prop::Pennants:
        pennants(cr, d, w, hz - 230);
        break;
      case Prop::Ice:
        ice(cr, d, w, hz);
        break;
      case Prop::Dunes:
        // The phase is fixed, so dunes have the same outline for every seed and take nothing from
        // the dice.
        band(cr, w, hz - 30, hz + 30, 26, 140, 2.0, b.land.lighter(0.15), true);
        break;
      case Prop::Picture:
        picture(cr, d, w, hz);
        break;
      case Prop::Crates:
        crates(cr, d, w, hz);
        break;
      case Prop::Planters:
        planters(cr, d, w, h, hz);
        break;
      case Prop::Rugs:
        rugs(cr, d, w, h, hz);
        break;
    }
  }
}

}  // namespace assetgen::sticks
