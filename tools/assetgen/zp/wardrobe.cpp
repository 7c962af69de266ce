// The wardrobe's designs. Every category is a small table of shapes; an item's number picks
// its shape, its pattern and its colour pair with strides that never repeat a combination
// within the category, and the everyday items come straight from the poser.
#include "zp/wardrobe.hpp"

#include <cmath>
#include <functional>

#include "art/pimka.hpp"
#include "art/ui_parts.hpp"

namespace assetgen::zp {
namespace {

namespace pal = art::pal;
using art::fillOutlined;
using art::fillOutlinedV;
using art::pathCircle;
using art::pathEllipse;
using art::pathHeart;
using art::pathRoundedRect;
using art::pathStar;
using art::setColor;
using art::strokeDevice;
using art::strokeInk;

constexpr double kPi = 3.14159265358979323846;

// `main` is generally the fabric or body of an item, and `accent` its pattern and trimmings.
struct Pair {
  Rgb main, accent;
};

// Colour pairs that sit well beside her pink hair bobbles and the pink room.
const Pair kPairs[] = {
    {pal::kCrosa, pal::kWhite},   {pal::kSky, pal::kWhite},    {pal::kSun, pal::kOrange},
    {pal::kMint, pal::kTeal},     {pal::kLilac, pal::kPurple}, {pal::kOrange, pal::kYellow},
    {pal::kRed, pal::kWhite},     {pal::kTeal, pal::kMint},    {pal::kPurple, pal::kPinkLight},
    {pal::kBlue, pal::kSkyLight}, {pal::kGrass, pal::kYellow}, {pal::kPinkDeep, pal::kPinkLight},
    {pal::kCream, pal::kCrosa},   {pal::kYellow, pal::kRed},
};
// Follows the table's length, 14 at present. Adding, removing or reordering pairs recolours
// existing items, because their numbers wrap around this count.
constexpr int kPairCount = sizeof(kPairs) / sizeof(kPairs[0]);

// Wraps any index into the table, negative ones included: 16 gives 2, while -1 gives -1, then 13
// after the count is added.
Pair pairOf(int i) {
  return kPairs[((i % kPairCount) + kPairCount) % kPairCount];
}

// The order is part of the designs, since item numbers are cast straight to these values. Bows,
// shoes and hats take a remainder of 6 and so stop at Flowers, bags take 7 and reach Checks, and
// dresses use the whole list.
enum class Pattern { Plain, Dots, Stripes, Hearts, Stars, Flowers, Checks, Bands, Zigzag };
// Must equal the number of patterns above, or dresses would miss some or be cast to a value that
// has no case.
constexpr int kPatterns = 9;

// Five petals 72 degrees apart, then the centre on top. Petals sit 0.62 r out with radius 0.48 r,
// so the flower reaches 1.1 r: one of size 16 extends 17.6 units.
void flower(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb heart) {
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * kPi / 5;
    pathCircle(cr, x + std::cos(a) * r * 0.62, y + std::sin(a) * r * 0.62, r * 0.48);
  }
  setColor(cr, petal);
  cairo_fill(cr);
  pathCircle(cr, x, y, r * 0.38);
  setColor(cr, heart);
  cairo_fill(cr);
}

// Paints `p` over the box (x0, y0, w, h) inside the current clip.
void paintPattern(cairo_t* cr, Pattern p, double x0, double y0, double w, double h, Rgb c,
                  double step = 22) {
  // Most cases gather all their shapes into one path and fill it once, so a translucent colour is
  // laid down evenly even where shapes overlap. The caller must have set a clip, as the shapes run
  // past the box.
  switch (p) {
    case Pattern::Plain:
      break;
    case Pattern::Dots:
      // Every second row is shifted by half a step. With step 22, the first row starts at x0 and
      // the next, 22 lower, at x0 + 11.
      for (double y = y0; y < y0 + h; y += step)
        for (double x = x0 + (static_cast<int>((y - y0) / step) % 2) * step / 2; x < x0 + w;
             x += step)
          pathCircle(cr, x, y, step * 0.22);
      setColor(cr, c, 0.9);
      cairo_fill(cr);
      break;
    case Pattern::Stripes:
      for (double x = x0; x < x0 + w; x += step) {
        cairo_rectangle(cr, x, y0, step * 0.42, h);
      }
      setColor(cr, c, 0.75);
      cairo_fill(cr);
      break;
    case Pattern::Hearts:
      for (double y = y0 + step / 2; y < y0 + h; y += step * 1.3)
        for (double x = x0 + (static_cast<int>((y - y0) / step) % 2) * step * 0.6; x < x0 + w;
             x += step * 1.3)
          pathHeart(cr, x, y, step * 0.62);
      setColor(cr, c, 0.95);
      cairo_fill(cr);
      break;
    case Pattern::Stars:
      for (double y = y0 + step / 2; y < y0 + h; y += step * 1.4)
        for (double x = x0 + (static_cast<int>((y - y0) / step) % 2) * step * 0.7; x < x0 + w;
             x += step * 1.4)
          pathStar(cr, x, y, step * 0.42, step * 0.2, 5, 0, 0.3);
      setColor(cr, c, 0.95);
      cairo_fill(cr);
      break;
    // No fill follows the loop because flower() paints its own petals and centre.
    case Pattern::Flowers:
      for (double y = y0 + step / 2; y < y0 + h; y += step * 1.6)
        for (double x = x0 + (static_cast<int>((y - y0) / step) % 2) * step * 0.8; x < x0 + w;
             x += step * 1.6)
          flower(cr, x, y, step * 0.45, c, pal::kSun);
      break;
    case Pattern::Checks:
      // The columns and rows cross, but they share a single fill, so the crossings come out no
      // darker than the rest.
      for (double x = x0; x < x0 + w; x += step) cairo_rectangle(cr, x, y0, step / 2, h);
      for (double y = y0; y < y0 + h; y += step) cairo_rectangle(cr, x0, y, w, step / 2);
      setColor(cr, c, 0.35);
      cairo_fill(cr);
      break;
    case Pattern::Bands:
      // Bands differ in colour, so each is filled on its own: even ones take a rainbow colour and
      // odd ones the accent. Each is half a step thick, leaving the base fabric visible between
      // them.
      for (int i = 0; y0 + i * step < y0 + h; ++i) {
        cairo_rectangle(cr, x0, y0 + i * step, w, step / 2);
        setColor(cr, i % 2 ? c : art::rainbow(i), 0.6);
        cairo_fill(cr);
      }
      break;
    case Pattern::Zigzag:
      // Each row is one line whose points advance half a step and swing a quarter step either way.
      // At step 22 that is 11 across, then 5.5 below and 5.5 above the row's height in turn.
      for (double y = y0 + step / 2; y < y0 + h; y += step) {
        cairo_move_to(cr, x0, y);
        for (double x = x0; x < x0 + w; x += step / 2)
          cairo_line_to(cr, x + step / 2,
                        y + ((static_cast<int>((x - x0) / (step / 2)) % 2) ? -step / 4 : step / 4));
      }
      strokeDevice(cr, c, step * 0.22, 0.9);
      break;
  }
}

// Fills the current path with `base`, paints the pattern inside it and outlines it.
void fillPatterned(cairo_t* cr, Rgb base, Pattern p, Rgb c, double step = 22) {
  // The path is needed again for the outline, but clipping consumes it and the pattern builds
  // paths of its own, so a copy is kept and freed at the end.
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  setColor(cr, base);
  // Preserves the path so that the same shape can become the clip.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // The box is widened by a step at each side and half a step above and below, so motifs are cut
  // by the shape's edge and do not stop short of it. Extents of 100 by 50 with step 22 are painted
  // as 144 by 72.
  paintPattern(cr, p, x0 - step, y0 - step / 2, x1 - x0 + 2 * step, y1 - y0 + step, c, step);
  // A soft light from above on every fabric.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  // The gradient spans the shape's own height: 25% white at the top, nothing at the middle, 8%
  // black at the bottom. It is painted while the clip still holds, so it tints only this shape.
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.08);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // The clip has to go before the outline is drawn, or the outer half of the line would be cut
  // off.
  cairo_restore(cr);
  // Saving and restoring does not cover the current path, so whatever remains is cleared before
  // the copy is put back.
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  strokeInk(cr);
}

