// The house outline for emoji pictures: see ink_outline.hpp.
#include "core/ink_outline.hpp"

#include "core/alpha_map.hpp"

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
  const AlphaMap outline = inked.dilated(2 * d).inverted().dilated(2 * d).inverted().dilated(
      widthUnits * d);
  DensityScope density(d);
  Surface out = outline.toSurface(kInkR, kInkG, kInkB);
  Cairo cr = makeCairo(out.get());
  cairo_set_source_surface(cr.get(), art, 0, 0);
  cairo_paint(cr.get());
  return out;
}

} // namespace assetgen
