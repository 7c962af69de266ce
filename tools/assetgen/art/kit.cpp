// The drawing kit: palette helpers, rounded paths, the ink outline, gloss, soft shadows
// (blurred alpha, computed at half size when wide so that big pictures stay fast) and the dice.
#include "art/kit.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::art {
namespace {
// Builds shapes as cairo paths, paints them in one outline style and lays finished pictures over
// blurred shadows. The path functions only append to the context's current path, so several shapes
// can be gathered before one fill or stroke call paints them and clears the path. drawWithShadow
// runs a caller's drawing on a layer of its own, and paintWithShadow turns that layer's alpha into
// the shadow mask. Dice stands apart and touches no cairo state.
constexpr double kPi = 3.14159265358979323846;
}

// % keeps the sign of its left operand, so a second step brings negative indices into range: with
// 12 colours, -1 becomes 11, the last entry.
Rgb rainbow(int i) {
  static constexpr Rgb kSet[] = {pal::kCrosa, pal::kSun,    pal::kBlue,  pal::kGrass,
                                 pal::kOrange, pal::kLilac, pal::kRed,   pal::kTeal,
                                 pal::kYellow, pal::kPurple, pal::kMint, pal::kSky};
  constexpr int n = static_cast<int>(sizeof(kSet) / sizeof(kSet[0]));
  return kSet[((i % n) + n) % n];
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Cutting the radius to half the shorter side keeps the corner arcs from crossing; a 432 x 100
  // plate with r = 50 becomes a pill.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void pathCircle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

// The path keeps its stretched shape after the restore, while a later stroke uses the old
// transform and so has an even width. Neither radius may be zero, since cairo rejects a scale of
// 0.
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void pathHeart(cairo_t* cr, double cx, double cy, double w) {
  // The classic sine heart (32 wide, from -17 to 12 high), sampled finely, centred.
  const double s = w / 32.0;
  cairo_new_sub_path(cr);
  const int n = 160;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / n;
    const double x = 16 * std::pow(std::sin(t), 3);
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve's y points up, so the minus turns it for cairo's y-down axis, and 2.5 centres its
    // range. At w = 32 the notch (t = 0, y = 5) lands 7.5 above cy and the tip (y = -17) 14.5
    // below.
    const double px = cx + x * s, py = cy - (y + 2.5) * s;
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

void pathStar(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rotDeg,
              double round) {
  std::vector<double> px, py;
  for (int i = 0; i < 2 * n; ++i) {
    const double a = (rotDeg - 90) * kPi / 180 + kPi * i / n;
    const double r = (i % 2 == 0) ? ro : ri;
    px.push_back(cx + r * std::cos(a));
    py.push_back(cy + r * std::sin(a));
  }
  const int m = 2 * n;
  const double t = std::clamp(round, 0.0, 1.0) * 0.5;
  cairo_new_sub_path(cr);
  // Step 0 only moves to the point just past corner 0; the extra step m returns to that corner,
  // draws its curve and ends where the path began.
  for (int i = 0; i <= m; ++i) {
    const int k = i % m, p = (k + m - 1) % m, q = (k + 1) % m;
    const double ax = px[k] + (px[p] - px[k]) * t, ay = py[k] + (py[p] - py[k]) * t;
    const double bx = px[k] + (px[q] - px[k]) * t, by = py[k] + (py[q] - py[k]) * t;
    if (i == 0) {
      cairo_move_to(cr, bx, by);
      continue;
    }
    cairo_line_to(cr, ax, ay);
    cairo_curve_to(cr, ax + (px[k] - ax) * 0.66, ay + (py[k] - ay) * 0.66,
                   bx + (px[k] - bx) * 0.66, by + (py[k] - by) * 0.66, bx, by);
  }
  cairo_close_path(cr);
}

void pathCloud(cairo_t* cr, double cx, double cy, double w, double h) {
  // Bumps along an ellipse, rounder on top and flatter underneath.
  static constexpr double kAngles[] = {-180, -150, -118, -88, -58, -28, 0, 40, 90, 140, 180};
  const double rx = w * 0.40, ry = h * 0.32;
  cairo_new_sub_path(cr);
  for (int i = 0; i + 1 < static_cast<int>(std::size(kAngles)); ++i) {
    const double a0 = kAngles[i] * kPi / 180, a1 = kAngles[i + 1] * kPi / 180;
    const double x0 = cx + rx * std::cos(a0), y0 = cy + ry * std::sin(a0);
    const double x1 = cx + rx * std::cos(a1), y1 = cy + ry * std::sin(a1);
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const double half = std::hypot(x1 - x0, y1 - y0) / 2;
    // With y down, negative angles are the upper half, so the six bumps there are half circles and
    // the four below are flattened.
    const double bulge = (kAngles[i] < 0) ? 1.0 : 0.45;
    if (i == 0) cairo_move_to(cr, x0, y0);
    cairo_save(cr);
    cairo_translate(cr, mx, my);
    cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
    cairo_scale(cr, half, half * bulge);
    // In this frame the chord runs from (-1, 0) to (1, 0), so the arc starts at (x0, y0), swells
    // outwards and ends where the next bump begins.
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
  }
  cairo_close_path(cr);
}

// Each span becomes one Bezier curve whose control points sit a sixth of the neighbours'
// difference from its ends, which avoids kinks at the points. count is the number of x, y pairs
// and must be above zero, as indices wrap by it.
void pathSmoothClosed(cairo_t* cr, const double* xy, int count) {
  auto X = [&](int i) { return xy[2 * (((i % count) + count) % count)]; };
  auto Y = [&](int i) { return xy[2 * (((i % count) + count) % count) + 1]; };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, X(0), Y(0));
  for (int i = 0; i < count; ++i) {
    const double c1x = X(i) + (X(i + 1) - X(i - 1)) / 6, c1y = Y(i) + (Y(i + 1) - Y(i - 1)) / 6;
    const double c2x = X(i + 1) - (X(i + 2) - X(i)) / 6, c2y = Y(i + 1) - (Y(i + 2) - Y(i)) / 6;
    cairo_curve_to(cr, c1x, c1y, c2x, c2y, X(i + 1), Y(i + 1));
  }
  cairo_close_path(cr);
}

// Sends a horizontal and a vertical step through the inverse transform and averages their lengths,
// so uneven scaling gives a middle value. Under a scale of 100, 5 becomes 0.05.
double devicePx(cairo_t* cr, double px) {
  double ux = px, uy = 0, vx = 0, vy = px;
  cairo_device_to_user_distance(cr, &ux, &uy);
  cairo_device_to_user_distance(cr, &vx, &vy);
  return (std::hypot(ux, uy) + std::hypot(vx, vy)) / 2;
}

void strokeDevice(cairo_t* cr, Rgb c, double width, double alpha) {
  cairo_set_line_width(cr, devicePx(cr, width));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, c, alpha);
  cairo_stroke(cr);
}

