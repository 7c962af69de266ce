// Backgrounds are pale and low in contrast on purpose: pieces, cards and letters are played
// on top of them and must stand out. Each has a gradient and one soft seeded pattern.
#include "art/backdrops.hpp"

#include <algorithm>
#include <cmath>

#include "art/kit.hpp"
#include "art/ui_parts.hpp"
#include "frame/screen_frame_layout.hpp"

namespace assetgen::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

void gradient(cairo_t* cr, Rgb top, Rgb bottom) {  // over the whole surface
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kWideH);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

enum class Motif { Dots, Clouds, Rays, Confetti, Stars, Hearts, Bubbles, Flowers };

// Scatters a motif over a picture `width` wide on a jittered grid (even cover, no clumps).
void scatter(cairo_t* cr, Motif m, std::uint64_t seed, double cell, double alpha,
             double width = kWideW) {
  Dice d(seed);
  for (double gy = -cell / 2; gy < kWideH + cell; gy += cell)
    for (double gx = -cell / 2; gx < width + cell; gx += cell) {
      const double x = gx + d.uniform(0, cell), y = gy + d.uniform(0, cell);
      const double s = d.uniform(0.6, 1.2);
      switch (m) {
        case Motif::Dots:
          pathCircle(cr, x, y, cell * 0.16 * s);
          setColor(cr, pal::kWhite, alpha);
          cairo_fill(cr);
          break;
        case Motif::Clouds:
          if (d.uniform(0, 1) < 0.45) {
            pathCloud(cr, x, y, cell * 1.1 * s, cell * 0.55 * s);
            setColor(cr, pal::kWhite, alpha);
            cairo_fill(cr);
          }
          break;
        case Motif::Confetti: {
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_rotate(cr, d.uniform(0, kPi));
          pathRoundedRect(cr, -cell * 0.12, -cell * 0.05, cell * 0.24, cell * 0.1, cell * 0.04);
          cairo_restore(cr);
          setColor(cr, rainbow(d.range(0, 7)), alpha);
          cairo_fill(cr);
          break;
        }
        case Motif::Stars:
          pathStar(cr, x, y, cell * 0.16 * s, cell * 0.07 * s, 5, d.uniform(0, 70), 0.4);
          setColor(cr, pal::kWhite, alpha);
          cairo_fill(cr);
          break;
        case Motif::Hearts:
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_rotate(cr, d.uniform(-0.4, 0.4));
          pathHeart(cr, 0, 0, cell * 0.3 * s);
          cairo_restore(cr);
          setColor(cr, pal::kWhite, alpha);
          cairo_fill(cr);
          break;
        case Motif::Bubbles:
          pathCircle(cr, x, y, cell * 0.2 * s);
          cairo_set_line_width(cr, 4);
          setColor(cr, pal::kWhite, alpha);
          cairo_stroke(cr);
          pathCircle(cr, x - cell * 0.07 * s, y - cell * 0.07 * s, cell * 0.04 * s);
          cairo_fill(cr);
          break;
        case Motif::Flowers: {
          const Rgb c = rainbow(d.range(0, 5)).lighter(0.4);
          for (int p = 0; p < 5; ++p) {
            const double a = 2 * kPi * p / 5;
            pathCircle(cr, x + std::cos(a) * 7 * s, y + std::sin(a) * 7 * s, 6 * s);
          }
          setColor(cr, c, alpha);
          cairo_fill(cr);
          pathCircle(cr, x, y, 4.5 * s);
          setColor(cr, pal::kYellow, alpha);
          cairo_fill(cr);
          break;
        }
        case Motif::Rays:
          break;
      }
    }
}

void sunRays(cairo_t* cr, double cx, double cy, int n, double alpha) {
  for (int i = 0; i < n; ++i) {
    const double a0 = 2 * kPi * i / n, a1 = a0 + kPi / n;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, 1600, a0, a1);
    cairo_close_path(cr);
  }
  setColor(cr, pal::kWhite, alpha);
  cairo_fill(cr);
}

