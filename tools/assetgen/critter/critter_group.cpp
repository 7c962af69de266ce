// The timed critter game's pictures "critter/": ten cheerful landscapes behind the column,
// eight critters with the coloured card frames their home bins wear (one clear colour per
// critter, the critter's own), the clock and bomb cards, the big arrow button and the wrong
// mark. The critters are Twemoji animals whose body colour is the colour of their frame.
#include <cmath>
#include <string>
#include <vector>

#include "art/kit.hpp"
#include "art/picture_batch.hpp"
#include "art/ui_parts.hpp"
#include "core/group.hpp"
#include "core/ink_outline.hpp"
#include "core/svg_image.hpp"

namespace assetgen::critter {
namespace {

using art::Canvas;
using art::Dice;
using art::Rgb;
namespace pal = art::pal;

// Pairs file names with closures that each draw one picture, and hands the list to writePictures.
// Each closure makes its own canvas and returns a finished surface, so no drawing state passes
// between pictures. Backdrops are painted back to front by small scenery functions, whose
// scattered details come from dice with fixed seeds. A critter's card is split into two files, a
// frame and a figure, tied together by the critter's place in the table.
constexpr double kPi = 3.14159265358979323846;
constexpr int kW = 1280, kH = 720;
// The card the game draws under a frame is a 194 x 194 white rounded square (radius 38).
constexpr int kCard = 200;
constexpr int kFigure = 170;
// The critters wear the house's ink outline; the emoji is fitted inside it, so an outlined
// critter fills the same box as the bare one did and keeps its place on the card.
constexpr int kOutline = kEmojiOutlineWidth;
// This is 148. Centred at 83 in figure(), the box spans 9 to 157 of the 170 units, leaving 9 at
// the left and top and 13 at the right and bottom, where the shadow falls.
constexpr double kFigureBox = kFigure - 22;

// An entry's place gives its file numbers: the whale, at index 1, becomes marco2.png and fig2.png.
// Moving an entry changes which animal a number shows.
struct Critter {
  const char* codepoints;
  const char* what;
  Rgb colour;  // the frame: the critter's own body colour, one hue per critter
};

// Eight hues far apart, so a child matches a card to its bin by colour alone.
constexpr Critter kCritters[] = {
    {"1f438", "frog", {0.36, 0.72, 0.25}},     {"1f433", "whale", {0.25, 0.58, 0.93}},
    {"1f424", "chick", {1.0, 0.86, 0.10}},     {"1f437", "pig", {0.96, 0.50, 0.68}},
    {"1f41e", "ladybird", {0.88, 0.18, 0.24}}, {"1f419", "octopus", {0.56, 0.38, 0.82}},
    {"1f98a", "fox", {0.93, 0.42, 0.05}},      {"1f43c", "panda", {0.30, 0.32, 0.36}},
};

// --- landscapes -------------------------------------------------------------------------

void sky(cairo_t* cr, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kH);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  // Paints the whole canvas, so sky must come first in a scene or it would cover what is already
  // there.
  cairo_paint(cr);
  // The context took its own reference in cairo_set_source, so this gives up only the local one.
  cairo_pattern_destroy(g);
}

void sun(cairo_t* cr, double x, double y, double r, Rgb c) {
  for (int i = 0; i < 16; ++i) {
    // Sixteen rays, 22.5 degrees apart. Each move_to starts a new subpath, so one stroke draws
    // them all; for r = 75 they run from 93.75 to 120 units from the centre, clear of the disc.
    const double a = 2 * kPi * i / 16;
    cairo_move_to(cr, x + std::cos(a) * r * 1.25, y + std::sin(a) * r * 1.25);
    cairo_line_to(cr, x + std::cos(a) * r * 1.6, y + std::sin(a) * r * 1.6);
  }
  art::strokeDevice(cr, c, 12, 0.7);
  art::pathCircle(cr, x, y, r);
  art::fillOutlinedV(cr, c.lighter(0.4), c);
  art::gloss(cr, x, y, r, r, 0.35);
}

void clouds(cairo_t* cr, std::uint64_t seed, int n, double y0, double y1, double alpha = 0.9) {
  Dice d(seed);
  for (int i = 0; i < n; ++i) {
    // Gives each cloud a column of its own, so they spread over the width instead of bunching.
    // With n = 5 a column is 256 wide, and the first cloud's x lies between 25.6 and 230.4.
    const double x = (i + d.uniform(0.1, 0.9)) * kW / n, y = d.uniform(y0, y1);
    const double w = d.uniform(170, 260);
    art::pathCloud(cr, x, y, w, w * 0.5);
    art::setColor(cr, pal::kWhite, alpha);
    cairo_fill(cr);
  }
}

void hill(cairo_t* cr, double top, Rgb c, std::uint64_t seed, double amp, bool outline = true) {
  Dice d(seed);
  // The random phases shift the two waves against each other, so hills with different seeds differ
  // in shape. Together the waves move the surface by at most 1.45 * amp: top 470 with amp 40 stays
  // between 412 and 528.
  const double p1 = d.uniform(0, 6.28), p2 = d.uniform(0, 6.28);
  cairo_new_path(cr);
  // The path starts and ends 20 units outside the canvas, so the outline along the sides and the
  // bottom is not seen. The last step of the loop is at x = 1292, already past the right edge.
  cairo_move_to(cr, -20, kH + 20);
  for (int x = -20; x <= kW + 20; x += 16) {
    const double y = top + amp * std::sin(x / 230.0 + p1) + amp * 0.45 * std::sin(x / 101.0 + p2);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, kW + 20, kH + 20);
  cairo_close_path(cr);
  if (outline) {
    art::fillOutlinedV(cr, c.lighter(0.15), c.darker(0.08));
  } else {
    art::setColor(cr, c);
    cairo_fill(cr);
  }
}

void flowers(cairo_t* cr, std::uint64_t seed, int n, double y0, double y1) {
  Dice d(seed);
  for (int i = 0; i < n; ++i) {
    const double x = d.uniform(20, kW - 20), y = d.uniform(y0, y1), s = d.uniform(0.8, 1.4);
    const Rgb c = art::rainbow(d.range(0, 7)).lighter(0.2);
    for (int p = 0; p < 5; ++p) {
      const double a = 2 * kPi * p / 5;
      // Petal centres lie 9 * s out with a radius of 7.5 * s, so neighbours overlap but leave a
      // small gap in the middle. The yellow disc drawn afterwards covers it.
      art::pathCircle(cr, x + std::cos(a) * 9 * s, y + std::sin(a) * 9 * s, 7.5 * s);
    }
    art::fillOutlined(cr, c, 0.5);
    art::pathCircle(cr, x, y, 5 * s);
    art::fillOutlined(cr, pal::kYellow, 0.4);
  }
}

void dots(cairo_t* cr, std::uint64_t seed, int n, double r0, double r1, Rgb c, double alpha,
          bool ring = false) {
  Dice d(seed);
  for (int i = 0; i < n; ++i) {
    // Dots fall anywhere on the canvas, the ground included. A scene that wants them behind its
    // ground has to draw them before the hill, as the bubbles under the sea are.
    const double x = d.uniform(0, kW), y = d.uniform(0, kH), r = d.uniform(r0, r1);
    art::pathCircle(cr, x, y, r);
    if (ring) {
      art::strokeDevice(cr, c, 4, alpha);
    } else {
      art::setColor(cr, c, alpha);
      cairo_fill(cr);
    }
  }
}

void stars(cairo_t* cr, std::uint64_t seed, int n, double y1, Rgb c) {
  Dice d(seed);
  for (int i = 0; i < n; ++i) {
    // The dice are rolled in a fixed order, so adding or moving a roll changes every later star.
    // Keep each roll in its own declarator or statement: C++ leaves the order of two rolls among
    // one call's arguments open.
    const double x = d.uniform(0, kW), y = d.uniform(0, y1), s = d.uniform(8, 18);
    art::pathStar(cr, x, y, s, s * 0.45, 5, d.uniform(0, 70), 0.4);
    art::setColor(cr, c, d.uniform(0.6, 1));
    cairo_fill(cr);
  }
}

// All measures grow with s from the foot at (x, ground). The trunk goes first because its top, at
// 120 * s, reaches into the crown, whose middle circle starts at 100 * s.
void tree(cairo_t* cr, double x, double ground, double s, Rgb leaves) {
  art::pathRoundedRect(cr, x - 14 * s, ground - 120 * s, 28 * s, 125 * s, 10 * s);
  art::fillOutlined(cr, pal::kBrown);
  art::pathCircle(cr, x, ground - 170 * s, 70 * s);
  art::pathCircle(cr, x - 55 * s, ground - 130 * s, 48 * s);
  art::pathCircle(cr, x + 55 * s, ground - 130 * s, 48 * s);
  art::fillOutlined(cr, leaves);
  art::gloss(cr, x - 10 * s, ground - 175 * s, 55 * s, 50 * s, 0.3);
}

void rainbowArc(cairo_t* cr, double cx, double cy, double r) {
  const Rgb bands[] = {pal::kRed, pal::kOrange, pal::kSun, pal::kGrass, pal::kBlue, pal::kPurple};
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    // With y growing downwards, the angles from pi to 2 pi give the upper half circle. Radii
    // shrink by 26 while the bands are 27 wide, so neighbours overlap slightly and no sky shows
    // between them.
    cairo_arc(cr, cx, cy, r - i * 26, kPi, 2 * kPi);
    art::strokeDevice(cr, bands[i].lighter(0.25), 27, 0.85);
  }
}