void strokeInk(cairo_t* cr, double scale) { strokeDevice(cr, pal::kInk, kOutline * scale); }

void fillOutlined(cairo_t* cr, Rgb fill, double outlineScale) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  // The fill kept the path for the line to go over its edge; without a line it must be dropped
  // here, or it would join the next shape.
  if (outlineScale > 0)
    strokeInk(cr, outlineScale);
  else
    cairo_new_path(cr);
}

void fillOutlinedV(cairo_t* cr, Rgb top, Rgb bottom, double outlineScale) {
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  if (outlineScale > 0)
    strokeInk(cr, outlineScale);
  else
    cairo_new_path(cr);
}

// Throws away any pending path, so the shape under the highlight has to be painted first. With
// both radii 48, the highlight's centre lies 18.24 left and 20.16 up.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx - rx * 0.38, cy - ry * 0.42);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, rx * 0.34, ry * 0.17);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, pal::kWhite, alpha);
  cairo_fill(cr);
}

namespace {

// One box pass along rows (dx = 1) or columns of an 8- or 32-bit surface, edges transparent.
void boxPass(unsigned char* data, int w, int h, int stride, int bpp, int half, bool horizontal) {
  const int n = horizontal ? w : h;
  const int lines = horizontal ? h : w;
  const int step = horizontal ? bpp : stride;
  // The sums read this copy because base is overwritten on the way, and blurred values would
  // otherwise feed back into the window.
  std::vector<unsigned char> line(static_cast<std::size_t>(n) * bpp);
  const int div = 2 * half + 1;
  for (int l = 0; l < lines; ++l) {
    unsigned char* base = horizontal ? data + l * stride : data + l * bpp;
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < bpp; ++c) line[i * bpp + c] = base[i * step + c];
    for (int c = 0; c < bpp; ++c) {
      int sum = 0;
      for (int i = -half; i <= half; ++i)
        if (i >= 0 && i < n) sum += line[i * bpp + c];
      for (int i = 0; i < n; ++i) {
        // The window slides by one value in and one out, so the cost does not grow with its width.
        // Pixels outside add nothing but still count in div, which fades the edges. With half = 1,
        // the row 0 0 255 0 0 becomes 0 85 85 85 0.
        base[i * step + c] = static_cast<unsigned char>((sum + div / 2) / div);
        const int out = i - half, in = i + half + 1;
        if (out >= 0) sum -= line[out * bpp + c];
        if (in < n) sum += line[in * bpp + c];
      }
    }
  }
}

}  // namespace

