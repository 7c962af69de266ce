// Shape holes, scene "huecos": a grid of holes, each the shape of one figure; the figures come
// one at a time to the middle and the child drags each into its own hole. Every placed piece
// shows a five-heart award, the win pays a fixed 10, opens the celebration and 7 s later hands
// over to the next game of the shape cycle. The grid grows with the shared `nivel`, which every
// third win of this game's own counter raises. The turn itself is the frame's ShapeGridGame.
#pragma once

#include "frame/shape_grid_game.hpp"
#include "games/shape_holes/shape_holes_table.hpp"

namespace pk {
class Group;
}  // namespace pk

namespace pimka {

class ShapeHoles : public ShapeGridGame {
 public:
  explicit ShapeHoles(App& app);

  // Hole i (1..n): a faint copy of the figure's hole and one multiplied into the backdrop.
  pk::Group* hole(int i) const;

 protected:
  ShapeGrid gridFor(int nivel) const override { return shape_holes::gridFor(nivel); }
  std::shared_ptr<pk::DisplayObject> makeTarget(pk::Display& d, pk::Group& board, int k) override;
  void targetFilled(int target) override;
  void targetRefilled(int target, FigurePiece& piece) override;
};

}  // namespace pimka
