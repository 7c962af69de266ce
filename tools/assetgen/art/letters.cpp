// The bubble alphabet: centre-line skeletons in a box one unit high (y down, 0 = top of the
// capital, 1 = baseline), stroked three times (ink rim, body, gloss).
#include "art/letters.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen::art {
namespace {

// Turns characters into thick, rounded letters by stroking thin skeletons, and measures them by
// the same rules so that words can be centred. Skeletons are looked up by character and scaled by
// the style's cap height; drawLetter paints one, and drawWord steps a pen along the text with
// letterAdvance. letterPicture and wordPicture wrap these in a tilted, shadowed surface. The
// measuring functions and the drawing ones share letterBleed and letterAdvance, so spacing changes
// reach both.
constexpr double kPi = 3.14159265358979323846;

// A path function only adds lines to the current path; the caller picks width and colour and
// strokes it, more than once. width must match how far the skeleton reaches, not its control
// points: the lower bowl of B has controls at 0.7 but bulges to 0.6.
struct Glyph {
  char c;
  double width;                 // centre-line width
  void (*path)(cairo_t* cr);    // builds the skeleton in glyph units
};

void M(cairo_t* cr, double x, double y) { cairo_move_to(cr, x, y); }
void L(cairo_t* cr, double x, double y) { cairo_line_to(cr, x, y); }
void C(cairo_t* cr, double a, double b, double c, double d, double e, double f) {
  cairo_curve_to(cr, a, b, c, d, e, f);
}

const Glyph kGlyphs[] = {
    {'A', 0.72, [](cairo_t* cr) { M(cr, 0, 1); L(cr, 0.36, 0); L(cr, 0.72, 1);
                                  M(cr, 0.16, 0.64); L(cr, 0.56, 0.64); }},
    {'B', 0.60, [](cairo_t* cr) { M(cr, 0, 0.5); L(cr, 0, 0); L(cr, 0.26, 0);
                                  C(cr, 0.62, 0, 0.62, 0.5, 0.26, 0.5); L(cr, 0, 0.5);
                                  L(cr, 0, 1); L(cr, 0.3, 1); C(cr, 0.7, 1, 0.7, 0.5, 0.3, 0.5); }},
    {'C', 0.62, [](cairo_t* cr) { M(cr, 0.62, 0.14); C(cr, 0.42, -0.08, 0.0, -0.04, 0.0, 0.5);
                                  C(cr, 0.0, 1.04, 0.42, 1.08, 0.62, 0.86); }},
    {'D', 0.64, [](cairo_t* cr) { M(cr, 0, 0); L(cr, 0, 1); L(cr, 0.2, 1);
                                  C(cr, 0.78, 1, 0.78, 0, 0.2, 0); L(cr, 0, 0); }},
    {'E', 0.54, [](cairo_t* cr) { M(cr, 0.54, 0); L(cr, 0, 0); L(cr, 0, 1); L(cr, 0.54, 1);
                                  M(cr, 0, 0.5); L(cr, 0.44, 0.5); }},
    {'F', 0.54, [](cairo_t* cr) { M(cr, 0.54, 0); L(cr, 0, 0); L(cr, 0, 1);
                                  M(cr, 0, 0.5); L(cr, 0.44, 0.5); }},
    {'G', 0.66, [](cairo_t* cr) { M(cr, 0.64, 0.14); C(cr, 0.44, -0.08, 0.0, -0.04, 0.0, 0.5);
                                  C(cr, 0.0, 1.06, 0.66, 1.06, 0.66, 0.56); L(cr, 0.38, 0.56); }},
    {'H', 0.62, [](cairo_t* cr) { M(cr, 0, 0); L(cr, 0, 1); M(cr, 0.62, 0); L(cr, 0.62, 1);
                                  M(cr, 0, 0.5); L(cr, 0.62, 0.5); }},
    {'I', 0.0, [](cairo_t* cr) { M(cr, 0, 0); L(cr, 0, 1); }},
    {'K', 0.58, [](cairo_t* cr) { M(cr, 0, 0); L(cr, 0, 1); M(cr, 0.56, 0); L(cr, 0.04, 0.56);
                                  M(cr, 0.2, 0.42); L(cr, 0.6, 1); }},
    {'L', 0.50, [](cairo_t* cr) { M(cr, 0, 0); L(cr, 0, 1); L(cr, 0.5, 1); }},
    {'M', 0.82, [](cairo_t* cr) { M(cr, 0, 1); L(cr, 0, 0); L(cr, 0.41, 0.6); L(cr, 0.82, 0);
                                  L(cr, 0.82, 1); }},
    {'N', 0.64, [](cairo_t* cr) { M(cr, 0, 1); L(cr, 0, 0); L(cr, 0.64, 1); L(cr, 0.64, 0); }},
    {'O', 0.80, [](cairo_t* cr) {
       cairo_save(cr);
       cairo_translate(cr, 0.40, 0.5);
       cairo_scale(cr, 0.40, 0.5);
       cairo_new_sub_path(cr);
       cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
       cairo_close_path(cr);
       // Undoing the stretch before the stroke keeps the ring equally thick all round.
       cairo_restore(cr);
     }},
    {'P', 0.58, [](cairo_t* cr) { M(cr, 0, 1); L(cr, 0, 0); L(cr, 0.28, 0);
                                  C(cr, 0.72, 0, 0.72, 0.56, 0.28, 0.56); L(cr, 0, 0.56); }},
    {'R', 0.60, [](cairo_t* cr) { M(cr, 0, 1); L(cr, 0, 0); L(cr, 0.28, 0);
                                  C(cr, 0.72, 0, 0.72, 0.56, 0.28, 0.56); L(cr, 0, 0.56);
                                  M(cr, 0.26, 0.56); L(cr, 0.6, 1); }},
    {'S', 0.58, [](cairo_t* cr) { M(cr, 0.56, 0.12); C(cr, 0.42, -0.04, 0.02, -0.04, 0.03, 0.25);
                                  C(cr, 0.04, 0.5, 0.56, 0.45, 0.57, 0.72);
                                  C(cr, 0.58, 1.04, 0.14, 1.06, 0.0, 0.86); }},
    {'T', 0.64, [](cairo_t* cr) { M(cr, 0, 0); L(cr, 0.64, 0); M(cr, 0.32, 0); L(cr, 0.32, 1); }},
    {'U', 0.62, [](cairo_t* cr) { M(cr, 0, 0); L(cr, 0, 0.6); C(cr, 0, 1.1, 0.62, 1.1, 0.62, 0.6);
                                  L(cr, 0.62, 0); }},
    {'Y', 0.66, [](cairo_t* cr) { M(cr, 0, 0); L(cr, 0.33, 0.5); L(cr, 0.66, 0);
                                  M(cr, 0.33, 0.5); L(cr, 0.33, 1); }},
    {'Z', 0.60, [](cairo_t* cr) { M(cr, 0, 0); L(cr, 0.6, 0); L(cr, 0, 1); L(cr, 0.6, 1); }},
};

// Throws for a character without a skeleton, which includes lower case, digits and the space, so
// callers that accept spaces must handle them first.
const Glyph& glyph(char c) {
  for (const auto& g : kGlyphs)
    if (g.c == c) return g;
  throw std::runtime_error(std::string("no bubble letter for '") + c + "'");
}

}  // namespace