void seaweed(cairo_t* cr, double x, double ground, double h, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, ground);
  for (int i = 1; i <= 8; ++i) {
    // Eight straight pieces follow a sine, so the stalk sways to both sides: about 18 units right
    // at i = 2 and 21 left at i = 4.
    cairo_line_to(cr, x + 22 * std::sin(i * 1.1), ground - h * i / 8);
  }
  art::strokeBand(cr, 20, c);
}

void planet(cairo_t* cr, double x, double y, double r, Rgb c, bool ring) {
  art::pathCircle(cr, x, y, r);
  art::fillOutlinedV(cr, c.lighter(0.3), c);
  art::gloss(cr, x, y, r, r, 0.35);
  if (ring) {
    cairo_save(cr);
    // The squashed transform is in force only while the arc is added. Path points keep their place
    // after cairo_restore, but the pen is then round again, so the band has an even width instead
    // of being flattened with the ellipse.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.28);
    cairo_new_path(cr);
    // Only the lower half of the ellipse is drawn, the part that passes in front of the planet.
    // For r = 80 it reaches 136 units to each side along its tilted axis.
    cairo_arc(cr, 0, 0, r * 1.7, 0.05, kPi - 0.05);
    cairo_restore(cr);
    art::strokeBand(cr, 12, pal::kYellow);
  }
}

