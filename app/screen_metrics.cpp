// Letter-box metrics of the design canvas and their console lines.
#include "app/screen_metrics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pimka {

ScreenMetrics computeScreenMetrics(int pixelWidth, int pixelHeight) {
  ScreenMetrics m;
  if (pixelWidth <= 0 || pixelHeight <= 0) return m;
  const double scale = std::min(pixelWidth / m.ANCHO, pixelHeight / m.ALTO);
  // The canvas fills the screen along one axis; the other shows a band on both sides. The
  // max() keeps rounding from making the visible area a hair smaller than the canvas.
  m.ANCHOt = std::max(m.ANCHO, pixelWidth / scale);
  m.ALTOt = std::max(m.ALTO, pixelHeight / scale);
  m.LEFT = (m.ANCHO - m.ANCHOt) / 2;
  m.RIGHT = m.ANCHO - m.LEFT;
  m.TOP = (m.ALTO - m.ALTOt) / 2;
  m.BOTTOM = m.ALTO - m.TOP;
  return m;
}

std::vector<std::string> metricsLines(const ScreenMetrics& m) {
  return {"ANCHO=" + formatNumber(m.ANCHO),   "ALTO=" + formatNumber(m.ALTO),
          "ANCHOt=" + formatNumber(m.ANCHOt), "ALTOt=" + formatNumber(m.ALTOt),
          "LEFT=" + formatNumber(m.LEFT),     "RIGHT=" + formatNumber(m.RIGHT),
          "TOP=" + formatNumber(m.TOP),       "BOTTOM=" + formatNumber(m.BOTTOM)};
}

std::string formatNumber(double v) {
  char buf[64];
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.14g", v);
  }
  std::string s = buf;
  return s == "-0" ? "0" : s;
}

}  // namespace pimka
