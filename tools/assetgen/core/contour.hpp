// Outlines of a coverage map: the closed iso-lines at a threshold (marching squares), as
// polygons in pixel coordinates, for the dotted figure outlines.
#pragma once

#include "core/alpha_map.hpp"

#include <vector>

namespace assetgen {

struct Point {
  double x = 0, y = 0;
};
using Polygon = std::vector<Point>; // closed: the last point joins the first

// Every closed outline of the region where the map exceeds `threshold`, the outer edges
// and the edges of holes alike. Coordinates are pixel centres (pixel (i, j) at i + 0.5, j + 0.5).
std::vector<Polygon> traceContours(const AlphaMap& map, float threshold);

double perimeter(const Polygon& p);
// Shoelace area; the sign tells the direction of travel.
double signedArea(const Polygon& p);
// Chaikin corner cutting: rounds the staircase of a traced outline; each pass doubles the points.
Polygon smoothed(const Polygon& p, int passes);

} // namespace assetgen
