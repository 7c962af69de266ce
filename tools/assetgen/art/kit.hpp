// The drawing kit every picture of the shell is made with: the palette, the one outline
// weight, rounded paths (hearts, stars, clouds, blobs), soft drop shadows and a seeded dice.
// Keeping these in one place is what makes the buttons, the girl and the backgrounds one style.
#pragma once

#include "core/surface.hpp"

#include <cairo.h>

#include <cstdint>
#include <functional>

namespace assetgen::art {

struct Rgb {
  double r = 0, g = 0, b = 0;
  Rgb mix(Rgb o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
  Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
  Rgb darker(double t) const { return mix({0, 0, 0}, t); }
};

// The palette. CROSA is the signature pink the game code also uses for counters and done
// levels; the rest are bright, friendly colours chosen to sit well beside it.
namespace pal {
inline constexpr Rgb kCrosa{0.898, 0.4, 0.639};
inline constexpr Rgb kPinkLight{1.0, 0.80, 0.89};
inline constexpr Rgb kPinkPale{1.0, 0.91, 0.95};
inline constexpr Rgb kPinkDeep{0.80, 0.24, 0.50};
inline constexpr Rgb kInk{0.30, 0.15, 0.25};  // the outline colour: a soft plum, never black
inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kCream{1.0, 0.97, 0.90};
inline constexpr Rgb kSky{0.55, 0.82, 0.98};
inline constexpr Rgb kSkyLight{0.80, 0.93, 1.0};
inline constexpr Rgb kBlue{0.30, 0.60, 0.95};
inline constexpr Rgb kSun{1.0, 0.84, 0.25};
inline constexpr Rgb kYellow{1.0, 0.92, 0.45};
inline constexpr Rgb kOrange{1.0, 0.62, 0.25};
inline constexpr Rgb kRed{0.95, 0.33, 0.35};
inline constexpr Rgb kGrass{0.50, 0.82, 0.35};
inline constexpr Rgb kGrassDark{0.34, 0.68, 0.28};
inline constexpr Rgb kMint{0.55, 0.90, 0.75};
inline constexpr Rgb kTeal{0.25, 0.75, 0.75};
inline constexpr Rgb kLilac{0.72, 0.58, 0.95};
inline constexpr Rgb kPurple{0.58, 0.40, 0.85};
inline constexpr Rgb kBrown{0.62, 0.40, 0.25};
inline constexpr Rgb kWood{0.85, 0.62, 0.38};
inline constexpr Rgb kSkin{1.0, 0.85, 0.74};
inline constexpr Rgb kCheek{1.0, 0.62, 0.68};
inline constexpr Rgb kGrey{0.75, 0.75, 0.80};
}  // namespace pal

// A few bright colours in a fixed order, for sets of objects that differ only by colour.
Rgb rainbow(int i);

// The one outline weight of all drawn art, in pixels of the image being drawn, whatever the
// current transform (so a girl drawn at 0.8 scale has the same line as a button).
inline constexpr double kOutline = 5.0;

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths. Each adds a closed sub-path to the current path, in user units.
void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathCircle(cairo_t* cr, double cx, double cy, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A plump heart of width w centred on (cx, cy); its height is about 0.9 w.
void pathHeart(cairo_t* cr, double cx, double cy, double w);
// A star with n points, outer and inner radius, the first point at rotDeg (0 = up); the
// corners are rounded by `round` (0..1) so stars look soft rather than sharp.
void pathStar(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rotDeg = 0,
              double round = 0.35);
// A fluffy cloud filling about w x h around (cx, cy).
void pathCloud(cairo_t* cr, double cx, double cy, double w, double h);
// A closed smooth curve through points (Catmull-Rom), for organic shapes.
void pathSmoothClosed(cairo_t* cr, const double* xy, int count);

// Fills the current path with `fill` and outlines it with the ink line; clears the path.
void fillOutlined(cairo_t* cr, Rgb fill, double outlineScale = 1.0);
// The same with a vertical gradient from `top` to `bottom` over the path's extents.
void fillOutlinedV(cairo_t* cr, Rgb top, Rgb bottom, double outlineScale = 1.0);
// Strokes the current path with the ink line (device width kOutline * scale); clears it.
void strokeInk(cairo_t* cr, double scale = 1.0);
// Strokes the current path with a colour and a width in device pixels; clears it.
void strokeDevice(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
// Device pixels expressed in the current user units (for line widths that must not scale).
double devicePx(cairo_t* cr, double px);
// A white gloss crescent in the upper left of an ellipse, the highlight of round things.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);

// Soft drop shadows. `draw` paints an object onto a transparent w x h surface; the result
// is that object over a blurred, offset copy of its own alpha.
struct Shadow {
  double dx = 5, dy = 7, blur = 7, alpha = 0.28;
};
Surface drawWithShadow(int w, int h, const std::function<void(cairo_t*)>& draw,
                       Shadow s = Shadow{});
// Paints `layer` onto `dst` (at the current transform's origin) with its soft shadow.
void paintWithShadow(cairo_t* dst, cairo_surface_t* layer, Shadow s = Shadow{});
// Blurs an A8 or ARGB32 surface in place (three box passes, close to a gaussian of `radius`).
void blurSurface(cairo_surface_t* s, double radius);

// A seeded dice (SplitMix64) giving the same numbers on every machine and compiler, unlike
// the standard distributions.
class Dice {
public:
  explicit Dice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x1234567ULL) {}
  std::uint64_t next();
  double uniform(double a, double b);  // [a, b)
  int range(int a, int b);             // a..b inclusive
private:
  std::uint64_t state_;
};

// A new transparent w x h surface with its context, the usual start of every picture.
struct Canvas {
  Canvas(int w, int h);
  cairo_t* cr() const { return cairo.get(); }
  int width, height;
  Surface surface;
  Cairo cairo;
};

}  // namespace assetgen::art