// Takes the picture number from 1 to 10; 10 is the default case. Within a case the order of calls
// is the depth order, each layer covering the ones before it.
Surface backdrop(int i) {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  switch (i) {
    case 1:  // a sunny meadow
      sky(cr, {0.55, 0.82, 0.99}, {0.85, 0.95, 1.0});
      sun(cr, 1080, 130, 75, pal::kSun);
      clouds(cr, 11, 5, 70, 260);
      hill(cr, 470, pal::kGrass.lighter(0.3), 12, 40);
      hill(cr, 570, pal::kGrass, 13, 30);
      flowers(cr, 14, 40, 600, 700);
      break;
    case 2:  // the seaside
      sky(cr, {0.45, 0.80, 1.0}, {0.85, 0.96, 1.0});
      sun(cr, 220, 140, 70, pal::kSun);
      clouds(cr, 21, 4, 80, 220);
      art::pathRoundedRect(cr, -20, 420, kW + 40, 200, 0);
      art::fillOutlinedV(cr, {0.35, 0.75, 0.95}, {0.20, 0.55, 0.88});
      for (int k = 0; k < 14; ++k) {
        cairo_new_path(cr);
        // The arc covers only the top of its circle, which makes a wave crest. The rows at 470,
        // 510 and 550 take turns, so crests side by side are never level.
        cairo_arc(cr, 50 + k * 95, 470 + (k % 3) * 40, 26, kPi * 1.1, kPi * 1.9);
        art::strokeDevice(cr, pal::kWhite, 6, 0.7);
      }
      hill(cr, 600, {1.0, 0.88, 0.60}, 22, 18);
      dots(cr, 23, 30, 3, 6, {0.95, 0.75, 0.45}, 0.8);
      break;
    case 3:  // under the sea
      sky(cr, {0.45, 0.85, 0.95}, {0.15, 0.50, 0.80});
      dots(cr, 31, 45, 8, 26, pal::kWhite, 0.55, true);
      // The stalks are rooted at y = 700 and drawn before the sea floor, whose surface stays above
      // 664, so their feet are hidden.
      for (int k = 0; k < 9; ++k)
        seaweed(cr, 70 + k * 145, 700, 170 + (k % 3) * 60, pal::kGrassDark);
      hill(cr, 640, {1.0, 0.86, 0.62}, 32, 16);
      break;
    case 4:  // candy hills
      sky(cr, pal::kPinkPale, pal::kPinkLight);
      clouds(cr, 41, 5, 60, 250, 0.95);
      hill(cr, 480, {1.0, 0.72, 0.84}, 42, 45);
      hill(cr, 580, pal::kCrosa.lighter(0.3), 43, 30);
      dots(cr, 44, 28, 6, 12, pal::kWhite, 0.8);
      break;
    case 5:  // a warm evening with dunes
      sky(cr, {1.0, 0.70, 0.50}, {1.0, 0.92, 0.65});
      // Drawn before the dunes so that it sinks behind them: its lowest ray reaches y = 612, while
      // the first dune's surface is never lower than 558.
      sun(cr, 640, 420, 120, pal::kSun);
      hill(cr, 500, {1.0, 0.78, 0.45}, 51, 40);
      hill(cr, 600, {0.98, 0.66, 0.35}, 52, 28);
      break;
    case 6:  // the woods
      sky(cr, {0.70, 0.92, 0.80}, {0.92, 0.99, 0.90});
      clouds(cr, 61, 4, 60, 200);
      hill(cr, 560, pal::kGrass.lighter(0.2), 62, 25);
      // Ground line and leaves repeat every two trees and size every three, so among the seven
      // only the first and the last are alike.
      for (int k = 0; k < 7; ++k)
        tree(cr, 90 + k * 185, 600 + (k % 2) * 30, 0.8 + (k % 3) * 0.15,
             k % 2 ? pal::kGrassDark : pal::kGrass);
      hill(cr, 640, pal::kGrassDark, 63, 14);
      flowers(cr, 64, 25, 650, 705);
      break;
    case 7:  // a snowy day
      sky(cr, {0.70, 0.86, 1.0}, {0.92, 0.97, 1.0});
      hill(cr, 480, {0.93, 0.97, 1.0}, 71, 45);
      hill(cr, 590, pal::kWhite, 72, 30);
      dots(cr, 73, 90, 4, 10, pal::kWhite, 0.95);
      break;
    case 8:  // a friendly night
      sky(cr, {0.22, 0.20, 0.50}, {0.50, 0.40, 0.78});
      stars(cr, 81, 70, 480, pal::kYellow);
      art::pathCircle(cr, 1050, 140, 70);
      art::pathCircle(cr, 1085, 115, 62);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      art::fillOutlined(cr, pal::kYellow);
      // The fill rule is part of the context's state, so it is set back before the hills are
      // filled.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      hill(cr, 560, pal::kPurple, 82, 35);
      hill(cr, 640, pal::kPurple.darker(0.2), 83, 20);
      break;
    case 9:  // a rainbow over the fields
      sky(cr, {0.60, 0.85, 1.0}, {0.92, 0.98, 1.0});
      // The half circles end at y = 620. The hill drawn later never dips below 601, so it hides
      // their cut ends.
      rainbowArc(cr, 640, 620, 520);
      clouds(cr, 91, 3, 520, 580, 1.0);
      hill(cr, 560, pal::kGrass.lighter(0.2), 92, 28);
      for (int k = 0; k < 6; ++k) {
        cairo_new_path(cr);
        // The furrows fan out towards the viewer: the first rises from 610 at the left to 600 at
        // the right, the last falls from 720 to 730.
        cairo_move_to(cr, -20, 610 + k * 22);
        cairo_line_to(cr, kW + 20, 600 + k * 26);
        art::strokeDevice(cr, pal::kGrassDark, 5, 0.5);
      }
      break;
    default:  // space, pastel
      sky(cr, {0.30, 0.22, 0.60}, {0.62, 0.45, 0.85});
      stars(cr, 101, 110, kH, pal::kWhite);
      planet(cr, 180, 170, 80, pal::kOrange, true);
      planet(cr, 1110, 560, 110, pal::kTeal, false);
      planet(cr, 980, 150, 40, pal::kCrosa, false);
      planet(cr, 320, 590, 55, pal::kSun, true);
      break;
  }
  // A plain return would try to copy, since a member of a local is not moved by itself, and a
  // Surface cannot be copied.
  return std::move(c.surface);
}