// ---------------------------------------------------------------- dresses

struct DressDesign {
  int shape;  // 0 bell, 1 a-line, 2 tutu, 3 gown, 4 tiers, 5 pinafore, 6 sailor
  Pattern pattern;
  Pair colours;
  int decor;  // 0 heart, 1 bow, 2 buttons, 3 star, 4 flower, 5 collar
};

// Dress 2 has k = 1: shape 1, pattern 4 (Stars), pair 6 and decor 1. Dress 9 has k = 8 and the
// same shape, but the k / 7 terms help move it on to pattern 6 (Checks), pair 41 % 14 = 13 and
// decor 4. Callers handle dress 1 and below before coming here.
DressDesign dressDesign(int dress) {
  const int k = dress - 1;
  return {k % 7, static_cast<Pattern>((k * 4 + k / 7) % kPatterns),
          pairOf(k * 5 + (k / 14) * 3 + 1), (k + (k / 7) * 2) % 6};
}

// Leaves a closed path for the caller to fill. All shapes start from the same waist, 60 wide at y
// -38; hemY is roughly the lowest point and hemX half the hem's width. Any shape other than 1 and
// 2 gets the bell.
void skirtPath(cairo_t* cr, int shape, double hemY, double hemX) {
  cairo_new_path(cr);
  cairo_move_to(cr, -30, -38);
  cairo_line_to(cr, 30, -38);
  switch (shape) {
    case 1:  // a-line: straight sides, a gently curved hem
      cairo_line_to(cr, hemX, hemY - 6);
      cairo_curve_to(cr, hemX * 0.6, hemY + 8, -hemX * 0.6, hemY + 8, -hemX, hemY - 6);
      break;
    case 2: {  // tutu: a wide puff with a scalloped edge
      cairo_curve_to(cr, 60, -40, hemX + 16, -10, hemX + 10, hemY - 18);
      const int n = 7;
      // Seven scallops run from right to left. With hemX 80 they cover 180 units, so the first
      // goes from x 90 to about 64.3. Both control points lie at hemY, 18 below the ends, and such
      // a curve dips three quarters of the way, 13.5 units.
      for (int i = 0; i < n; ++i) {
        const double xa = hemX + 10 - (2 * hemX + 20) * i / n;
        const double xb = hemX + 10 - (2 * hemX + 20) * (i + 1) / n;
        cairo_curve_to(cr, xa, hemY, xb, hemY, xb, hemY - 18);
      }
      cairo_curve_to(cr, -hemX - 16, -10, -60, -40, -30, -38);
      break;
    }
    default:  // bell and the long ones
      cairo_curve_to(cr, 48, -14, hemX - 14, hemY - 20, hemX, hemY - 10);
      // The hem's ends lie 10 above hemY and its control points 4 below, so its middle sinks to
      // hemY + 0.5. A bell with hemY 40 reaches 40.5.
      cairo_curve_to(cr, hemX * 0.7, hemY + 4, -hemX * 0.7, hemY + 4, -hemX, hemY - 10);
      cairo_curve_to(cr, -hemX + 14, hemY - 20, -48, -14, -30, -38);
      break;
  }
  cairo_close_path(cr);
}

