// Drawing SVG files (the Twemoji artwork) with librsvg onto Cairo contexts, either by their
// viewBox or fitted by what they actually draw (their ink box).
#pragma once

#include <cairo.h>

#include <filesystem>

namespace assetgen {

// Part of the unit square of the SVG's viewBox that holds visible pixels.
struct InkBox {
  double x = 0, y = 0, w = 1, h = 1;
};

// Draws the document so that its viewBox fills the rectangle (x, y, w, h) in user space.
// Throws when the file cannot be read or drawn.
void drawSvg(cairo_t* cr, const std::filesystem::path& svg, double x, double y, double w,
             double h);

// The ink box, measured on a 512-pixel rendering (so to about 1/500 of the size) whatever the
// thread's density.
InkBox measureInk(const std::filesystem::path& svg);

// Draws the document scaled so that its ink box fits a boxW x boxH box centred at (cx, cy),
// keeping proportions: every emoji then has the same margin and the same centre.
void drawSvgInkFitted(cairo_t* cr, const std::filesystem::path& svg, double cx, double cy,
                      double boxW, double boxH);

} // namespace assetgen
