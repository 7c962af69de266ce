// The figure pool "figuras/": for each of the 99 figures, the figure itself (its Twemoji),
// its hole "huec" (the same silhouette sunk into the board) and its dotted outline "pts".
// All three share one canvas and one registration, so a piece dropped exactly on its target
// covers the hole or the outline pixel for pixel. The pool is also drawn at density 2 for the
// dense screens: every effect below reads pixels, so its sizes are given in units and scaled.
#include "core/alpha_map.hpp"
#include "core/contour.hpp"
#include "core/group.hpp"
#include "core/ink_outline.hpp"
#include "core/surface.hpp"
#include "core/svg_image.hpp"
#include "figures/figure_table.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// The games scale figures by 0.1 to 0.98 (holes of a 2 x 2 grid at 0.7, outlines of a 3 x 4
// grid at 0.88 on 215-unit cells), so 200 pixels stay sharp at every use and fit every cell.
// The margin holds the hole's rim and the dots, which reach a few pixels past the silhouette.
constexpr int kCanvas = 200;
constexpr double kBox = 168;
// Every figure wears a plum outline of this width round its whole silhouette (the emoji is
// fitted inside it, so the ink still fills kBox): the shape games show figures as small as a
// third of their size on pale backdrops, where a white sheep, a yellow chick or a cloud would
// otherwise melt away; one line for all keeps the pool of one style.
constexpr int kOutlineWidth = kEmojiOutlineWidth;

struct Rgb {
  double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void putPixel(unsigned char* data, int stride, int x, int y, Rgb c, double a) {
  auto chan = [&](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255.0));
  };
  a = std::clamp(a, 0.0, 1.0);
  auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
  row[x] = (chan(1.0) << 24) | (chan(c.r) << 16) | (chan(c.g) << 8) | chan(c.b);
}

// AlphaMap::blurred rounds its sigma to a whole box radius; at density d the copy must use d
// times the radius the picture used (the same rounding as blurred), or its shading would be
// softer or harder than the picture's rather than the same shading drawn finer.
float sigmaAt(float sigma, int d) {
  if (d == 1) return sigma;
  const int radius =
      std::max(1, static_cast<int>(std::lround(std::sqrt(4.f * sigma * sigma + 1.f) / 2.f)));
  const int r = radius * d;
  return std::sqrt(static_cast<float>(4 * r * r - 1)) / 2.f;
}

// A surface of exactly the map's pixels at density d (the map was read from a picture drawn
// at that density, so its pixels are that picture's).
Surface surfaceForMap(const AlphaMap& m, int d) {
  if (m.width() % d != 0 || m.height() % d != 0)
    throw std::runtime_error("a map of " + std::to_string(m.width()) + " x " +
                             std::to_string(m.height()) + " pixels is not at density " +
                             std::to_string(d));
  const DensityScope density(d);
  return makeSurface(m.width() / d, m.height() / d);
}

// The hole: inside the silhouette a muted plum floor, darker where the upper-left wall
// throws its shadow and lighter along the lower-right wall that catches the light; around
// it a thin light rim. The games draw it twice (faint, then multiplied), so the floor
// darkens the board like a dent and the rim reads as the board's cut edge. `silhouette` is
// read from the figure drawn at density d; every distance below is in units (d pixels).
Surface drawHole(const AlphaMap& silhouette, int d) {
  // Where two shapes of the artwork meet, their antialiased seam leaves hairlines of partial
  // coverage inside the figure; a hole with such lines would show them as scratches.
  const AlphaMap closed = silhouette.dilated(d).inverted().dilated(d).inverted();
  AlphaMap m = silhouette;
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) m.ref(x, y) = std::max(m.at(x, y), closed.at(x, y));
  const AlphaMap outside = m.inverted();
  const AlphaMap shadow = outside.shifted(6 * d, 6 * d, 1.f).blurred(sigmaAt(3.f, d)).times(m);
  const AlphaMap light = outside.shifted(-3 * d, -3 * d, 1.f).blurred(sigmaAt(1.5f, d)).times(m);
  const AlphaMap rim = m.dilated(3 * d).blurred(sigmaAt(0.8f, d)).minus(m);

  const Rgb floor{0.60, 0.55, 0.66}, wallShadow{0.30, 0.25, 0.36}, wallLight{0.88, 0.85, 0.92};
  const Rgb rimColour{1.0, 0.98, 1.0};
  Surface s = surfaceForMap(m, d);
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) {
      const double in = m.at(x, y);
      Rgb c = mix(floor, wallShadow, std::min(1.0, 1.1 * shadow.at(x, y)));
      c = mix(c, wallLight, 0.8 * light.at(x, y));
      // The rim lies under the floor: where the two meet the antialiased edge blends them.
      const double rimA = 0.95 * rim.at(x, y);
      const double a = in + rimA * (1.0 - in);
      if (a <= 0.0) continue;
      const Rgb out = mix(rimColour, c, in / a);
      putPixel(data, stride, x, y, out, a);
    }
  cairo_surface_mark_dirty(s.get());
  return s;
}