// Paints one chest ornament over the finished bodice, so drawDress calls it last. Values without a
// case of their own fall to the collar.
void bodiceDecor(cairo_t* cr, int decor, Pair c) {
  switch (decor) {
    case 0:
      pathHeart(cr, 0, -74, 24);
      fillOutlined(cr, c.accent.mix(pal::kWhite, 0.4), 0.6);
      break;
    case 1:
      // One set of curves drawn twice, with s flipping x, gives both loops; the knot afterwards
      // hides where they meet.
      for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -100);
        cairo_curve_to(cr, s * 10, -116, s * 26, -112, s * 24, -100);
        cairo_curve_to(cr, s * 26, -88, s * 10, -84, 0, -100);
        fillOutlined(cr, c.accent, 0.6);
      }
      pathCircle(cr, 0, -100, 5);
      fillOutlined(cr, c.accent.darker(0.1), 0.6);
      break;
    case 2:
      // Three buttons, at y -98, -78 and -58.
      for (int i = 0; i < 3; ++i) {
        pathCircle(cr, 0, -98 + i * 20, 5);
        fillOutlined(cr, c.accent, 0.5);
      }
      break;
    case 3:
      pathStar(cr, 0, -76, 15, 7, 5);
      fillOutlined(cr, pal::kSun, 0.6);
      break;
    case 4:
      flower(cr, 0, -76, 16, c.accent, pal::kSun);
      break;
    default:
      for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -116);
        cairo_curve_to(cr, s * 8, -92, s * 34, -92, s * 34, -116);
        cairo_close_path(cr);
        fillOutlined(cr, c.accent, 0.7);
      }
      break;
  }
}

}  // namespace

// The rig's whole-arm pictures and drawSleeve both take their colour from here, which keeps
// sleeves matched to the dress. Dress 1 and below use the poser's own colour.
Rgb dressMain(int dress) {
  if (dress <= 1) return art::pimka::dressColor(0);
  return dressDesign(dress).colours.main;
}

void drawDress(cairo_t* cr, int dress) {
  // The everyday dress is left to the poser, so its design numbers are never computed.
  if (dress <= 1) {
    art::pimka::drawDress(cr, 0, 0);
    return;
  }
  const DressDesign d = dressDesign(dress);
  const Rgb main = d.colours.main, acc = d.colours.accent;
  // These are the bell's measures, and the pinafore and the sailor dress keep them; the other
  // shapes override one or both.
  double hemY = 40, hemX = 84;
  if (d.shape == 1) hemX = 78;
  if (d.shape == 2) {
    hemY = 22;
    hemX = 80;
  }
  if (d.shape == 3) {
    hemY = 78;
    hemX = 92;
  }
  if (d.shape == 4) {
    hemY = 46;
    hemX = 88;
  }
  // Tiers: a second, lower ruffle under the main skirt.
  if (d.shape == 4) {
    skirtPath(cr, 0, hemY, hemX);
    fillPatterned(cr, acc.mix(main, 0.3), Pattern::Plain, acc);
    // The ruffle was drawn at the full 46 and 88; the main skirt then shrinks to 24 and 78 so the
    // ruffle shows beneath it. The hem ribbon further down uses the reduced values too.
    hemY -= 22;
    hemX -= 10;
  }
  skirtPath(cr, d.shape == 3 ? 0 : d.shape, hemY, hemX);
  fillPatterned(cr, main, d.pattern, acc);
  if (d.shape == 6) {  // sailor pleats
    // Seven pleats fan out from 9 apart at the waist to 24 apart near the hem, so the outermost
    // runs from x 27 to x 72. All of them go into one path and one stroke.
    for (int i = -3; i <= 3; ++i) {
      cairo_move_to(cr, i * 9, -36);
      cairo_line_to(cr, i * 24, hemY - 4);
    }
    strokeDevice(cr, main.darker(0.25), 3, 0.7);
  }
  if (d.shape == 3) {  // a gown's sparkle hem
    for (int i = -3; i <= 3; ++i) pathStar(cr, i * 24, hemY - 14, 6, 3, 4);
    setColor(cr, pal::kWhite, 0.9);
    cairo_fill(cr);
  } else {
    // The ribbon follows the hem from 6 units inside each edge; on a bell with hemX 84 it runs
    // from x -78 to 78.
    cairo_move_to(cr, -hemX + 6, hemY - 14);
    cairo_curve_to(cr, -hemX * 0.6, hemY - 2, hemX * 0.6, hemY - 2, hemX - 6, hemY - 14);
    strokeDevice(cr, acc.mix(pal::kWhite, 0.3), 6, 0.8);
  }
  // Bodice.
  pathRoundedRect(cr, -33, -118, 66, 88, 20);
  // The bodice reaches down to y -30 and is painted after the skirt, so it covers the skirt's top
  // edge at -38.
  fillOutlinedV(cr, main.lighter(0.12), main);
  if (d.shape == 5) {  // pinafore: a white blouse under a bib with straps
    // The blouse repaints the same rectangle in white, hiding the coloured bodice beneath; the
    // bib, straps and pocket must therefore follow it. The bib uses a step of 16, finer than the
    // skirt's 22.
    pathRoundedRect(cr, -33, -118, 66, 88, 20);
    fillOutlinedV(cr, pal::kWhite, pal::kCream);
    pathRoundedRect(cr, -24, -92, 48, 60, 10);
    fillPatterned(cr, main, d.pattern, acc, 16);
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, s * 20, -92);
      cairo_line_to(cr, s * 26, -118);
      art::strokeBand(cr, 8, main);
    }
    pathRoundedRect(cr, -12, -62, 24, 18, 6);
    fillOutlined(cr, acc, 0.6);
  }
  if (d.shape == 6) {  // sailor collar with two stripes
    // The collar goes on first, then its white line, then the red star over the collar's point.
    cairo_new_path(cr);
    cairo_move_to(cr, -34, -116);
    cairo_line_to(cr, 34, -116);
    cairo_line_to(cr, 0, -74);
    cairo_close_path(cr);
    fillOutlined(cr, pal::kBlue, 0.8);
    cairo_move_to(cr, -26, -110);
    cairo_line_to(cr, 0, -80);
    cairo_line_to(cr, 26, -110);
    strokeDevice(cr, pal::kWhite, 4);
    pathStar(cr, 0, -70, 9, 4, 5);
    fillOutlined(cr, pal::kRed, 0.5);
  }
  // The belt spans y -46 to -33 and comes after both skirt and bodice, so it lies over the place
  // where the skirt begins.
  pathRoundedRect(cr, -31, -46, 62, 13, 6);
  fillOutlined(cr, acc.mix(main, 0.35).darker(0.1), 0.7);
  // The pinafore and the sailor dress already have their own chest detail, so the ornament would
  // collide with it.
  if (d.shape != 6 && d.shape != 5) bodiceDecor(cr, d.decor, d.colours);
}