bool hasLetter(char c) {
  if (c == ' ') return true;
  for (const auto& g : kGlyphs)
    if (g.c == c) return true;
  return false;
}

// How far ink reaches beyond the centre line: half the body plus the rim. A cap of 100 and a
// weight of 0.3 give 15 + 5 = 20.
double letterBleed(const LetterStyle& st) { return st.cap * (st.weight / 2) + kOutline; }

// Distance from one skeleton's left edge to the next. It covers half a body and a rim on either
// side plus a gap of a tenth of the cap: E at cap 100 and weight 0.3 takes 100 * 0.94 + 10 = 104.
double letterAdvance(char c, const LetterStyle& st) {
  if (c == ' ') return st.cap * 0.45;
  // The rim has a fixed width, so it is added apart from the spacing that grows with size.
  return st.cap * (glyph(c).width + st.weight + 0.10) + 2 * kOutline;
}

// The last letter counts only its skeleton, as no gap follows it, and the bleed is added at both
// ends. HI at cap 100 and weight 0.3 gives 112 + 0 + 40 = 152. Empty text still measures two
// bleeds.
double wordWidth(std::string_view text, const LetterStyle& st) {
  double w = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i + 1 == text.size())
      w += (c == ' ' ? 0 : st.cap * glyph(c).width);
    else
      w += letterAdvance(c, st);
  }
  return w + 2 * letterBleed(st);
}