// --- cards ------------------------------------------------------------------------------

// The coloured frame laid over the white card: a thick band of the critter's colour with a
// light wash inside, so the card reads as "the green one" from across the room.
Surface frame(Rgb colour) {
  Canvas c(kCard, kCard);
  cairo_t* cr = c.cr();
  const double m = (kCard - 194) / 2.0;
  // With m = 3 the wash spans 13 to 187, while the hole in the band spans 21 to 179. The wash thus
  // runs 8 units under the band, and no gap can show at its inner edge.
  art::pathRoundedRect(cr, m + 10, m + 10, 174, 174, 30);
  art::setColor(cr, colour.lighter(0.72), 0.9);
  cairo_fill(cr);
  art::pathRoundedRect(cr, m + 2, m + 2, 190, 190, 37);
  art::pathRoundedRect(cr, m + 18, m + 18, 158, 158, 24);
  // Even-odd filling of the two nested rectangles colours only the 16 units between them and
  // leaves the wash visible inside.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  art::fillOutlinedV(cr, colour.lighter(0.15), colour.darker(0.1), 0.8);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // A gloss on the band's top edge.
  cairo_new_path(cr);
  cairo_move_to(cr, m + 40, m + 10);
  cairo_line_to(cr, m + 150, m + 10);
  art::strokeDevice(cr, pal::kWhite, 5, 0.55);
  return std::move(c.surface);
}

