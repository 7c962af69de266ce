// The blocks puzzle's scatter: the ellipse's point kept where it is clear, otherwise the
// nearest clear point on a fine grid over the room, the least crowded first.
#include "games/blocks/piece_scatter.hpp"

#include <cmath>
#include <limits>

namespace pimka {
namespace {

Area moved(const Area& a, double dx, double dy) {
  return {a.left + dx, a.top + dy, a.right + dx, a.bottom + dy};
}

Area boxOf(const std::vector<Area>& cells) {
  Area box = cells.front();
  for (const Area& c : cells) {
    box = {std::min(box.left, c.left), std::min(box.top, c.top), std::max(box.right, c.right),
           std::max(box.bottom, c.bottom)};
  }
  return box;
}

double shared(const Area& a, const Area& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

bool PieceScatter::clear(const Piece& piece, double dx, double dy) const {
  if (piece.cells.empty()) return true;
  const Area box = moved(boxOf(piece.cells), dx, dy);
  if (!room_.contains(box)) return false;
  const Area near = box.grown(kGap);
  for (const Area& k : keepOuts_) {
    if (near.overlaps(k)) return false;
  }
  if (target_.empty() || !near.overlaps(targetBox_)) return true;
  for (const Area& c : piece.cells) {
    const Area cell = moved(c, dx, dy).grown(kGap);
    if (!cell.overlaps(targetBox_)) continue;
    for (const Area& t : target_) {
      if (cell.overlaps(t)) return false;
    }
  }
  return true;
}

double PieceScatter::crowding(const Piece& piece, double dx, double dy,
                              const std::vector<Area>& placed) {
  double sum = 0;
  for (const Area& c : piece.cells) {
    const Area cell = moved(c, dx, dy).grown(kGap / 2);
    for (const Area& p : placed) sum += shared(cell, p.grown(kGap / 2));
  }
  return sum;
}

std::vector<pk::Vec2> PieceScatter::place(const std::vector<Piece>& pieces) const {
  std::vector<pk::Vec2> out;
  std::vector<Area> placed;  // the cells of the pieces placed so far, where they land
  for (const Piece& piece : pieces) {
    const double wantX = piece.wanted.x - piece.origin.x, wantY = piece.wanted.y - piece.origin.y;
    double bestX = wantX, bestY = wantY;
    if (!piece.cells.empty() &&
        !(clear(piece, wantX, wantY) && crowding(piece, wantX, wantY, placed) == 0)) {
      // Of the clear points, the least crowded, then the nearest to the wanted one. A room
      // with no clear point at all (a screen far smaller than any the game is laid out for)
      // keeps the wanted point.
      const Area box = boxOf(piece.cells);
      const double x0 = room_.left - box.left, x1 = room_.right - box.right;
      const double y0 = room_.top - box.top, y1 = room_.bottom - box.bottom;
      double bestCrowd = std::numeric_limits<double>::infinity();
      double bestDistance = bestCrowd;
      const auto consider = [&](double dx, double dy) {
        if (!clear(piece, dx, dy)) return;
        const double crowd = crowding(piece, dx, dy, placed);
        const double distance = std::hypot(dx - wantX, dy - wantY);
        // Crowding compared in whole square units, so rounding never outweighs distance.
        if (std::floor(crowd) < std::floor(bestCrowd) ||
            (std::floor(crowd) == std::floor(bestCrowd) && distance < bestDistance)) {
          bestCrowd = crowd;
          bestDistance = distance;
          bestX = dx;
          bestY = dy;
        }
      };
      consider(std::clamp(wantX, x0, std::max(x0, x1)), std::clamp(wantY, y0, std::max(y0, y1)));
      for (double dy = y0; dy <= y1; dy += kStep) {
        for (double dx = x0; dx <= x1; dx += kStep) consider(dx, dy);
      }
    }
    for (const Area& c : piece.cells) placed.push_back(moved(c, bestX, bestY));
    out.push_back(
        {static_cast<float>(piece.origin.x + bestX), static_cast<float>(piece.origin.y + bestY)});
  }
  return out;
}

}  // namespace pimka