void drawNeck(cairo_t* cr) {
  // The neck ends at y -108, 10 units below the top of the bodices drawn here, and its slot comes
  // before the dress, so the dress hides its lower edge.
  pathRoundedRect(cr, -12, -134, 24, 26, 8);
  fillOutlined(cr, pal::kSkin);
}

void drawSleeve(cairo_t* cr, int dress) {
  const Rgb c = dressMain(dress);
  // Drawn in the upper arm's frame, with the shoulder at the origin and y running down the arm, so
  // the sleeve turns with the arm bone.
  pathEllipse(cr, 0, 12, 18, 16);
  if (dress > 1 && dressDesign(dress).shape == 2) {  // tutus have puffed sleeves
    // Discards the normal sleeve just added, leaving only the larger puff to be filled.
    cairo_new_path(cr);
    pathEllipse(cr, 0, 12, 21, 18);
  }
  // A pinafore's sleeves are white to go with its blouse. The test on the dress number keeps
  // dressDesign from being asked about the everyday dress.
  fillOutlined(cr, dress > 1 && dressDesign(dress).shape == 5 ? pal::kWhite : c);
}

// ---------------------------------------------------------------- bows

void drawBow(cairo_t* cr, int bow) {
  // Bow 1 is the poser's own, so the designs start at number 2 with k = 0.
  if (bow <= 1) {
    art::pimka::drawBow(cr, 0);
    return;
  }
  const int k = bow - 2;
  const int shape = k % 7;
  // Bow 10 has k = 8: shape 1, pair 1 + 24 + 2 = 27, which wraps to 13, and pattern 9 % 6 = 3,
  // Hearts. The k / 7 terms shift colour and pattern further after each round of seven shapes.
  const Pair c = pairOf(k / 7 + k * 3 + 2);
  const Pattern pat = static_cast<Pattern>((k / 7 + k) % 6);
  // Builds one closed loop from the knot at the origin out to width w, to the side given by s. It
  // does not paint, so the caller chooses the fill.
  auto loop = [&](double s, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, s * w * 0.36, -h, s * w, -h * 0.9, s * w, 0);
    cairo_curve_to(cr, s * w, h * 0.9, s * w * 0.36, h, 0, 0);
    cairo_close_path(cr);
  };
  switch (shape) {
    case 0:    // a classic bow with long tails
    case 4: {  // a double bow: a small bow over a big one
      // Painted from back to front: tails, big loops, the small loops of a double bow, and last
      // the knot that hides all the joins.
      for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, s * 6, 8);
        cairo_line_to(cr, s * 24, 44);
        cairo_line_to(cr, s * 10, 40);
        cairo_close_path(cr);
        fillOutlined(cr, c.main.darker(0.12), 0.8);
      }
      for (int s = -1; s <= 1; s += 2) {
        loop(s, 58, 36);
        fillPatterned(cr, c.main, pat, c.accent, 14);
      }
      if (shape == 4)
        for (int s = -1; s <= 1; s += 2) {
          loop(s, 32, 20);
          fillPatterned(cr, c.accent, Pattern::Plain, c.main);
        }
      pathRoundedRect(cr, -12, -13, 24, 26, 9);
      fillOutlined(cr, c.main.darker(0.05));
      break;
    }
    case 1:  // heart loops
      for (int s = -1; s <= 1; s += 2) {
        // The turn applies only while the path is built. Restoring before the fill keeps the heart
        // where it is but lets the pattern and the soft light run upright.
        cairo_save(cr);
        cairo_translate(cr, s * 26, 0);
        cairo_rotate(cr, s * kPi / 2);
        pathHeart(cr, 0, 0, 48);
        cairo_restore(cr);
        fillPatterned(cr, c.main, pat, c.accent, 12);
      }
      pathHeart(cr, 0, 0, 26);
      fillOutlined(cr, c.accent);
      break;
    case 2:  // a flower clip
      // Six petals 60 degrees apart are each filled and outlined in turn, so every petal overlaps
      // the one before it, in two alternating tones.
      for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        pathEllipse(cr, std::cos(a) * 26, std::sin(a) * 26, 20, 20);
        fillOutlined(cr, i % 2 ? c.main : c.main.lighter(0.25));
      }
      pathCircle(cr, 0, 0, 16);
      fillOutlinedV(cr, pal::kYellow, pal::kSun);
      art::gloss(cr, 0, 0, 16, 16);
      break;
    case 3:  // a star clip
      pathStar(cr, 0, 0, 46, 22, 5, 0, 0.35);
      // A star pattern is swapped for dots here, so the clip does not carry stars on a star.
      fillPatterned(cr, c.main, pat == Pattern::Stars ? Pattern::Dots : pat, c.accent, 12);
      pathCircle(cr, 0, 2, 9);
      fillOutlined(cr, c.accent);
      break;
    case 5:  // a scrunchie: a puffy ring
      for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * kPi / 9;
        pathCircle(cr, std::cos(a) * 30, std::sin(a) * 22, 15);
        fillOutlined(cr, i % 2 ? c.main : c.accent.mix(c.main, 0.5));
      }
      // The ring's hole is not cut out; it is a darker ellipse painted over the puffs.
      pathEllipse(cr, 0, 0, 14, 9);
      fillOutlined(cr, c.main.darker(0.2), 0.7);
      break;
    default:  // a big ribbon bow with round loops and a jewel
      for (int s = -1; s <= 1; s += 2) {
        pathEllipse(cr, s * 34, -4, 30, 26);
        fillPatterned(cr, c.main, pat, c.accent, 13);
        pathEllipse(cr, s * 34, -4, 13, 11);
        fillOutlined(cr, c.main.darker(0.18), 0.6);
      }
      // The square is turned 45 degrees into a diamond, and the restore before the fill keeps the
      // blue gradient running straight down the screen.
      cairo_save(cr);
      cairo_rotate(cr, kPi / 4);
      pathRoundedRect(cr, -11, -11, 22, 22, 4);
      cairo_restore(cr);
      fillOutlinedV(cr, pal::kSkyLight, pal::kBlue);
      break;
  }
}

