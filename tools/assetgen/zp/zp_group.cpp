// The "zp" group: Pimka's room skeleton "zp/zp.json" and every attachment image it names,
// with the worn suffix for the numbered families ("zp/images/vestido3.png"). Each family is
// measured first over all its versions, so every version shares one canvas and one
// registration and a worn item swaps in without a shift.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/group.hpp"
#include "core/surface.hpp"
#include "zp/rig.hpp"

namespace assetgen::zp {
namespace {

// The measuring canvas: one pixel per rig unit around the part frame's origin.
constexpr int kMeasure = 1000;
constexpr double kPad = 6;  // rig units around the ink (the outline's antialiasing)

// The box is counted in rig units, so it is measured at one pixel per unit in the
// double-density run too: both runs then share every canvas and registration, and the
// skeleton written by the first run fits the copies.
Box measure(const Family& f, int version) {
  DensityScope oneToOne(1);
  Surface s = makeSurface(kMeasure, kMeasure);
  Cairo c = makeCairo(s.get());
  cairo_translate(c.get(), kMeasure / 2.0, kMeasure / 2.0);
  f.draw(c.get(), version);
  cairo_surface_flush(s.get());
  const unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  int x0 = kMeasure, y0 = kMeasure, x1 = -1, y1 = -1;
  for (int y = 0; y < kMeasure; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < kMeasure; ++x)
      if ((row[x] >> 24) > 6) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return {0, 0, -1, -1};
  return {x0 - kMeasure / 2.0, y0 - kMeasure / 2.0, x1 + 1 - kMeasure / 2.0,
          y1 + 1 - kMeasure / 2.0};
}

void makeZp(GroupContext& ctx) {
  const std::vector<Family>& fams = families();
  // Every (family, version) pair, measured and drawn in parallel.
  struct Job {
    size_t family;
    int version;
  };
  std::vector<Job> jobs;
  for (size_t i = 0; i < fams.size(); ++i) {
    if (!fams[i].numbered()) jobs.push_back({i, 0});
    for (int v = fams[i].first; v <= fams[i].last; ++v) jobs.push_back({i, v});
  }
  std::vector<Box> measured(jobs.size());
  ctx.parallelFor(jobs.size(),
                  [&](size_t j) { measured[j] = measure(fams[jobs[j].family], jobs[j].version); });
  std::vector<Box> boxes(fams.size(), Box{0, 0, -1, -1});
  for (size_t j = 0; j < jobs.size(); ++j) {
    const Box& m = measured[j];
    if (m.x1 < m.x0) continue;  // an empty version (no bag, no hat, no glasses)
    Box& b = boxes[jobs[j].family];
    if (b.x1 < b.x0) b = m;
    b = {std::min(b.x0, m.x0), std::min(b.y0, m.y0), std::max(b.x1, m.x1), std::max(b.y1, m.y1)};
  }
  for (Box& b : boxes) {
    if (b.x1 < b.x0) b = {-4, -4, 4, 4};
    b = {std::floor(b.x0 - kPad), std::floor(b.y0 - kPad), std::ceil(b.x1 + kPad),
         std::ceil(b.y1 + kPad)};
  }
  ctx.parallelFor(jobs.size(), [&](size_t j) {
    const Family& f = fams[jobs[j].family];
    const Box& b = boxes[jobs[j].family];
    const int w = static_cast<int>(std::lround((b.x1 - b.x0) * f.density));
    const int h = static_cast<int>(std::lround((b.y1 - b.y0) * f.density));
    Surface s = makeSurface(w, h);  // w x h picture pixels, twice as many in the copy
    Cairo c = makeCairo(s.get());
    cairo_scale(c.get(), f.density, f.density);
    cairo_translate(c.get(), -b.x0, -b.y0);
    f.draw(c.get(), jobs[j].version);
    ctx.writePng(s.get(), "zp/images/" + f.file(jobs[j].version) + ".png");
  });
  ctx.writeFile("zp/zp.json", skeletonJson(boxes).dump(1));  // by the first run only
}

ASSET_GROUP_2X("zp", makeZp, "tools/assetgen/zp/", "tools/assetgen/art/");

}  // namespace
}  // namespace assetgen::zp