// The dotted outline's lines, in units: every edge of the silhouette (holes inside it too),
// traced just outside it on a closed (gaps narrower than about fourteen units filled),
// slightly grown and softened copy: dots on both sides of a thin leg or tail would crowd into
// a jumble, and a placed piece is framed by its dots rather than covering them. Traced on the
// figure as drawn at density 1, for both pictures: the double-density copy puts its dots
// exactly where the picture has them (a line traced on finer pixels would start elsewhere and
// round to another number of dots).
std::vector<Polygon> dottedLines(const AlphaMap& silhouette1x) {
  const AlphaMap m = silhouette1x.dilated(9).inverted().dilated(7).inverted().blurred(1.5f);
  constexpr double kMinArea = 500.0;
  std::vector<Polygon> lines;
  for (const Polygon& raw : traceContours(m, 0.5f)) {
    Polygon loop = smoothed(raw, 2);
    // Specks and small windows (between spokes, inside a handle) a dotted line cannot show.
    if (std::abs(signedArea(loop)) < kMinArea) continue;
    lines.push_back(std::move(loop));
  }
  return lines;
}

// The dotted outline: round dots along each line, evenly spaced so each closed line ends on
// a whole dot, dark plum on a white halo so they show on any background. Drawn in units on a
// canvas of the thread's density.
Surface drawDottedOutline(const std::vector<Polygon>& lines) {
  Surface s = makeSurface(kCanvas, kCanvas);
  Cairo cr = makeCairo(s.get());
  cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
  constexpr double kSpacing = 9.0;
  for (const Polygon& loop : lines) {
    const double len = perimeter(loop);
    const double gap = len / std::max(3.0, std::round(len / kSpacing));
    const double dash[2] = {0.0, gap};
    for (int layer = 0; layer < 2; ++layer) {
      cairo_new_path(cr.get());
      cairo_move_to(cr.get(), loop[0].x, loop[0].y);
      for (std::size_t i = 1; i < loop.size(); ++i) cairo_line_to(cr.get(), loop[i].x, loop[i].y);
      cairo_close_path(cr.get());
      cairo_set_dash(cr.get(), dash, 2, 0.0);
      if (layer == 0) {
        cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.95);
        cairo_set_line_width(cr.get(), 7.5);
      } else {
        cairo_set_source_rgb(cr.get(), 0.36, 0.20, 0.38);
        cairo_set_line_width(cr.get(), 4.8);
      }
      cairo_stroke(cr.get());
    }
  }
  return s;
}

// The figure with its ink outline, at the thread's density.
Surface drawFigure(const GroupContext& ctx, std::size_t i) {
  return outlinedEmoji(ctx.twemojiSvgPath(kFigures[i].codepoints), kCanvas, kCanvas,
                       kCanvas / 2.0, kCanvas / 2.0, kBox, kBox, kOutlineWidth);
}

void makeFigurePool(GroupContext& ctx) {
  const int d = ctx.density();
  ctx.parallelFor(kFigures.size(), [&](std::size_t i) {
    const std::string n = std::to_string(i + 1);
    const Surface fig = drawFigure(ctx, i);
    ctx.writePng(fig.get(), "figuras/fig" + n + ".png");
    const AlphaMap silhouette = AlphaMap::fromSurface(fig.get());
    ctx.writePng(drawHole(silhouette, d).get(), "figuras/huec" + n + ".png");
    if (d == 1) {
      ctx.writePng(drawDottedOutline(dottedLines(silhouette)).get(), "figuras/pts" + n + ".png");
    } else {
      const DensityScope oneX(1);
      const Surface fig1x = drawFigure(ctx, i);
      const std::vector<Polygon> lines = dottedLines(AlphaMap::fromSurface(fig1x.get()));
      const DensityScope dense(d);
      ctx.writePng(drawDottedOutline(lines).get(), "figuras/pts" + n + ".png");
    }
  });
}

ASSET_GROUP_2X("figuras", makeFigurePool, "npm:@twemoji/svg",
            "tools/assetgen/figures/figure_table.hpp");

} // namespace
} // namespace assetgen
