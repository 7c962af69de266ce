// Symmetry, scene "simetria", the second shape game: every target shows one half of a figure,
// and the piece is the other half; dropped on its target it completes the figure. Each placed
// half pays 5 hearts (20, 60 or 80 a win), the win opens the celebration and 7 s later hands
// over to the next game of the shape cycle. Grid and snap radius follow `nivel` as in shape
// holes, which every third win of this game's own counter raises. The turn itself is the
// frame's ShapeGridGame.
#pragma once

#include "engine/display/mask.hpp"
#include "frame/shape_grid_game.hpp"
#include "games/symmetry/symmetry_table.hpp"

namespace pk {
class Group;
}  // namespace pk

namespace pimka {

class Symmetry : public ShapeGridGame {
 public:
  explicit Symmetry(App& app);

  // Target i (1..n): its group (faint whole figure, masked half).
  pk::Group* target(int i) const;
  // The half mask's turn for figure k: its target shows the upright half for an odd k, the
  // piece the other one.
  static float targetMaskRotation(int k) { return k % 2 == 0 ? 180.f : 0.f; }
  static float pieceMaskRotation(int k) { return k % 2 == 1 ? 180.f : 0.f; }

 protected:
  ShapeGrid gridFor(int nivel) const override { return symmetry::gridFor(nivel); }
  std::shared_ptr<pk::DisplayObject> makeTarget(pk::Display& d, pk::Group& board, int k) override;
  FigurePieceLook pieceLook(int k) const override;

 private:
  pk::MaskRef mask_;  // "images/mascara.png", loaded on the first visit and shared
};

}  // namespace pimka