// The clock and bomb cards have no white card beneath: the frame is the whole card.
Surface specialFrame(bool clock) {
  return art::drawWithShadow(
      kCard, kCard,
      [&](cairo_t* cr) {
        const Rgb face = clock ? pal::kSun : Rgb{0.36, 0.30, 0.45};
        art::pathRoundedRect(cr, 5, 5, 186, 186, 36);
        art::fillOutlinedV(cr, face.lighter(0.35), face, 0.9);
        Dice d(clock ? 7 : 8);
        for (int k = 0; k < 9; ++k) {
          // Keeps the stars inside the white line: centres from 30 to 165 with arms of 11 reach
          // from 19 to 176, and the line runs at 15 and 181.
          const double x = d.uniform(30, 165), y = d.uniform(30, 165);
          art::pathStar(cr, x, y, 11, 5, 5, d.uniform(0, 70), 0.4);
          art::setColor(cr, clock ? pal::kWhite : pal::kYellow, 0.55);
          cairo_fill(cr);
        }
        art::pathRoundedRect(cr, 15, 15, 166, 166, 28);
        art::strokeDevice(cr, pal::kWhite, 5, 0.8);
      },
      art::Shadow{3, 4, 3, 0.2});
}

Surface figure(GroupContext& ctx, const char* codepoints) {
  const auto svg = ctx.twemojiSvgPath(codepoints);
  return art::drawWithShadow(
      kFigure, kFigure,
      [&](cairo_t* cr) {
        const Surface inked = outlinedEmoji(svg, kFigure, kFigure, kFigure / 2.0 - 2,
                                            kFigure / 2.0 - 2, kFigureBox, kFigureBox, kOutline);
        // The context holds its own reference to the source surface, so inked may be released when
        // the lambda ends.
        cairo_set_source_surface(cr, inked.get(), 0, 0);
        cairo_paint(cr);
      },
      art::Shadow{3, 4, 3, 0.25});
}

