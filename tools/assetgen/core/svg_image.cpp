// SVG drawing through librsvg (see svg_image.hpp).
#include "core/svg_image.hpp"

#include "core/alpha_map.hpp"
#include "core/surface.hpp"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace assetgen {
namespace {

struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

Handle load(const fs::path& svg) {
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_file(svg.string().c_str(), &err);
  if (!h) {
    std::string msg = err ? err->message : "unknown error";
    if (err) g_error_free(err);
    throw std::runtime_error("cannot read " + svg.string() + ": " + msg);
  }
  return Handle(h);
}

} // namespace

void drawSvg(cairo_t* cr, const fs::path& svg, double x, double y, double w, double h) {
  Handle handle = load(svg);
  const RsvgRectangle viewport{x, y, w, h};
  GError* err = nullptr;
  if (!rsvg_handle_render_document(handle.get(), cr, &viewport, &err)) {
    std::string msg = err ? err->message : "unknown error";
    if (err) g_error_free(err);
    throw std::runtime_error("cannot draw " + svg.string() + ": " + msg);
  }
}

InkBox measureInk(const fs::path& svg) {
  // Always measured at one pixel per unit: the box (a fraction of the viewBox) is then the
  // same in a group's double-density run, so a picture and its copy are fitted alike.
  DensityScope oneToOne(1);
  constexpr int kSize = 512;
  // Measured at density 1 in every run: the box is a fraction of the viewBox, and a picture
  // and its double-density copy must fit their emoji by the same box.
  const DensityScope oneX(1);
  Surface s = makeSurface(kSize, kSize);
  {
    Cairo cr = makeCairo(s.get());
    drawSvg(cr.get(), svg, 0, 0, kSize, kSize);
  }
  const AlphaMap a = AlphaMap::fromSurface(s.get());
  int x0, y0, x1, y1;
  if (!a.bounds(0.02f, x0, y0, x1, y1)) throw std::runtime_error(svg.string() + " draws nothing");
  return InkBox{double(x0) / kSize, double(y0) / kSize, double(x1 + 1 - x0) / kSize,
                double(y1 + 1 - y0) / kSize};
}

void drawSvgInkFitted(cairo_t* cr, const fs::path& svg, double cx, double cy, double boxW,
                      double boxH) {
  const InkBox ink = measureInk(svg);
  const double k = std::min(boxW / ink.w, boxH / ink.h); // size of the whole viewBox
  const double x = cx - (ink.x + ink.w / 2) * k;
  const double y = cy - (ink.y + ink.h / 2) * k;
  drawSvg(cr, svg, x, y, k, k);
}

} // namespace assetgen
