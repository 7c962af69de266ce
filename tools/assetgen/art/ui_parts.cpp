// The shared interface pieces: candy buttons, pictograms, bands and hearts.
#include "art/ui_parts.hpp"

#include <cmath>

namespace assetgen::art {
namespace {
constexpr double kPi = 3.14159265358979323846;

// Pimka's own dress (pink, white dots, white collar and heart) on a hanger's hook: the room
// button, where her clothes are. `fill` is the hook's white, dimmed on the pressed face, and
// the dress is dimmed with it. Few, large parts, so the ink rim does not swallow them.
void drawDressOnHanger(cairo_t* cr, Rgb fill) {
  const double dim = 1.0 - fill.r;
  const Rgb pink = pal::kCrosa.darker(dim), white = pal::kWhite.darker(dim);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -16);
  cairo_line_to(cr, 0, -25);
  cairo_arc(cr, 5, -27, 5, kPi, 2.15 * kPi);
  strokeBand(cr, 5, fill);
  // One outline round the whole dress: cap sleeves, bodice, flared skirt with a curved hem.
  cairo_new_path(cr);
  cairo_move_to(cr, -8, -20);
  cairo_curve_to(cr, -4, -14, 4, -14, 8, -20);
  cairo_curve_to(cr, 16, -21, 22, -16, 22, -10);
  cairo_curve_to(cr, 19, -8, 15, -8, 12, -9);
  cairo_curve_to(cr, 11, -5, 11, -1, 11, 2);
  cairo_curve_to(cr, 20, 10, 27, 18, 30, 26);
  cairo_curve_to(cr, 12, 33, -12, 33, -30, 26);
  cairo_curve_to(cr, -27, 18, -20, 10, -11, 2);
  cairo_curve_to(cr, -11, -1, -11, -5, -12, -9);
  cairo_curve_to(cr, -15, -8, -19, -8, -22, -10);
  cairo_curve_to(cr, -22, -16, -16, -21, -8, -20);
  cairo_close_path(cr);
  cairo_path_t* dress = cairo_copy_path(cr);
  fillOutlinedV(cr, pink.lighter(0.15), pink.darker(0.05));
  cairo_save(cr);
  cairo_append_path(cr, dress);
  cairo_clip(cr);
  // Polka dots on the skirt, the waist band and the collar, all inside the dress's line.
  static constexpr double kDots[][2] = {{-13, 11}, {0, 9},    {13, 11}, {-20, 21},
                                        {-7, 20},  {7, 20},   {20, 21}};
  for (const auto& d : kDots) pathCircle(cr, d[0], d[1], 3.2);
  setColor(cr, white);
  cairo_fill(cr);
  cairo_rectangle(cr, -14, 0, 28, 4);
  setColor(cr, pink.darker(0.2));
  cairo_fill(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -15);
    cairo_curve_to(cr, side * 4, -16, side * 8, -19, side * 9, -21);
    cairo_curve_to(cr, side * 11, -16, side * 7, -11, 0, -12);
    cairo_close_path(cr);
    setColor(cr, white);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_path_destroy(dress);
  pathHeart(cr, 0, -5, 9);
  setColor(cr, white);
  cairo_fill(cr);
}
}  // namespace

void strokeBand(cairo_t* cr, double width, Rgb fill) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width + 2 * devicePx(cr, kOutline));
  setColor(cr, pal::kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  setColor(cr, fill);
  cairo_stroke(cr);
}

void candyHeart(cairo_t* cr, double cx, double cy, double w, Rgb fill, double outline) {
  pathHeart(cr, cx, cy, w);
  fillOutlinedV(cr, fill.lighter(0.25), fill.darker(0.08), outline);
  // Two glints on the left lobe, the look of a shiny sweet.
  cairo_save(cr);
  cairo_translate(cr, cx - w * 0.22, cy - w * 0.18);
  cairo_rotate(cr, -0.7);
  pathEllipse(cr, 0, 0, w * 0.11, w * 0.055);
  cairo_restore(cr);
  setColor(cr, pal::kWhite, 0.7);
  cairo_fill(cr);
  pathCircle(cr, cx - w * 0.34, cy - w * 0.03, w * 0.025);
  setColor(cr, pal::kWhite, 0.7);
  cairo_fill(cr);
}