// ---------------------------------------------------------------- bags

void drawNoneSign(cairo_t* cr, double cx, double cy, double r) {
  // The picture for item 1 of bags, hats and glasses. Line widths scale with the radius, so the
  // sign keeps its proportions: radius 34 gives lines about 6.1 wide.
  pathCircle(cr, cx, cy, r);
  setColor(cr, pal::kWhite, 0.85);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, r * 0.18);
  setColor(cr, pal::kGrey.darker(0.1));
  cairo_stroke(cr);
  // The slash ends 0.68 r away on each axis, about 0.96 r from the centre, so it just meets the
  // ring.
  cairo_move_to(cr, cx - r * 0.68, cy - r * 0.68);
  cairo_line_to(cr, cx + r * 0.68, cy + r * 0.68);
  cairo_set_line_width(cr, r * 0.18);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, pal::kRed.lighter(0.2));
  cairo_stroke(cr);
}

void drawBag(cairo_t* cr, int bag) {
  // Bag 0 paints nothing at all, which is not the same as bag 1, the visible "none" sign. The
  // designs begin at 2.
  if (bag <= 0) return;
  if (bag == 1) {
    drawNoneSign(cr, art::pimka::kBagX, art::pimka::kBagY - 6, 34);
    return;
  }
  const int k = bag - 2;
  const int shape = k % 8;
  const Pair c = pairOf(k * 5 + 4);
  // Bag 10 has k = 8: shape 0 again, pair 44 % 14 = 2 and pattern (3 + 8) % 7 = 4, Stars. Bag 2
  // has the same shape with pair 4 and no pattern.
  const Pattern pat = static_cast<Pattern>((k / 8 * 3 + k) % 7);
  // A little handbag at her hip, its handle up to where her hand hangs.
  cairo_save(cr);
  // From here to the restore at the end, shapes are drawn about the bag's own centre. A case that
  // returned early would leave this shift in place for later drawing.
  cairo_translate(cr, art::pimka::kBagX, art::pimka::kBagY);
  // The handle comes first so that the bag covers its two ends.
  cairo_move_to(cr, -14, -10);
  cairo_curve_to(cr, -14, -44, 14, -44, 14, -10);
  art::strokeBand(cr, 5, c.main.darker(0.2));
  switch (shape) {
    case 0:  // heart purse
      pathHeart(cr, 0, 0, 48);
      fillPatterned(cr, c.main, pat, c.accent, 12);
      pathCircle(cr, 0, -8, 4);
      fillOutlined(cr, pal::kSun, 0.6);
      break;
    case 1:  // satchel with a flap
      pathRoundedRect(cr, -24, -16, 48, 36, 10);
      fillPatterned(cr, c.main, pat, c.accent, 12);
      cairo_move_to(cr, -24, -14);
      cairo_line_to(cr, 24, -14);
      cairo_curve_to(cr, 24, 6, -24, 6, -24, -14);
      fillOutlined(cr, c.accent.mix(c.main, 0.5), 0.8);
      pathCircle(cr, 0, -2, 4);
      fillOutlined(cr, pal::kSun, 0.6);
      break;
    case 2:  // kitty purse
      // The ears go before the face, which then covers their open lower edge.
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 20, -10);
        cairo_line_to(cr, s * 22, -30);
        cairo_line_to(cr, s * 6, -18);
        fillOutlined(cr, c.main, 0.8);
      }
      pathEllipse(cr, 0, 2, 26, 22);
      // Plain adds no motif, but going through fillPatterned still gives the soft light that the
      // other fabrics have.
      fillPatterned(cr, c.main, Pattern::Plain, c.accent);
      for (int s = -1; s <= 1; s += 2) {
        pathCircle(cr, s * 9, 0, 3.5);
        setColor(cr, pal::kInk);
        cairo_fill(cr);
      }
      pathHeart(cr, 0, 8, 8);
      setColor(cr, pal::kCheek);
      cairo_fill(cr);
      break;
    case 3:  // strawberry
      pathHeart(cr, 0, 4, 46);
      fillOutlined(cr, pal::kRed);
      // Eight seeds in two rows of four: x runs -12, -4, 4, 12, and y is -2 for the first row and
      // 8 for the second.
      for (int i = 0; i < 8; ++i) pathEllipse(cr, -12 + (i % 4) * 8, -2 + (i / 4) * 10, 1.6, 2.4);
      setColor(cr, pal::kYellow);
      cairo_fill(cr);
      pathStar(cr, 0, -14, 14, 6, 5);
      fillOutlined(cr, pal::kGrass, 0.7);
      break;
    case 4:  // star bag
      pathStar(cr, 0, 0, 30, 15, 5, 0, 0.4);
      fillPatterned(cr, c.main, pat == Pattern::Stars ? Pattern::Dots : pat, c.accent, 10);
      art::gloss(cr, 0, -4, 14, 10);
      break;
    case 5:  // little basket with a flower
      // The basket keeps its wood and checks whatever the item's number; only the flowers take the
      // item's colours.
      pathRoundedRect(cr, -24, -8, 48, 28, 8);
      fillPatterned(cr, pal::kWood, Pattern::Checks, pal::kBrown, 10);
      flower(cr, -10, -10, 10, c.main, pal::kSun);
      flower(cr, 8, -12, 8, c.accent, pal::kSun);
      break;
    case 6:  // round drum bag with a zip
      pathCircle(cr, 0, 0, 24);
      fillPatterned(cr, c.main, pat, c.accent, 11);
      // With y pointing down, angles between pi and 2 pi pass over the top, so this draws the zip
      // as an arch across the upper half.
      cairo_arc(cr, 0, 0, 16, kPi * 1.1, kPi * 1.9);
      strokeDevice(cr, c.main.darker(0.3), 3);
      pathCircle(cr, 0, 0, 5);
      fillOutlined(cr, pal::kSun, 0.5);
      break;
    default:  // bunny bag
      for (int s = -1; s <= 1; s += 2) {
        pathEllipse(cr, s * 10, -26, 7, 16);
        fillOutlined(cr, pal::kWhite, 0.8);
        pathEllipse(cr, s * 10, -26, 3, 10);
        setColor(cr, c.main);
        cairo_fill(cr);
      }
      pathEllipse(cr, 0, 2, 24, 20);
      fillPatterned(cr, pal::kWhite, Pattern::Plain, c.main);
      for (int s = -1; s <= 1; s += 2) {
        pathCircle(cr, s * 8, -2, 3);
        setColor(cr, pal::kInk);
        cairo_fill(cr);
      }
      pathEllipse(cr, 0, 6, 4, 3);
      setColor(cr, c.main);
      cairo_fill(cr);
      break;
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------- shoes

