// Float coverage maps for the figure effects (see alpha_map.hpp).
#include "core/alpha_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace assetgen {

// Turns a picture's alpha channel into one float per pixel, stored row by row, and back into a
// surface of a single colour. fromSurface fills a map, the operations between each return a new
// map and leave their source unchanged, and toSurface writes the result as premultiplied pixels,
// so effects are built by chaining calls. Reads through at() give 0 outside the map. Combining two
// maps needs equal sizes, because values are paired by their position in the array.
AlphaMap::AlphaMap(int width, int height, float fill)
    : w_(width), h_(height), v_(static_cast<std::size_t>(width) * height, fill) {}

AlphaMap AlphaMap::fromSurface(cairo_surface_t* surface) {
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
    throw std::runtime_error("AlphaMap needs an ARGB32 surface");
  // Drawing still pending in cairo must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  AlphaMap m(w, h);
  for (int y = 0; y < h; ++y) {
    // Rows lie stride bytes apart. Each pixel is a native-endian 32-bit word with alpha in its top
    // byte, so the shift works on either byte order.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w; ++x) m.ref(x, y) = static_cast<float>(row[x] >> 24) / 255.f;
  }
  return m;
}

float AlphaMap::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0.f;
  return v_[static_cast<std::size_t>(y) * w_ + x];
}

// Averages 2 * radius + 1 neighbours with a running sum, so the cost does not grow with the
// radius. Outside pixels count as 0, so values fade towards the border. `out` must not be v_,
// which is still being read.
void AlphaMap::boxPass(std::vector<float>& out, int radius, bool horizontal) const {
  out.assign(v_.size(), 0.f);
  const int n = horizontal ? w_ : h_;
  const int lines = horizontal ? h_ : w_;
  const float norm = 1.f / static_cast<float>(2 * radius + 1);
  for (int line = 0; line < lines; ++line) {
    auto idx = [&](int i) {
      return horizontal ? static_cast<std::size_t>(line) * w_ + i
                        : static_cast<std::size_t>(i) * w_ + line;
    };
    auto val = [&](int i) { return (i < 0 || i >= n) ? 0.f : v_[idx(i)]; };
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += val(i);
    for (int i = 0; i < n; ++i) {
      out[idx(i)] = static_cast<float>(sum) * norm;
      // Moves the window to i + 1: the value entering on the right is added, the one leaving on
      // the left is dropped.
      sum += val(i + radius + 1) - val(i - radius);
    }
  }
}

AlphaMap AlphaMap::blurred(float sigma) const {
  if (sigma <= 0.f) return *this;
  // Three box passes of this width have about the requested variance.
  const int radius = std::max(1, static_cast<int>(std::lround(std::sqrt(4.f * sigma * sigma + 1.f) / 2.f)));
  AlphaMap cur = *this;
  std::vector<float> tmp;
  // Sigma 3 gives radius 3, a 7-pixel window. Each swap makes the pass just written the input of
  // the next.
  for (int pass = 0; pass < 3; ++pass) {
    cur.boxPass(tmp, radius, true);
    cur.v_.swap(tmp);
    cur.boxPass(tmp, radius, false);
    cur.v_.swap(tmp);
  }
  return cur;
}

AlphaMap AlphaMap::shifted(int dx, int dy, float fill) const {
  AlphaMap m(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const int sx = x - dx, sy = y - dy;
      // The border is tested here because at() would return 0 there instead of `fill`.
      m.ref(x, y) = (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) ? fill : at(sx, sy);
    }
  return m;
}