void drawButtonIcon(cairo_t* cr, ButtonIcon icon, Rgb fill, Rgb face) {
  switch (icon) {
    case ButtonIcon::Home:
    case ButtonIcon::HomeOnWhite: {
      // Roof and walls as one rounded outline, then a door in the face colour.
      cairo_new_path(cr);
      cairo_move_to(cr, 0, -30);
      cairo_line_to(cr, 30, -3);
      cairo_line_to(cr, 21, -3);
      cairo_line_to(cr, 21, 26);
      cairo_line_to(cr, -21, 26);
      cairo_line_to(cr, -21, -3);
      cairo_line_to(cr, -30, -3);
      cairo_close_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, 6 + 2 * devicePx(cr, kOutline));
      setColor(cr, pal::kInk);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 6);
      setColor(cr, fill);
      cairo_stroke_preserve(cr);
      cairo_fill(cr);
      pathRoundedRect(cr, -7, 6, 14, 20, 6);
      fillOutlined(cr, face.darker(icon == ButtonIcon::HomeOnWhite ? 0.0 : 0.1), 0.6);
      if (icon == ButtonIcon::HomeOnWhite) {
        pathRoundedRect(cr, -7, 6, 14, 20, 6);
        setColor(cr, pal::kPinkLight);
        cairo_fill(cr);
      }
      break;
    }
    case ButtonIcon::Back: {
      cairo_new_path(cr);
      cairo_move_to(cr, 22, 0);
      cairo_line_to(cr, -18, 0);
      strokeBand(cr, 15, fill);
      cairo_move_to(cr, -2, -19);
      cairo_line_to(cr, -22, 0);
      cairo_line_to(cr, -2, 19);
      strokeBand(cr, 15, fill);
      // Join the two bands without the rim showing across them.
      cairo_move_to(cr, 22, 0);
      cairo_line_to(cr, -18, 0);
      cairo_set_line_width(cr, 15);
      setColor(cr, fill);
      cairo_stroke(cr);
      break;
    }
    case ButtonIcon::Refresh: {
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, 21, 0.15 * kPi, 1.75 * kPi);
      strokeBand(cr, 12, fill);
      const double a = 1.75 * kPi;
      const double tx = 21 * std::cos(a), ty = 21 * std::sin(a);
      cairo_save(cr);
      cairo_translate(cr, tx, ty);
      cairo_rotate(cr, a + kPi / 2);
      cairo_move_to(cr, 14, 0);
      cairo_line_to(cr, -4, -13);
      cairo_line_to(cr, -4, 13);
      cairo_close_path(cr);
      cairo_restore(cr);
      fillOutlined(cr, fill);
      break;
    }
    case ButtonIcon::Settings: {
      cairo_new_path(cr);
      for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 4);
        pathRoundedRect(cr, -7, -31, 14, 20, 4);
        cairo_restore(cr);
      }
      pathCircle(cr, 0, 0, 22);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      // Outline the union: rim first, then the body on top of it.
      cairo_path_t* p = cairo_copy_path(cr);
      cairo_set_line_width(cr, 2 * devicePx(cr, kOutline));
      setColor(cr, pal::kInk);
      cairo_stroke(cr);
      cairo_append_path(cr, p);
      setColor(cr, fill);
      cairo_fill(cr);
      cairo_path_destroy(p);
      pathCircle(cr, 0, 0, 9);
      fillOutlined(cr, face);
      break;
    }
    case ButtonIcon::Close: {
      cairo_new_path(cr);
      cairo_move_to(cr, -17, -17);
      cairo_line_to(cr, 17, 17);
      cairo_move_to(cr, 17, -17);
      cairo_line_to(cr, -17, 17);
      strokeBand(cr, 15, fill);
      cairo_move_to(cr, -17, -17);
      cairo_line_to(cr, 17, 17);
      cairo_set_line_width(cr, 15);
      setColor(cr, fill);
      cairo_stroke(cr);
      break;
    }
    case ButtonIcon::Dress:
      drawDressOnHanger(cr, fill);
      break;
  }
}

Surface roundButton(ButtonIcon icon, Rgb face, bool pressed) {
  const Rgb base = pressed ? face.darker(0.18) : face;
  return drawWithShadow(128, 128, [&](cairo_t* cr) {
    // The lip sits 4 below the face; together they span +-(r + 2 + rim) about the centre.
    const double lip = 4, r = kButtonReach - lip / 2 - kOutline / 2;
    const double cx = 64, cy = pressed ? 64 : 64 - lip / 2;
    // A darker lip under the face makes it read as a button that can be pushed.
    if (!pressed) {
      pathCircle(cr, cx, cy + lip, r);
      fillOutlined(cr, base.darker(0.22));
    }
    pathCircle(cr, cx, cy, r);
    fillOutlinedV(cr, base.lighter(0.28), base, 1.0);
    pathCircle(cr, cx, cy, r - 7);
    strokeDevice(cr, pal::kWhite, 3, pressed ? 0.2 : 0.35);
    gloss(cr, cx, cy, r, r, pressed ? 0.25 : 0.5);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + (pressed ? 2 : 0));
    // The pictograms are drawn for a face of radius 54; the ink rim keeps its weight.
    cairo_scale(cr, r / 54, r / 54);
    const Rgb iconFill = icon == ButtonIcon::HomeOnWhite ? pal::kCrosa : pal::kWhite;
    drawButtonIcon(cr, icon, pressed ? iconFill.darker(0.08) : iconFill, base);
    cairo_restore(cr);
  }, pressed ? Shadow{1, 2, 3, 0.2} : Shadow{2, 3, 4, 0.3});
}

}  // namespace assetgen::art
