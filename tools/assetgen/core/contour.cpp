// Marching squares over a coverage map (see contour.hpp).
#include "core/contour.hpp"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace assetgen {
namespace {

// Cell corners: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left. An edge of the grid
// is named by its lower-left-most corner and its direction, so the two cells sharing an edge
// name it alike and their segments join there.
std::int64_t edgeKey(int x, int y, bool vertical) {
  return (static_cast<std::int64_t>(y + 1) << 32) | (static_cast<std::int64_t>(x + 1) << 1) |
         (vertical ? 1 : 0);
}

} // namespace

std::vector<Polygon> traceContours(const AlphaMap& m, float t) {
  // Grid points are pixel centres; cells run from -1 to w so the border is outside (value 0)
  // and every outline closes.
  struct Seg {
    std::int64_t a, b;
    Point pa, pb;
  };
  std::vector<Seg> segs;
  auto v = [&](int x, int y) { return m.at(x, y); };
  auto lerp = [&](float va, float vb) {
    const float d = vb - va;
    return d == 0.f ? 0.5 : static_cast<double>((t - va) / d);
  };
  for (int y = -1; y < m.height(); ++y)
    for (int x = -1; x < m.width(); ++x) {
      const float c0 = v(x, y), c1 = v(x + 1, y), c2 = v(x + 1, y + 1), c3 = v(x, y + 1);
      const int idx = (c0 > t ? 1 : 0) | (c1 > t ? 2 : 0) | (c2 > t ? 4 : 0) | (c3 > t ? 8 : 0);
      if (idx == 0 || idx == 15) continue;
      const double cx = x + 0.5, cy = y + 0.5;
      // The four edges: top (0-1), right (1-2), bottom (3-2), left (0-3).
      const std::int64_t eTop = edgeKey(x, y, false), eBottom = edgeKey(x, y + 1, false);
      const std::int64_t eLeft = edgeKey(x, y, true), eRight = edgeKey(x + 1, y, true);
      const Point pTop{cx + lerp(c0, c1), cy}, pBottom{cx + lerp(c3, c2), cy + 1};
      const Point pLeft{cx, cy + lerp(c0, c3)}, pRight{cx + 1, cy + lerp(c1, c2)};
      auto add = [&](std::int64_t a, Point pa, std::int64_t b, Point pb) {
        segs.push_back(Seg{a, b, pa, pb});
      };
      const bool centreIn = (c0 + c1 + c2 + c3) / 4.f > t;
      switch (idx) {
        case 1: case 14: add(eTop, pTop, eLeft, pLeft); break;
        case 2: case 13: add(eTop, pTop, eRight, pRight); break;
        case 3: case 12: add(eLeft, pLeft, eRight, pRight); break;
        case 4: case 11: add(eRight, pRight, eBottom, pBottom); break;
        case 6: case 9: add(eTop, pTop, eBottom, pBottom); break;
        case 7: case 8: add(eLeft, pLeft, eBottom, pBottom); break;
        case 5: // corners 0 and 2 inside
          if (centreIn) { add(eTop, pTop, eRight, pRight); add(eLeft, pLeft, eBottom, pBottom); }
          else { add(eTop, pTop, eLeft, pLeft); add(eRight, pRight, eBottom, pBottom); }
          break;
        case 10: // corners 1 and 3 inside
          if (centreIn) { add(eTop, pTop, eLeft, pLeft); add(eRight, pRight, eBottom, pBottom); }
          else { add(eTop, pTop, eRight, pRight); add(eLeft, pLeft, eBottom, pBottom); }
          break;
        default: break;
      }
    }

  // Each edge is met by exactly two segments; walk from segment to segment through them.
  std::unordered_map<std::int64_t, std::vector<std::size_t>> byEdge;
  for (std::size_t i = 0; i < segs.size(); ++i) {
    byEdge[segs[i].a].push_back(i);
    byEdge[segs[i].b].push_back(i);
  }
  std::vector<bool> used(segs.size(), false);
  std::vector<Polygon> loops;
  for (std::size_t start = 0; start < segs.size(); ++start) {
    if (used[start]) continue;
    Polygon poly;
    std::size_t cur = start;
    std::int64_t enter = segs[cur].a;
    for (;;) {
      used[cur] = true;
      const Seg& s = segs[cur];
      const bool forward = s.a == enter;
      poly.push_back(forward ? s.pa : s.pb);
      const std::int64_t exit = forward ? s.b : s.a;
      std::size_t next = cur;
      for (std::size_t cand : byEdge[exit])
        if (cand != cur && !used[cand]) next = cand;
      if (next == cur) break; // back at the start
      cur = next;
      enter = exit;
    }
    if (poly.size() >= 3) loops.push_back(std::move(poly));
  }
  return loops;
}

double perimeter(const Polygon& p) {
  double len = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % p.size()];
    len += std::hypot(b.x - a.x, b.y - a.y);
  }
  return len;
}

double signedArea(const Polygon& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& u = p[i];
    const Point& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

Polygon smoothed(const Polygon& p, int passes) {
  Polygon cur = p;
  for (int k = 0; k < passes; ++k) {
    Polygon next;
    next.reserve(cur.size() * 2);
    for (std::size_t i = 0; i < cur.size(); ++i) {
      const Point& a = cur[i];
      const Point& b = cur[(i + 1) % cur.size()];
      next.push_back({0.75 * a.x + 0.25 * b.x, 0.75 * a.y + 0.25 * b.y});
      next.push_back({0.25 * a.x + 0.75 * b.x, 0.25 * a.y + 0.75 * b.y});
    }
    cur.swap(next);
  }
  return cur;
}

} // namespace assetgen
