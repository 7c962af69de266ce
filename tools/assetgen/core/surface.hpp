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

// The pixels per unit of the surfaces made on this thread: 1, or 2 while a group draws its
// double-density copies (the pipeline sets it, for the group's thread and its parallelFor).
inline int& surfaceDensity() {
  thread_local int density = 1;
  return density;
}

// Sets the density of this thread for a scope.
class DensityScope {
public:
  explicit DensityScope(int density) : saved_(surfaceDensity()) { surfaceDensity() = density; }
  ~DensityScope() { surfaceDensity() = saved_; }
  DensityScope(const DensityScope&) = delete;
  DensityScope& operator=(const DensityScope&) = delete;

private:
  int saved_;
};

// A cleared ARGB32 surface (premultiplied alpha, as Cairo keeps it) of width x height units:
// at density 2 it has twice the pixels each way and a device scale of 2, so drawing code in
// units draws twice as fine.
inline Surface makeSurface(int width, int height) {
  const int d = surfaceDensity();
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * d, height * d));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot create a surface");
  if (d != 1) cairo_surface_set_device_scale(s.get(), d, d);
  return s;
}

inline Cairo makeCairo(cairo_surface_t* s) {
  Cairo c(cairo_create(s));
  if (cairo_status(c.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot draw");
  return c;
}

} // namespace assetgen