// Rolling hills along the bottom of a picture `width` wide, back row lighter.
void hills(cairo_t* cr, double top, Rgb c, std::uint64_t seed, double amp, int width = kWideW) {
  Dice d(seed);
  const double p1 = d.uniform(0, 6.28), p2 = d.uniform(0, 6.28);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, kWideH + 10);
  for (int x = 0; x <= width; x += 16) {
    const double y = top + amp * std::sin(x / 210.0 + p1) + amp * 0.5 * std::sin(x / 97.0 + p2);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, width, kWideH + 10);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
}

}  // namespace

Surface gameBackdrop(int i) {
  Canvas c(kWideW, kWideH);
  cairo_t* cr = c.cr();
  switch (i) {
    case 1:
      gradient(cr, {0.86, 0.97, 0.90}, {0.70, 0.92, 0.78});
      hills(cr, 600, {0.62, 0.88, 0.70}, 11, 22);
      scatter(cr, Motif::Flowers, 12, 150, 0.55);
      break;
    case 2:
      gradient(cr, {0.93, 0.88, 1.0}, {0.82, 0.74, 0.97});
      scatter(cr, Motif::Dots, 21, 90, 0.3);
      break;
    case 3:
      gradient(cr, {0.78, 0.92, 1.0}, {0.90, 0.97, 1.0});
      scatter(cr, Motif::Clouds, 31, 210, 0.75);
      break;
    case 4:
      gradient(cr, {1.0, 0.96, 0.78}, {1.0, 0.88, 0.66});
      sunRays(cr, 640, -60, 24, 0.22);
      break;
    case 5:
      gradient(cr, {1.0, 0.92, 0.84}, {1.0, 0.84, 0.76});
      scatter(cr, Motif::Confetti, 51, 80, 0.35);
      break;
    case 6:
      gradient(cr, {0.80, 0.86, 1.0}, {0.70, 0.78, 0.98});
      scatter(cr, Motif::Stars, 61, 110, 0.45);
      break;
    case 7:
      gradient(cr, pal::kPinkPale, pal::kPinkLight);
      scatter(cr, Motif::Hearts, 71, 120, 0.5);
      break;
    default:
      gradient(cr, {0.78, 0.95, 0.95}, {0.62, 0.88, 0.90});
      scatter(cr, Motif::Bubbles, 81, 130, 0.45);
      break;
  }
  return std::move(c.surface);
}

Surface menuBackdrop(int i) {
  // Drawn 1680 wide with its centre where the 1280-wide design had it: a 16:9 screen sees the
  // middle 1280 units, a 21:9 one all of it, and no pattern is ever stretched out of shape.
  Canvas c(kMenuW, kWideH);
  cairo_t* cr = c.cr();
  switch (i) {
    case 1:
      gradient(cr, {0.62, 0.85, 1.0}, {0.88, 0.96, 1.0});
      sunRays(cr, kMenuW / 2.0, 120, 20, 0.16);
      scatter(cr, Motif::Clouds, 101, 260, 0.7, kMenuW);
      hills(cr, 640, {0.66, 0.89, 0.55}, 102, 18, kMenuW);
      hills(cr, 675, pal::kGrass, 103, 14, kMenuW);
      break;
    case 2:
      gradient(cr, {1.0, 0.90, 0.80}, {1.0, 0.80, 0.70});
      scatter(cr, Motif::Dots, 201, 110, 0.35, kMenuW);
      break;
    case 3:
      gradient(cr, {0.80, 0.97, 0.88}, {0.62, 0.90, 0.78});
      scatter(cr, Motif::Hearts, 301, 140, 0.35, kMenuW);
      break;
    default:
      gradient(cr, {0.90, 0.84, 1.0}, {0.78, 0.70, 0.98});
      scatter(cr, Motif::Stars, 401, 120, 0.4, kMenuW);
      break;
  }
  return std::move(c.surface);
}

