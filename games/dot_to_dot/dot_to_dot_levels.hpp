// The dot-to-dot level list: each level a figure of dots on the design canvas and the guide
// lines between them, to be drawn in one stroke. The table itself is generated (see
// tools/levelgen/dot_to_dot_levels.py); this header is its interface.
#pragma once

#include <string>
#include <vector>

namespace pimka {

// A dot, in design-canvas units, used as it stands (the board is neither moved nor scaled).
struct DotPoint {
  int x = 0;
  int y = 0;

  bool operator==(const DotPoint&) const = default;
};

// A guide line between dots a and b (numbers from 1 into the level's dots). `resuelto` is
// the scene's mark that the line has been drawn; the list comes with every mark cleared.
struct GuideLine {
  int a = 0;
  int b = 0;
  bool resuelto = false;
};

struct DrawLevel {
  std::string name;  // what the figure shows, for logs and tests
  std::vector<DotPoint> puntos;
  std::vector<GuideLine> lineas;
};

// Builds the level list, in play order (level 1 first). A fresh copy on every call, so a
// scene may mark lines drawn in its own copy.
std::vector<DrawLevel> creaniveles();

}  // namespace pimka