AlphaMap AlphaMap::dilated(int radius) const {
  if (radius <= 0) return *this;
  // A disc is a stack of rows of half-width floor(sqrt(r^2 - j^2)): take the running
  // maximum along each row once per half-width (van Herk / Gil-Werman, constant cost per
  // pixel), then the maximum over the rows of the disc.
  std::vector<int> halfWidth(static_cast<std::size_t>(radius) + 1);
  // Radius 3 gives half-widths 3, 2, 2, 0 for j = 0 to 3.
  for (int j = 0; j <= radius; ++j)
    halfWidth[j] = static_cast<int>(std::floor(std::sqrt(double(radius * radius - j * j))));
  std::vector<std::vector<float>> rowMax(static_cast<std::size_t>(radius) + 1);
  std::vector<float> pre, suf;
  for (int k = 0; k <= radius; ++k) {
    // Widths no disc row uses, such as 1 for radius 3, are skipped and their rowMax stays empty.
    if (std::find(halfWidth.begin(), halfWidth.end(), k) == halfWidth.end()) continue;
    auto& out = rowMax[k];
    out.assign(v_.size(), 0.f);
    const int win = 2 * k + 1, n = w_ + 2 * k; // the row padded by k zeros on each side
    pre.assign(n, 0.f);
    suf.assign(n, 0.f);
    for (int y = 0; y < h_; ++y) {
      auto val = [&](int i) { return at(i - k, y); };
      // The padded row is cut into blocks of `win`: pre is the maximum from the block's start to
      // i, suf from i to its end.
      for (int i = 0; i < n; ++i) pre[i] = (i % win == 0) ? val(i) : std::max(pre[i - 1], val(i));
      for (int i = n - 1; i >= 0; --i)
        suf[i] = (i % win == win - 1 || i == n - 1) ? val(i) : std::max(suf[i + 1], val(i));
      // A window touches at most two blocks, so these two values cover it. With k = 1 and x = 1 it
      // spans padded 1 to 3: suf[1] covers 1 and 2, pre[3] covers 3.
      for (int x = 0; x < w_; ++x) out[static_cast<std::size_t>(y) * w_ + x] = std::max(suf[x], pre[x + win - 1]);
    }
  }
  AlphaMap m(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float best = 0.f;
      for (int j = -radius; j <= radius; ++j) {
        const int yy = y + j;
        if (yy < 0 || yy >= h_) continue;
        best = std::max(best, rowMax[halfWidth[std::abs(j)]][static_cast<std::size_t>(yy) * w_ + x]);
      }
      m.ref(x, y) = best;
    }
  return m;
}

AlphaMap AlphaMap::inverted() const {
  AlphaMap m(*this);
  for (auto& v : m.v_) v = 1.f - v;
  return m;
}

AlphaMap AlphaMap::times(const AlphaMap& o) const {
  AlphaMap m(*this);
  // The other map is indexed by this map's size without a check, so it must not be smaller.
  for (std::size_t i = 0; i < m.v_.size(); ++i) m.v_[i] *= o.v_[i];
  return m;
}

AlphaMap AlphaMap::minus(const AlphaMap& o) const {
  AlphaMap m(*this);
  for (std::size_t i = 0; i < m.v_.size(); ++i) m.v_[i] = std::max(0.f, m.v_[i] - o.v_[i]);
  return m;
}

Surface AlphaMap::toSurface(double r, double g, double b, double opacity) const {
  // The map is in pixels: the surface has exactly its pixels, at the thread's density (a map
  // read from a double-density picture gives a double-density picture back).
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot create a surface");
  if (const int d = surfaceDensity(); d != 1) cairo_surface_set_device_scale(s.get(), d, d);
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  auto chan = [](double c, double a) {
    // Cairo's ARGB32 stores colour already multiplied by alpha: colour 0.5 at alpha 0.5 gives 64,
    // not 128.
    return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * a * 255.0));
  };
  for (int y = 0; y < h_; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w_; ++x) {
      const double a = std::clamp(static_cast<double>(at(x, y)) * opacity, 0.0, 1.0);
      row[x] = (chan(1.0, a) << 24) | (chan(r, a) << 16) | (chan(g, a) << 8) | chan(b, a);
    }
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

bool AlphaMap::bounds(float threshold, int& x0, int& y0, int& x1, int& y1) const {
  // The box starts inside out, so the first hit sets all four sides. Both corners are inclusive;
  // without a hit x1 stays -1 and the box means nothing.
  x0 = w_, y0 = h_, x1 = -1, y1 = -1;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (at(x, y) > threshold) {
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  return x1 >= 0;
}

} // namespace assetgen
