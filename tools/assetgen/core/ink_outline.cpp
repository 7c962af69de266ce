// The house outline for emoji pictures: see ink_outline.hpp.
#include "core/ink_outline.hpp"

#include "core/alpha_map.hpp"
#include "core/svg_image.hpp"

#include <algorithm>

namespace assetgen {
namespace {
constexpr double kInkR = 0.30, kInkG = 0.15, kInkB = 0.25; // the kit's ink colour
} // namespace

Surface withInkOutline(cairo_surface_t* art, int widthUnits) {
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(art, &sx, &sy);
  const int d = sx >= 1.5 ? 2 : 1;
  // Widths are in units; the map is in pixels of this picture.
  const AlphaMap inked = AlphaMap::fromSurface(art);
  AlphaMap outline =
      inked.dilated(2 * d).inverted().dilated(2 * d).inverted().dilated(widthUnits * d);
  // A thin tapering tip (a tail, a flipper, a whisker) covers its pixels only in part, and
  // grown as it is its rim would be a faded smudge. Counted as inked from a third of a pixel
  // and grown a pixel less, it fills the rim solid; the last pixel keeps the smooth edge.
  AlphaMap tips = inked;
  for (int y = 0; y < tips.height(); ++y)
    for (int x = 0; x < tips.width(); ++x) tips.ref(x, y) = std::min(1.f, 3.f * tips.at(x, y));
  tips = tips.dilated(widthUnits * d - 1);
  for (int y = 0; y < outline.height(); ++y)
    for (int x = 0; x < outline.width(); ++x)
      outline.ref(x, y) = std::max(outline.at(x, y), tips.at(x, y));
  DensityScope density(d);
  Surface out = outline.toSurface(kInkR, kInkG, kInkB);
  Cairo cr = makeCairo(out.get());
  cairo_set_source_surface(cr.get(), art, 0, 0);
  cairo_paint(cr.get());
  return out;
}

Surface outlinedEmoji(const std::filesystem::path& svg, int w, int h, double cx, double cy,
                      double boxW, double boxH, int widthUnits) {
  Surface bare = makeSurface(w, h);
  {
    Cairo cr = makeCairo(bare.get());
    drawSvgInkFitted(cr.get(), svg, cx, cy, boxW - 2 * widthUnits, boxH - 2 * widthUnits);
  }
  return withInkOutline(bare.get(), widthUnits);
}

} // namespace assetgen