void drawShoe(cairo_t* cr, int shoe) {
  // Shoes have no "none" sign: 0 is the poser's everyday shoe and the designs start at 1. All are
  // drawn for the right foot, and the rig mirrors the picture for the left slot.
  if (shoe <= 0) {
    art::pimka::drawShoe(cr, 0, art::pimka::Right);
    return;
  }
  const int k = shoe - 1;
  const int shape = k % 7;
  const Pair c = pairOf(k * 3 + k / 7 + 6);
  // Shoe 9 has k = 8: shape 1, pair 24 + 1 + 6 = 31, which wraps to 3, and pattern (8 + 2) % 6 =
  // 4, Stars.
  const Pattern pat = static_cast<Pattern>((k + k / 7 * 2) % 6);
  // The sock (a boot covers it).
  if (shape != 2 && shape != 5) {
    pathRoundedRect(cr, -13, -26, 26, 28, 9);
    // One number in four, those with k % 4 equal to 1, has a sock tinted with the accent; shoe 2
    // is the first.
    fillOutlined(cr, k % 4 == 1 ? c.accent.lighter(0.5) : pal::kWhite);
  }
  cairo_save(cr);
  // Moves the origin from the ankle to the middle of the foot, forward along x. This makes the
  // shoe lopsided, which is why the left one needs mirroring. The sock above stays centred on the
  // ankle.
  cairo_translate(cr, 7, 8);
  switch (shape) {
    case 0:  // mary jane with a strap
      pathEllipse(cr, 0, 0, 23, 13);
      fillPatterned(cr, c.main, pat, c.accent, 9);
      cairo_move_to(cr, -18, -4);
      cairo_line_to(cr, 4, -4);
      strokeDevice(cr, c.main.darker(0.2), 5);
      break;
    case 1:  // sneaker with laces and a white sole
      pathRoundedRect(cr, -22, -12, 46, 24, 11);
      fillPatterned(cr, c.main, pat, c.accent, 9);
      pathRoundedRect(cr, -23, 4, 48, 9, 4);
      fillOutlined(cr, pal::kWhite, 0.7);
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -8 + i * 6, -11);
        cairo_line_to(cr, -4 + i * 6, -3);
      }
      strokeDevice(cr, pal::kWhite, 3);
      break;
    case 2:  // a tall boot
      // The shaft is painted first, then the foot over its lower end and the white cuff over its
      // top.
      pathRoundedRect(cr, -20, -40, 28, 48, 10);
      fillPatterned(cr, c.main, pat, c.accent, 9);
      pathEllipse(cr, 2, 2, 23, 12);
      fillOutlined(cr, c.main.darker(0.05));
      pathRoundedRect(cr, -22, -42, 32, 10, 5);
      fillOutlined(cr, pal::kWhite, 0.7);
      break;
    case 3:  // sandal with a flower
      pathEllipse(cr, 0, 6, 24, 7);
      fillOutlined(cr, pal::kWood.lighter(0.2));
      cairo_move_to(cr, -14, 2);
      cairo_curve_to(cr, -8, -12, 10, -12, 16, 2);
      art::strokeBand(cr, 5, c.main);
      flower(cr, 4, -6, 9, c.accent.mix(c.main, 0.2), pal::kSun);
      break;
    case 4:  // ballet slipper with a ribbon
      pathEllipse(cr, 0, 0, 22, 11);
      fillOutlinedV(cr, c.main.lighter(0.35), c.main);
      // Both ribbons start from (-6, -6) and end at (-14, -22) and (2, -22); the small circle
      // drawn afterwards covers where they meet.
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, -6, -6);
        cairo_line_to(cr, -6 + s * 8, -22);
        strokeDevice(cr, c.main.darker(0.1), 3);
      }
      pathCircle(cr, -6, -6, 4);
      fillOutlined(cr, c.accent, 0.5);
      break;
    case 5:  // rain boot with a smiley
      pathRoundedRect(cr, -20, -34, 30, 42, 8);
      fillOutlinedV(cr, c.main.lighter(0.2), c.main);
      pathEllipse(cr, 3, 3, 23, 11);
      fillOutlined(cr, c.main);
      // With y down, angles from 0.15 pi to 0.85 pi pass underneath the centre, so the arc reads
      // as a smile.
      cairo_arc(cr, -5, -18, 6, 0.15 * kPi, 0.85 * kPi);
      strokeDevice(cr, pal::kInk, 2.5);
      break;
    default:  // sparkly party shoe with a star buckle
      pathEllipse(cr, 0, 0, 23, 13);
      // Ignores the item's pattern and accent: the sparkle is fixed white dots, only 6 units apart
      // to suit the small shape.
      fillPatterned(cr, c.main, Pattern::Dots, pal::kWhite, 6);
      pathStar(cr, -4, -6, 9, 4, 5);
      fillOutlined(cr, pal::kSun, 0.6);
      break;
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------- hats

