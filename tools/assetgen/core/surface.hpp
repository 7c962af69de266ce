// Owning handles for Cairo surfaces and contexts, so generators need no manual destroy calls.
#pragma once

#include <cairo.h>

#include <memory>
#include <stdexcept>

namespace assetgen {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Cairo = std::unique_ptr<cairo_t, CairoDeleter>;

// A cleared ARGB32 surface (premultiplied alpha, as Cairo keeps it).
inline Surface makeSurface(int width, int height) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot create a surface");
  return s;
}

inline Cairo makeCairo(cairo_surface_t* s) {
  Cairo c(cairo_create(s));
  if (cairo_status(c.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot draw");
  return c;
}

} // namespace assetgen
