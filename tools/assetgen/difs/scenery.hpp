// The scenery kit of the spot-the-differences pictures: skies, suns, clouds, hills, trees,
// fences, houses, rooms, water and stars, all in the shell's style (the art kit's palette,
// its one ink outline and soft shapes), sized for 480 x 720 pictures.
#pragma once

#include <cairo.h>

#include "art/kit.hpp"

namespace assetgen::difs {

using art::Rgb;

inline constexpr int kPictureW = 480, kPictureH = 720;

// --- fills ---
// A vertical gradient over the rectangle.
void gradientRect(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
// Horizontal stripes of two colours, `band` high, over the rectangle.
void stripes(cairo_t* cr, double x, double y, double w, double h, double band, Rgb a, Rgb b);
// A chequer of `cell` squares of two colours over the rectangle (tiles, tablecloths).
void chequer(cairo_t* cr, double x, double y, double w, double h, double cell, Rgb a, Rgb b);
// Soft dots of one colour scattered evenly over the rectangle (wallpaper, sand, snow).
void dots(cairo_t* cr, art::Dice& dice, double x, double y, double w, double h, double cell,
          double radius, Rgb c, double alpha);

// --- sky ---
void sun(cairo_t* cr, double cx, double cy, double r, bool face = true);
void cloud(cairo_t* cr, double cx, double cy, double w, double h, double alpha = 1.0);
void rainbowArc(cairo_t* cr, double cx, double cy, double r, double band);
// Small four-pointed twinkles and dots over the rectangle (night and space skies).
void twinkles(cairo_t* cr, art::Dice& dice, double x, double y, double w, double h, int n, Rgb c,
              double alpha);

// --- land ---
// A filled hill from its top line y0 (+ waves) down to the picture's bottom, outlined on top.
void hill(cairo_t* cr, double y0, double amp, double period, double phase, Rgb c,
          bool outline = true);
// Grass blades and tiny flowers scattered over the rectangle, drawn flat so that they stay
// scenery and never look like one of the objects.
void grassTufts(cairo_t* cr, art::Dice& dice, double x, double y, double w, double h, int n, Rgb c);
void meadowSpecks(cairo_t* cr, art::Dice& dice, double x, double y, double w, double h, int n);
void path(cairo_t* cr, double topX, double topY, double topW, double bottomX, double bottomW,
          Rgb c);
void rock(cairo_t* cr, double cx, double cy, double w, double h, Rgb c);
void bush(cairo_t* cr, double cx, double cy, double w, Rgb c);

// --- plants ---
// A round-crowned tree standing on `base`; the crown's centre at (cx, crownY).
void tree(cairo_t* cr, double cx, double base, double crownY, double crownW, double crownH,
          Rgb crown);
void pine(cairo_t* cr, double cx, double base, double h, Rgb c, bool snow = false);
void palm(cairo_t* cr, double baseX, double base, double topX, double topY);
void reeds(cairo_t* cr, double x, double base, double h, int n);
void seaweed(cairo_t* cr, double x, double base, double h, Rgb c, double sway);

// --- built things ---
// A picket fence across [x0, x1] from y0 (top of the pickets) to y1 (bottom).
void fence(cairo_t* cr, double x0, double x1, double y0, double y1, Rgb c);
// A house of w x h standing on `base`, with a pitched roof and one door and two windows.
void house(cairo_t* cr, double x, double base, double w, double h, Rgb wall, Rgb roof);
// A window with a frame, cross bars and the given view.
void window(cairo_t* cr, double x, double y, double w, double h, Rgb frame, Rgb viewTop,
            Rgb viewBottom);
void curtains(cairo_t* cr, double x, double y, double w, double h, Rgb c);
// A shelf board from x0 to x1 with its top at y.
void shelf(cairo_t* cr, double x0, double x1, double y, Rgb c);
// A table top from x0 to x1 at y, legs down to `floor`.
void table(cairo_t* cr, double x0, double x1, double y, double floor, Rgb c);
void floorBoards(cairo_t* cr, double y0, Rgb c);
void rug(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, Rgb rim);
// A string of little flags from (x0, y0) to (x1, y1), sagging by `sag`.
void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int flags);
// A striped awning across [x0, x1] from y to y + h with a scalloped edge.
void awning(cairo_t* cr, double x0, double x1, double y, double h, Rgb a, Rgb b);

// --- water ---
// Water from y0 down to y1 with wave lines on it.
void water(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, int waveRows);
void waveLine(cairo_t* cr, double x0, double x1, double y, double amp, double period, Rgb c,
              double width);
void bubbles(cairo_t* cr, art::Dice& dice, double x, double y, double w, double h, int n);

}  // namespace assetgen::difs