void drawHat(cairo_t* cr, int hat) {
  // Hat 0 is an empty picture and hat 1 the "none" sign, so the designs start at 2. Everything is
  // drawn about the head drawing's origin, with more negative y higher up.
  if (hat <= 0) return;
  if (hat == 1) {
    drawNoneSign(cr, 0, -120, 46);
    return;
  }
  const int k = hat - 2;
  const int shape = k % 12;
  const Pair c = pairOf(k * 5 + 3);
  // Hat 15 has k = 13: shape 1, pair 68 % 14 = 12 and pattern (2 + 13) % 6 = 3, Hearts. The k / 12
  // term moves the pattern on by two more after each round of twelve shapes.
  const Pattern pat = static_cast<Pattern>((k / 12 * 2 + k) % 6);
  switch (shape) {
    case 0:  // straw sun hat with a ribbon and a flower
      // Brim first, then the crown, then the ribbon, whose lower edge at y -82 covers the line
      // where crown and brim meet.
      pathEllipse(cr, 0, -80, 148, 32);
      fillOutlined(cr, pal::kYellow);
      cairo_move_to(cr, -72, -82);
      cairo_curve_to(cr, -70, -150, 70, -150, 72, -82);
      cairo_close_path(cr);
      fillOutlined(cr, pal::kYellow);
      pathRoundedRect(cr, -72, -102, 144, 20, 8);
      fillPatterned(cr, c.main, pat, c.accent, 10);
      flower(cr, 60, -96, 16, c.accent.mix(c.main, 0.3), pal::kSun);
      break;
    case 1:  // party cone
      cairo_move_to(cr, -46, -84);
      cairo_line_to(cr, 0, -196);
      cairo_line_to(cr, 46, -84);
      cairo_close_path(cr);
      // A plain cone would lose its party look, so Plain is replaced by stripes.
      fillPatterned(cr, c.main, pat == Pattern::Plain ? Pattern::Stripes : pat, c.accent, 14);
      pathCircle(cr, 0, -198, 15);
      fillOutlined(cr, c.accent);
      break;
    case 2:  // little crown
      cairo_move_to(cr, -54, -82);
      cairo_line_to(cr, -60, -140);
      cairo_line_to(cr, -28, -112);
      cairo_line_to(cr, 0, -152);
      cairo_line_to(cr, 28, -112);
      cairo_line_to(cr, 60, -140);
      cairo_line_to(cr, 54, -82);
      cairo_close_path(cr);
      fillOutlinedV(cr, pal::kYellow, pal::kSun);
      // Three jewels 28 apart, with the middle one larger and in the main colour.
      for (int i = -1; i <= 1; ++i) {
        pathCircle(cr, i * 28, -98, i == 0 ? 10 : 7);
        fillOutlined(cr, i == 0 ? c.main : c.accent.mix(c.main, 0.5), 0.6);
      }
      break;
    case 3:  // knitted beanie with a pompom
      cairo_move_to(cr, -92, -60);
      cairo_curve_to(cr, -96, -170, 96, -170, 92, -60);
      cairo_close_path(cr);
      fillPatterned(cr, c.main, Pattern::Stripes, c.accent, 16);
      // The cuff is painted after the knitted dome and spans y -78 to -52, hiding the dome's flat
      // bottom at -60.
      pathRoundedRect(cr, -96, -78, 192, 26, 12);
      fillOutlined(cr, c.accent);
      pathCircle(cr, 0, -160, 22);
      fillOutlined(cr, pal::kWhite);
      break;
    case 4:  // cat-ear headband
      // The band is part of a circle of radius 104 about (0, -6). It passes over the top at y -110
      // and ends near x -97 and 97 at about y -44.
      cairo_arc(cr, 0, -6, 104, 1.12 * kPi, 1.88 * kPi);
      art::strokeBand(cr, 12, c.main);
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 44, -98);
        cairo_line_to(cr, s * 66, -150);
        cairo_line_to(cr, s * 84, -76);
        cairo_close_path(cr);
        fillOutlined(cr, c.main);
        cairo_move_to(cr, s * 54, -96);
        cairo_line_to(cr, s * 66, -130);
        cairo_line_to(cr, s * 76, -86);
        cairo_close_path(cr);
        setColor(cr, pal::kPinkLight);
        cairo_fill(cr);
      }
      break;
    case 5:  // flower crown
      for (int i = 0; i < 7; ++i) {
        // Spreads seven flowers evenly over the same angles as the cat-ear band, 22.8 degrees
        // apart. The fourth, i = 3, lands at 1.5 pi, straight up at (0, -106).
        const double a = kPi * (1.12 + 0.76 * i / 6.0);
        flower(cr, std::cos(a) * 100, -6 + std::sin(a) * 100, 18,
               i % 2 ? c.main : c.accent.mix(pal::kWhite, 0.2), pal::kSun);
      }
      break;
    case 6:  // top hat with a band
      pathEllipse(cr, 0, -86, 92, 18);
      fillOutlined(cr, c.main.darker(0.1));
      pathRoundedRect(cr, -52, -186, 104, 102, 10);
      fillOutlinedV(cr, c.main.lighter(0.1), c.main.darker(0.1));
      pathRoundedRect(cr, -52, -112, 104, 18, 4);
      // The colours change places here: the band's fabric is the accent and its pattern the main
      // colour, so it stands out from the hat.
      fillPatterned(cr, c.accent, pat, c.main, 9);
      break;
    case 7:  // wizard hat with stars
      cairo_move_to(cr, -100, -78);
      cairo_curve_to(cr, -40, -96, -20, -200, 30, -220);
      cairo_curve_to(cr, 10, -180, 30, -110, 100, -78);
      cairo_close_path(cr);
      fillPatterned(cr, c.main, Pattern::Stars, pal::kSun, 22);
      // The brim comes after the cone, unlike the straw hat's, and so covers the cone's base.
      pathEllipse(cr, 0, -80, 110, 16);
      fillOutlined(cr, c.main.darker(0.1));
      break;
    case 8:  // beret with a stalk
      pathEllipse(cr, -10, -104, 96, 44);
      fillPatterned(cr, c.main, pat, c.accent, 14);
      pathRoundedRect(cr, -8, -158, 10, 16, 4);
      fillOutlined(cr, c.main.darker(0.2), 0.6);
      break;
    case 9:  // tiara
      cairo_arc(cr, 0, -6, 102, 1.2 * kPi, 1.8 * kPi);
      art::strokeBand(cr, 8, pal::kGrey.lighter(0.3));
      for (int i = -2; i <= 2; ++i) {
        // Five stars 18 degrees apart, centred on straight up. The middle one is bigger and raised
        // 18 instead of 10, which puts it at y -128.
        const double a = kPi * (1.5 + i * 0.1);
        const double x = std::cos(a) * 104, y = -6 + std::sin(a) * 104;
        pathStar(cr, x, y - (i == 0 ? 18 : 10), i == 0 ? 16 : 10, i == 0 ? 7 : 5, i == 0 ? 5 : 4);
        fillOutlined(cr, i == 0 ? c.main : pal::kSkyLight, 0.6);
      }
      break;
    case 10:  // bunny ears headband
      cairo_arc(cr, 0, -6, 104, 1.15 * kPi, 1.85 * kPi);
      art::strokeBand(cr, 12, c.main);
      for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, s * 34, -150);
        // A turn of 0.2 radians, about 11 degrees, leans each ear outward, since positive angles
        // go clockwise when y points down.
        cairo_rotate(cr, s * 0.2);
        pathEllipse(cr, 0, 0, 20, 52);
        fillOutlined(cr, pal::kWhite);
        pathEllipse(cr, 0, 4, 9, 38);
        setColor(cr, c.main.lighter(0.3));
        cairo_fill(cr);
        cairo_restore(cr);
      }
      break;
    default:  // baseball cap
      cairo_move_to(cr, -96, -70);
      cairo_curve_to(cr, -96, -176, 96, -176, 96, -70);
      cairo_close_path(cr);
      fillPatterned(cr, c.main, pat, c.accent, 16);
      // The peak is set off to one side at x 80 and painted over the dome, so the cap faces the
      // screen's right.
      pathEllipse(cr, 80, -72, 64, 14);
      fillOutlined(cr, c.accent.mix(c.main, 0.4));
      pathCircle(cr, 0, -150, 8);
      fillOutlined(cr, c.accent, 0.6);
      break;
  }
}