// x and y place the skeleton's top left corner, so ink reaches letterBleed further out on each
// side.
void drawLetter(cairo_t* cr, char c, double x, double y, const LetterStyle& st) {
  if (c == ' ') return;
  const Glyph& g = glyph(c);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, st.cap, st.cap);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Rim, then body (a vertical gradient, lighter at the top), then a gloss line that only
  // lands on the body (ATOP inside a group).
  cairo_push_group(cr);
  cairo_new_path(cr);
  g.path(cr);
  // The context is now scaled by cap, so the fixed rim has to be converted to glyph units: at cap
  // 100 it is 0.05 on each side of the body.
  const double rim = devicePx(cr, kOutline);
  cairo_set_line_width(cr, st.weight + 2 * rim);
  setColor(cr, pal::kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, st.weight);
  cairo_pattern_t* grad = cairo_pattern_create_linear(0, -0.1, 0, 1.1);
  const Rgb top = st.fill.lighter(0.35), bot = st.fill.darker(0.08);
  cairo_pattern_add_color_stop_rgb(grad, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(grad, 1, bot.r, bot.g, bot.b);
  cairo_set_source(cr, grad);
  cairo_stroke(cr);
  cairo_pattern_destroy(grad);
  if (st.gloss) {
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_save(cr);
    cairo_translate(cr, -st.weight * 0.18, -st.weight * 0.22);
    cairo_new_path(cr);
    g.path(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, st.weight * 0.22);
    setColor(cr, pal::kWhite, 0.55);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Here x is the left edge of the ink, so the pen starts one bleed further in, while y is still the
// skeleton's top. Colours advance on letters only: with three colours, HI MUM uses 0, 1, 2, 0, 1.
// Without a colour list the style's own fill is kept.
void drawWord(cairo_t* cr, std::string_view text, double x, double y, const LetterStyle& st,
              const Rgb* colors, int n) {
  double pen = x + letterBleed(st);
  int k = 0;
  for (char c : text) {
    if (c != ' ') {
      LetterStyle s = st;
      if (colors && n > 0) s.fill = colors[k++ % n];
      drawLetter(cr, c, pen, y, s);
    }
    pen += letterAdvance(c, st);
  }
}

Surface letterPicture(char c, const LetterStyle& st, double tiltDeg) {
  const double gw = st.cap * glyph(c).width, bleed = letterBleed(st);
  const int w = static_cast<int>(std::ceil(gw + 2 * bleed + 24));
  const int h = static_cast<int>(std::ceil(st.cap + 2 * bleed + 24));
  return drawWithShadow(w, h, [&](cairo_t* cr) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, tiltDeg * kPi / 180);
    drawLetter(cr, c, -gw / 2, -st.cap / 2, st);
  }, Shadow{3, 5, 4, 0.28});
}

// The caller fixes the size and nothing is shrunk to fit, so ink beyond w x h is lost. The shift
// is applied before the rotation and therefore follows the picture's axes, not the tilted word's.
Surface wordPicture(std::string_view text, const LetterStyle& st, int w, int h, double inkDx,
                    double inkDy, double tiltDeg, const Rgb* colors, int n) {
  const double ww = wordWidth(text, st);
  return drawWithShadow(w, h, [&](cairo_t* cr) {
    cairo_translate(cr, w / 2.0 + inkDx, h / 2.0 + inkDy);
    cairo_rotate(cr, tiltDeg * kPi / 180);
    drawWord(cr, text, -ww / 2, -st.cap / 2, st, colors, n);
  }, Shadow{3, 5, 4, 0.28});
}

}  // namespace assetgen::art
