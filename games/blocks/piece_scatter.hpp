// Where the blocks puzzle's pieces land when they fly out: each at the point the ellipse
// gives it when that point is clear, otherwise at the nearest point that keeps the piece whole
// inside the room, off the target's cells, out of every keep-out and, as far as the room
// allows, off the pieces already placed.
#pragma once

#include <utility>
#include <vector>

#include "engine/display/geometry.hpp"
#include "frame/safe_area.hpp"

namespace pimka {

class PieceScatter {
 public:
  // Units kept free between a scattered piece and the target, a keep-out or another piece.
  static constexpr double kGap = 12;
  // The spacing of the points tried when the wanted point is not clear (canvas units).
  static constexpr double kStep = 6;

  struct Piece {
    std::vector<Area> cells;  // where its cells are drawn now (canvas units)
    pk::Vec2 origin;          // where its origin is now
    pk::Vec2 wanted;          // where the ellipse sends its origin
  };

  // `room`: where every piece must lie whole; `target`: the outline's cells; `keepOuts`: the
  // home button's corner and the plates a piece may not cover.
  PieceScatter(Area room, std::vector<Area> target, std::vector<Area> keepOuts)
      : room_(room), target_(std::move(target)), keepOuts_(std::move(keepOuts)) {
    for (const Area& t : target_) {
      targetBox_ =
          targetBox_.width() <= 0
              ? t
              : Area{std::min(targetBox_.left, t.left), std::min(targetBox_.top, t.top),
                     std::max(targetBox_.right, t.right), std::max(targetBox_.bottom, t.bottom)};
    }
  }

  // Where each piece's origin goes, in the order given; a piece is placed after the ones
  // before it, so earlier pieces keep the better places.
  std::vector<pk::Vec2> place(const std::vector<Piece>& pieces) const;

  // Whether the piece moved by (dx, dy) lies whole in the room, clear of the target and of
  // every keep-out by kGap.
  bool clear(const Piece& piece, double dx, double dy) const;

 private:
  // The area shared by the piece moved by (dx, dy) and the pieces already placed, each
  // grown by half the gap (0 when they are kGap or more apart).
  static double crowding(const Piece& piece, double dx, double dy, const std::vector<Area>& placed);

  Area room_;
  std::vector<Area> target_, keepOuts_;
  Area targetBox_;
};

}  // namespace pimka