void blurSurface(cairo_surface_t* s, double radius) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int bpp = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8 ? 1 : 4;
  unsigned char* data = cairo_image_surface_get_data(s);
  // The radius is in units; the box passes count pixels.
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(s, &sx, &sy);
  // At device scale 1 a radius of 7 gives 4 pixels each way, at scale 2 it gives 8, so the
  // softness stays about the same in units.
  const int half = std::max(1, static_cast<int>(std::lround(radius * sx * 0.6)));
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(data, w, h, stride, bpp, half, true);
    boxPass(data, w, h, stride, bpp, half, false);
  }
  cairo_surface_mark_dirty(s);
}

void paintWithShadow(cairo_t* dst, cairo_surface_t* layer, Shadow s) {
  if (s.alpha > 0) {
    // Blur at reduced size when the blur is wide: the result is soft anyway. The mask covers
    // the layer's units at 1/f of the layer's pixel density.
    const int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
    double d = 1, dy = 1;
    cairo_surface_get_device_scale(layer, &d, &dy);
    const int f = s.blur * d >= 6 ? 2 : 1;
    const int sw = (w + f - 1) / f, sh = (h + f - 1) / f;
    Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, sw, sh));
    // The lowered density keeps mask and layer aligned in units, and blurSurface reads it to
    // shorten its passes. At density 1 a 280-pixel layer with blur 7 gets a 140-pixel mask of
    // density 0.5.
    cairo_surface_set_device_scale(mask.get(), d / f, d / f);
    {
      Cairo m = makeCairo(mask.get());
      cairo_set_source_surface(m.get(), layer, 0, 0);
      cairo_paint(m.get());
    }
    blurSurface(mask.get(), s.blur);
    cairo_save(dst);
    cairo_translate(dst, s.dx, s.dy);
    setColor(dst, pal::kInk.darker(0.4), s.alpha);
    cairo_mask_surface(dst, mask.get(), 0, 0);
    cairo_restore(dst);
  }
  cairo_set_source_surface(dst, layer, 0, 0);
  cairo_paint(dst);
}

// Drawing on a separate layer first makes overlapping parts cast one common shadow. Both surfaces
// are w x h, so the drawing must leave room for offset and blur, or the shadow is cut off.
Surface drawWithShadow(int w, int h, const std::function<void(cairo_t*)>& draw, Shadow s) {
  Canvas layer(w, h);
  draw(layer.cr());
  Canvas out(w, h);
  paintWithShadow(out.cr(), layer.surface.get(), s);
  cairo_surface_flush(out.surface.get());
  return std::move(out.surface);
}

// Relies on unsigned wrap-around at 64 bits. Changing a constant or shift changes the whole
// sequence a seed gives.
std::uint64_t Dice::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The top 53 bits, as many as a double holds exactly, are divided by 2^53 to give a fraction below
// 1.
double Dice::uniform(double a, double b) {
  return a + (b - a) * static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

// For 1 to 6 the remainder is 0 to 5, then 1 is added. b must not be below a: b = a - 1 would
// divide by zero.
int Dice::range(int a, int b) {
  return a + static_cast<int>(next() % static_cast<std::uint64_t>(b - a + 1));
}

Canvas::Canvas(int w, int h) : width(w), height(h), surface(makeSurface(w, h)) {
  cairo = makeCairo(surface.get());
  cairo_set_line_join(cairo.get(), CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cairo.get(), CAIRO_LINE_CAP_ROUND);
}

}  // namespace assetgen::art