// ---------------------------------------------------------------- glasses

void drawGlasses(cairo_t* cr, int glasses) {
  // As with bags and hats, 0 draws nothing, 1 is the "none" sign and designs begin at 2. The
  // origin is the glasses bone, level with the eyes.
  if (glasses <= 0) return;
  if (glasses == 1) {
    drawNoneSign(cr, 0, 0, 36);
    return;
  }
  const int k = glasses - 2;
  const int shape = k % 7;
  const Rgb frame = pairOf(k * 3 + k / 7 + 5).main;
  // Glasses 2 to 8 have clear lenses, 9 to 15 dark ones, and 16 would be clear again. Glasses 9
  // has k = 7, so it repeats shape 0 with frame pair 27 % 14 = 13.
  const bool dark = (k / 7) % 2 == 1;  // the second round is sunglasses
  const Rgb lens = dark ? Rgb{0.25, 0.2, 0.35} : pal::kWhite;
  const double lensAlpha = dark ? 0.8 : 0.25;
  // Only builds the outline around x, so every lens shape shares the painting steps in the loop
  // below.
  auto lensPath = [&](double x) {
    switch (shape) {
      case 0:
        pathCircle(cr, x, 0, 25);
        break;
      case 1:
        pathHeart(cr, x, 2, 58);
        break;
      case 2:
        pathStar(cr, x, 0, 32, 16, 5, 0, 0.4);
        break;
      case 3:
        pathRoundedRect(cr, x - 27, -19, 54, 38, 10);
        break;
      case 4: {  // cat-eye
        cairo_move_to(cr, x - 28, -10);
        cairo_curve_to(cr, x - 10, -22, x + 20, -24, x + (x > 0 ? 34 : 34), -20);
        cairo_curve_to(cr, x + 26, 10, x + 10, 20, x - 6, 18);
        cairo_curve_to(cr, x - 20, 16, x - 30, 6, x - 28, -10);
        cairo_close_path(cr);
        break;
      }
      case 5:  // flower
        for (int i = 0; i < 6; ++i) {
          const double a = i * kPi / 3;
          pathCircle(cr, x + std::cos(a) * 14, std::sin(a) * 14, 13);
        }
        break;
      default:
        pathEllipse(cr, x, 0, 30, 20);
        break;  // wide goggles
    }
  };
  for (int s = -1; s <= 1; s += 2) {
    const double x = s * art::pimka::kEyeX;
    cairo_save(cr);
    if (shape == 4 && s < 0) {  // mirror the left cat-eye
      // Flips x about the lens's own centre: the tip at x + 34 lands at x - 34, so both cat-eye
      // tips point outward. The restore comes before painting, so only the path is mirrored.
      cairo_translate(cr, x, 0);
      cairo_scale(cr, -1, 1);
      cairo_translate(cr, -x, 0);
    }
    lensPath(s < 0 && shape == 4 ? x : x);
    cairo_restore(cr);
    setColor(cr, lens, lensAlpha);
    // The flower lens is six overlapping circles. The winding rule fills them as one area, where
    // the even-odd rule would leave gaps in the overlaps.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill_preserve(cr);
    // The same path is stroked twice, a wide ink line and then a narrower coloured one. Widths 8
    // and 4.5 leave an ink edge of 1.75 on each side of the frame, so the order cannot be swapped.
    cairo_set_line_width(cr, art::devicePx(cr, 8));
    setColor(cr, pal::kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, art::devicePx(cr, 4.5));
    setColor(cr, frame);
    cairo_stroke(cr);
    // Clear lenses get a soft oval highlight, and dark ones a short slanted glint.
    if (!dark) {
      pathEllipse(cr, x - 8, -8, 6, 4);
      setColor(cr, pal::kWhite, 0.7);
      cairo_fill(cr);
    } else {
      cairo_move_to(cr, x - 12, -6);
      cairo_line_to(cr, x - 2, -12);
      strokeDevice(cr, pal::kWhite, 3, 0.7);
    }
  }
  // The bridge is drawn once, after both lenses, so its ends lie over any part of the rims they
  // touch.
  cairo_move_to(cr, -12, -4);
  cairo_curve_to(cr, -5, -10, 5, -10, 12, -4);
  strokeDevice(cr, frame, 5);
}

}  // namespace assetgen::zp