// The big arrow button (pointing right; the game turns it for the left side), pink candy
// with a white arrow; pressed it is darker and sits lower.
Surface arrowButton(bool pressed) {
  const int s = 220;
  return art::drawWithShadow(
      s, s,
      [&](cairo_t* cr) {
        // The raised disc sits at 104 over a deep pink one 7 lower, whose bottom is at 207.
        // Pressed, the face drops to 110 and ends at 206, so the button seems pushed down onto its
        // rim while its foot stays almost in place.
        const double cx = 106, cy = pressed ? 110 : 104, r = 96;
        const Rgb face = pressed ? pal::kCrosa.darker(0.18) : pal::kCrosa;
        if (!pressed) {
          art::pathCircle(cr, cx, cy + 7, r);
          art::fillOutlined(cr, pal::kPinkDeep);
        }
        art::pathCircle(cr, cx, cy, r);
        art::fillOutlinedV(cr, face.lighter(0.25), face);
        if (!pressed) art::gloss(cr, cx, cy, r, r, 0.4);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 52, cy - 24);
        cairo_line_to(cr, cx + 2, cy - 24);
        cairo_line_to(cr, cx + 2, cy - 58);
        cairo_line_to(cr, cx + 60, cy);
        cairo_line_to(cr, cx + 2, cy + 58);
        cairo_line_to(cr, cx + 2, cy + 24);
        cairo_line_to(cr, cx - 52, cy + 24);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        art::fillOutlined(cr, pal::kWhite);
      },
      art::Shadow{4, 6, 6, 0.28});
}

// The wrong mark: a fat red cross with the ink rim, springing over a card.
Surface wrongMark() {
  const int s = 220;
  return art::drawWithShadow(
      s, s,
      [&](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 45, 45);
        cairo_line_to(cr, 165, 165);
        cairo_move_to(cr, 165, 45);
        cairo_line_to(cr, 45, 165);
        // Round caps add half the band's width, so the 44 wide arms reach from 23 to 187, leaving
        // more room at the right and bottom for the shadow.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        art::strokeBand(cr, 44, pal::kRed);
        cairo_new_path(cr);
        cairo_move_to(cr, 52, 44);
        cairo_line_to(cr, 70, 62);
        art::strokeDevice(cr, pal::kWhite, 6, 0.6);
      },
      art::Shadow{4, 6, 5, 0.3});
}

void makeCritter(GroupContext& ctx) {
  std::vector<art::Picture> list;
  for (int i = 1; i <= 10; ++i)
    list.push_back({"critter/fondo" + std::to_string(i) + ".png", [i] { return backdrop(i); }});
  for (int k = 1; k <= 8; ++k) {
    const Critter& c = kCritters[k - 1];
    list.push_back({"critter/marco" + std::to_string(k) + ".png", [c] { return frame(c.colour); }});
    list.push_back({"critter/fig" + std::to_string(k) + ".png",
                    [&ctx, c] { return figure(ctx, c.codepoints); }});
  }
  // Number 10 is the clock card and 11 the bomb card, each again a frame and a figure; no file is
  // numbered 9 in either series.
  list.push_back({"critter/marco10.png", [] { return specialFrame(true); }});
  list.push_back({"critter/marco11.png", [] { return specialFrame(false); }});
  list.push_back({"critter/fig10.png", [&ctx] { return figure(ctx, "23f0"); }});
  list.push_back({"critter/fig11.png", [&ctx] { return figure(ctx, "1f4a3"); }});
  list.push_back({"critter/next.png", [] { return arrowButton(false); }});
  list.push_back({"critter/nextp.png", [] { return arrowButton(true); }});
  list.push_back({"critter/dead.png", [] { return wrongMark(); }});
  art::writePictures(ctx, list);
}

// The 2X form has the group drawn again at double density. The coordinates above are units, so the
// same code serves both runs.
ASSET_GROUP_2X("critter", makeCritter, "npm:@twemoji/svg", "tools/assetgen/critter/",
               "tools/assetgen/art/");

}  // namespace
}  // namespace assetgen::critter
