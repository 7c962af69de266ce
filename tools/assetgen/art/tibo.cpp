// Tibo's drawing, in a unit frame (body radius 1) mirrored when he faces left.
#include "art/tibo.hpp"

#include <cmath>

namespace assetgen::art::tibo {

// Paints the bird from back to front: tail, feet, tuft, body, face and near wing, so the body
// hides the roots of the first three. Coordinates are in body radii about the body's centre, and a
// negative x scale mirrors the whole bird, so the parts need no left-facing version. Tail, tuft
// and wing are turned inside their own save and restore while the path is built, then painted in
// the bird's frame. The outer save and restore give the caller back its own transform.
void draw(cairo_t* cr, double cx, double cy, double size, const Look& look) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  const double r = size / 2;
  cairo_scale(cr, look.faceRight ? r : -r, r);
  // Tail feathers behind.
  for (int i = -1; i <= 1; ++i) {
    cairo_save(cr);
    cairo_translate(cr, -0.82, 0.1);
    // The three feathers point at 2.4, 2.7 and 3.0 radians, which is backwards and slightly down
    // since y grows downwards.
    cairo_rotate(cr, 2.7 + i * 0.3);
    pathEllipse(cr, 0.32, 0, 0.36, 0.13);
    cairo_restore(cr);
    fillOutlined(cr, kBlue.darker(0.15));
  }
  if (look.feet)
    for (int s = -1; s <= 1; s += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, 0.22 * s + 0.05, 0.9);
      cairo_line_to(cr, 0.22 * s + 0.05, 1.12);
      cairo_move_to(cr, 0.22 * s - 0.07, 1.14);
      cairo_line_to(cr, 0.22 * s + 0.18, 1.14);
      strokeDevice(cr, pal::kOrange.darker(0.1), 5);
    }
  // The tuft.
  for (int i = -1; i <= 1; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 0.05 + i * 0.12, -0.95);
    cairo_rotate(cr, i * 0.45);
    pathEllipse(cr, 0, -0.16, 0.09, 0.2);
    cairo_restore(cr);
    fillOutlined(cr, kBlue.darker(0.1));
  }
  pathCircle(cr, 0, 0, 1);
  fillOutlinedV(cr, kBlue.lighter(0.3), kBlue);
  pathEllipse(cr, 0.18, 0.35, 0.6, 0.55);
  setColor(cr, pal::kCream);
  cairo_fill(cr);
  gloss(cr, 0, 0, 1, 1, 0.4);
  // Eye, cheek, beak.
  const double ex = 0.38, ey = -0.22;
  if (look.eyesClosed) {
    cairo_new_path(cr);
    // From 0.3 to 2.8 radians is the lower part of the circle, so the closed lid curves downwards.
    cairo_arc(cr, ex, ey, 0.13, 0.3, 2.8);
    strokeDevice(cr, pal::kInk, 5);
  } else {
    pathEllipse(cr, ex, ey, 0.13, 0.17);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
    pathCircle(cr, ex + 0.04, ey - 0.06, 0.05);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  }
  pathEllipse(cr, 0.5, 0.1, 0.14, 0.09);
  setColor(cr, pal::kCheek, 0.8);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0.72, -0.2);
  cairo_curve_to(cr, 0.95, -0.16, 1.12, -0.06, 1.14, 0.0);
  cairo_curve_to(cr, 1.0, 0.06, 0.85, 0.08, 0.72, 0.06);
  cairo_close_path(cr);
  fillOutlined(cr, pal::kOrange);
  // The near wing, beating about its shoulder.
  cairo_save(cr);
  cairo_translate(cr, -0.15, 0.08);
  cairo_rotate(cr, -0.35 - look.wing * 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, -0.25, -0.3, -0.75, -0.2, -0.72, 0.12);
  cairo_curve_to(cr, -0.55, 0.32, -0.2, 0.3, 0, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
  fillOutlinedV(cr, kBlue.lighter(0.15), kBlue.darker(0.15));
  cairo_restore(cr);
}

}  // namespace assetgen::art::tibo
