// The screen metrics every scene positions itself by: the 960 x 720 design canvas scaled
// uniformly into the screen (letter-box) and centred, and the visible edges around it.
#pragma once

#include <string>
#include <vector>

namespace pimka {

struct ScreenMetrics {
  double ANCHO = 960;   // canvas width
  double ALTO = 720;    // canvas height
  double ANCHOt = 960;  // visible width, at least ANCHO
  double ALTOt = 720;   // visible height, at least ALTO
  double LEFT = 0;      // (ANCHO - ANCHOt) / 2, 0 or negative
  double RIGHT = 960;   // ANCHO - LEFT
  double TOP = 0;       // (ALTO - ALTOt) / 2, 0 or negative
  double BOTTOM = 720;  // ALTO - TOP
};

// Metrics for a screen of the given pixel size (both above 0; anything else gives the bare
// canvas, so a minimised window never divides by zero).
ScreenMetrics computeScreenMetrics(int pixelWidth, int pixelHeight);

// The eight console lines of one computation: "ANCHO=960", "ALTO=720", ... in that order.
std::vector<std::string> metricsLines(const ScreenMetrics& m);

// A number as the console prints it: whole numbers without a decimal point, others with up
// to 14 significant digits ("1706.6666666667").
std::string formatNumber(double v);

}  // namespace pimka