namespace {

// The frame: a pink band round the edge with a white rim and a dotted line inside it, white
// dots along the top and bottom, and a round candy sweet on each corner. The top and bottom
// bands are straight and run the whole width; a side is a band of its own whose lines cross
// the bands' lines under the corner sweets, so a side put anywhere along the bands joins them
// without a seam.
namespace layout = ::pimka::screen_frame_layout;
constexpr double kBand = layout::kBand;
constexpr double kRimW = 6;  // the white rim on the band's inner edge
constexpr double kDotted = kBand + 9;
// The corner sweets: a round sun-yellow disc with a heart, their centres kCornerAt from the
// outer edges; their outline is the ink line at kSweetOutlineScale.
constexpr double kCornerR = layout::kCornerSweetDisc;
constexpr double kCornerAt = layout::kCornerSweetAt;
constexpr double kSweetOutlineScale = 0.8;
static_assert(kOutline * kSweetOutlineScale == layout::kCornerSweetOutline,
              "the game keeps its buttons clear of the sweets by this outline");

void dotted(cairo_t* cr) {
  const double dash[] = {0.1, 18};
  cairo_set_dash(cr, dash, 2, 0);
  strokeDevice(cr, pal::kWhite, 7, 0.8);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void frameBands(cairo_t* cr, double width) {
  cairo_rectangle(cr, 0, 0, width, kBand);
  cairo_rectangle(cr, 0, kWideH - kBand, width, kBand);
  setColor(cr, pal::kCrosa);
  cairo_fill(cr);
  for (double y : {kBand, kWideH - kBand}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, width, y);
  }
  strokeDevice(cr, pal::kWhite, kRimW);
  for (double y : {kDotted, kWideH - kDotted}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, width, y);
  }
  dotted(cr);
  // The dots run from the middle outwards, so both ends of the band look alike.
  const double mid = width / 2;
  for (double k = 20; mid + k < width; k += 40) {
    for (double x : {mid + k, mid - k}) {
      pathCircle(cr, x, kBand / 2, 4);
      pathCircle(cr, x, kWideH - kBand / 2, 4);
    }
  }
  setColor(cr, pal::kWhite, 0.7);
  cairo_fill(cr);
}

// One side with its outer edge at x = 0 (left) or x = `edge` (right).
void frameSide(cairo_t* cr, double edge, bool left) {
  const double dir = left ? 1 : -1;
  const double inner = edge + dir * kBand, dotsAt = edge + dir * kDotted;
  cairo_rectangle(cr, std::min(edge, inner), 0, kBand, kWideH);
  setColor(cr, pal::kCrosa);
  cairo_fill(cr);
  cairo_move_to(cr, inner, kBand);
  cairo_line_to(cr, inner, kWideH - kBand);
  strokeDevice(cr, pal::kWhite, kRimW);
  cairo_move_to(cr, dotsAt, kDotted);
  cairo_line_to(cr, dotsAt, kWideH - kDotted);
  dotted(cr);
  // Round, so they cover the crossing of the lines in every corner; their light comes from
  // the upper left on both sides.
  for (double y : {kCornerAt, kWideH - kCornerAt}) {
    const double x = edge + dir * kCornerAt;
    pathCircle(cr, x, y, kCornerR);
    fillOutlinedV(cr, pal::kSun.lighter(0.3), pal::kSun.darker(0.05), kSweetOutlineScale);
    gloss(cr, x, y, kCornerR - 6, kCornerR - 6, 0.5);
    candyHeart(cr, x, y + 2, kCornerR * 1.1, pal::kCrosa, 0.7);
  }
}

}  // namespace

Surface menuFrame() {
  Canvas c(kMenuW, kWideH);
  cairo_t* cr = c.cr();
  frameBands(cr, kMenuW);
  frameSide(cr, 0, true);
  frameSide(cr, kMenuW, false);
  return std::move(c.surface);
}

Surface menuFrameSide(bool left) {
  Canvas c(kFrameSideW, kWideH);
  frameSide(c.cr(), left ? 0 : kFrameSideW, left);
  return std::move(c.surface);
}

}  // namespace assetgen::art
